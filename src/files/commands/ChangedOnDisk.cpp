#include "files/commands/ChangedOnDisk.h"

#include "core/EditorState.h"
#include "files/FileIO.h"
#include "files/TileWindow.h"
#include "files/commands/CommandSupport.h"

namespace quillet {
namespace {

const QString kCaption = QStringLiteral("Save TILE File...");
const QString kLengthChanged = QStringLiteral(
    "TILE file '%1' changed on disk since it was opened: it was %2 bytes long and is %3 bytes "
    "now.\nOverwrite it with the tile data of the editor?");
const QString kFileGone = QStringLiteral(
    "TILE file '%1' is no longer there as it was opened.\nWrite the tile data of the editor to "
    "it?");

}  // namespace

Answer askToOverwriteChangedTileFile(const EditorState& state, int b) {
  if (!tileFileLengthChanged(state, b)) return Answer::Yes;
  const QString shownPath = toDialogPath(state.tileFileNames[b]);
  const std::optional<std::uint64_t> now = regularFileLength(state.tileFileNames[b]);
  const QString text = now ? kLengthChanged.arg(shownPath)
                                 .arg(static_cast<qulonglong>(state.bankFile[b].size()))
                                 .arg(static_cast<qulonglong>(*now))
                           : kFileGone.arg(shownPath);
  return platform().question(text, kCaption);
}

}  // namespace quillet
