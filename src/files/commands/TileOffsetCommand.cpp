// Option > "Tile file offset...": the window of the bank in use moved to an offset the user
// types, in hexadecimal after "$" or "0x", in decimal otherwise; and the status line's file
// offset of the tile under the pointer in the Tile Viewer.
#include <QLabel>

#include "core/EditorState.h"
#include "files/OffsetText.h"
#include "files/TileWindow.h"
#include "files/commands/CommandSupport.h"
#include "mapwindow/MapWindow.h"
#include "platform/Platform.h"

namespace quillet {
namespace {

const QString kCaption = QStringLiteral("Tile file offset...");
const QString kPrompt =
    QStringLiteral("Offset of the tile window in the file ($hex, 0xhex or decimal):");
const QString kNotAnOffset = QStringLiteral(
    "'%1' is no file offset. Type it in hexadecimal after $ or 0x (as $01A000), or in decimal.");
const QString kPastTheEnd =
    QStringLiteral("Offset %1 lies past the end of the tile file, which is %2 bytes long.");

}  // namespace

void MapWindow::askTileFileOffset() {
  EditorState& s = editor();
  const int b = s.curBank;
  if (!s.bankLoaded(b)) {
    platform().notice(kNoBankLoaded);
    return;
  }
  const std::optional<QString> typed = platform().askText(
      kCaption, kPrompt, QString::fromStdString(offsetText(s.bankOffset[b])));
  if (!typed) return;
  const std::optional<std::uint64_t> offset = parseFileOffset(typed->toStdString());
  if (!offset) {
    platform().notice(kNotAnOffset.arg(typed->trimmed()));
    return;
  }
  const std::size_t length = s.bankFile[b].size();
  if (*offset >= length && !(length == 0 && *offset == 0)) {
    platform().notice(kPastTheEnd.arg(QString::fromStdString(offsetText(*offset)))
                          .arg(static_cast<qulonglong>(length)));
    return;
  }
  if (moveBankWindow(s, b, *offset)) showMovedBankWindow();
}

void MapWindow::showTileFileOffset(int tile) {
  const EditorState& s = editor();
  const int b = s.curBank;
  if (tile < 0 || s.bankFile[b].size() <= static_cast<std::size_t>(kMaxBankBytes)) {
    if (!tileOffsetPanel->text().isEmpty()) tileOffsetPanel->clear();
    return;
  }
  tileOffsetPanel->setText(QString::fromStdString(offsetText(tileFileOffset(s, b, tile))));
}

}  // namespace quillet
