#include "files/commands/TileFileCommands.h"

#include "document/EditorDocument.h"
#include "files/FileIO.h"
#include "files/OffsetText.h"
#include "files/TileFile.h"
#include "files/commands/ChangedOnDisk.h"
#include "files/commands/CommandSupport.h"
#include "files/commands/SaveOffers.h"
#include "files/commands/SavePaths.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "undo/EditHistory.h"

namespace quillet {
namespace {

Message loadFailureNotice(BankLoadResult r) {
  switch (r) {
    case BankLoadResult::TileDataFailed:
      return Message::TileMemoryError;
    case BankLoadResult::PixelsFailed:
      return Message::AllocationFatal;
    case BankLoadResult::EntriesFailed:
    case BankLoadResult::Ok:
      break;
  }
  return Message::AllocationError;
}

// The whole tile file at `path`, or nothing after its message: too large, unreadable, or more
// than the memory can hold.
std::optional<std::vector<std::uint8_t>> readTileFileOrSay(Platform& platform,
                                                           const std::string& path) {
  FileRead read = readWholeTileFile(path);
  switch (read.status) {
    case ReadStatus::Ok:
      return std::move(read.bytes);
    case ReadStatus::TooLarge:
      showNotice(platform, Message::TileFileTooLarge);
      return std::nullopt;
    case ReadStatus::OutOfMemory:
      showNotice(platform, Message::TileMemoryError);
      return std::nullopt;
    case ReadStatus::Unreadable:
      break;
  }
  showNotice(platform, Message::TileFileOpenFailed);
  return std::nullopt;
}

}  // namespace

bool TileFileCommands::open(int bank) {
  EditorState& s = c_.document.state();
  const int b = bank ? 1 : 0;
  FileDialog& dialog = c_.dialogs.open;
  dialog.prepare("Open a TILE file...", "Tile files ( *.dat ) | *.dat; All files ( *.* ) | *.*",
                 dialogStartDir(s), 1);
  const std::optional<QString> chosen = dialog.execute();
  if (!chosen) return true;

  const std::string path = toLocalPath(*chosen);
  auto bytes = readTileFileOrSay(c_.platform, path);
  if (!bytes) return true;

  // Unsaved edits of the bank get the shutdown's question before the bank is replaced; Cancel,
  // or a Yes whose save failed, stops the open with nothing changed.
  const SaveOffer offer = offerToSaveBank(c_.document, c_.platform, b);
  if (offer == SaveOffer::Stop) return true;
  if (offer == SaveOffer::Saved) {
    // The save may have written the very file being opened: what loads is what is on disk now.
    bytes = readTileFileOrSay(c_.platform, path);
    if (!bytes) return true;
  }

  // No step may write into the bank's new buffers; the history is one, so all steps go.
  clearEditHistory();
  const BankLoadResult r = c_.document.loadBank(b, std::move(*bytes), path);
  if (r != BankLoadResult::Ok) {
    showNotice(c_.platform, loadFailureNotice(r));
    return false;
  }
  return true;
}

void TileFileCommands::save() {
  EditorState& s = c_.document.state();
  const int b = s.curBank;
  if (!s.bankLoaded(b)) {
    // Nothing to write: the name is asked for, and the bank stays as it is.
    prepareTileFileSave(c_.dialogs.save, s);
    c_.dialogs.save.execute();
    return;
  }
  // Tiles made in the editor have no file yet: the name is asked for first, as for a bank
  // without data, and becomes the bank's once the tiles are written to it.
  std::string path = s.tileFileNames[b];
  if (path.empty()) {
    prepareTileFileSave(c_.dialogs.save, s);
    const std::optional<QString> chosen = c_.dialogs.save.execute();
    if (!chosen) return;
    path = toLocalPath(*chosen);
  }
  const QString shownPath = toDialogPath(path);
  if (askQuestion(c_.platform, Message::TileFileSaveQuestion, Message::TileFileSaveCaption,
                  shownPath) != Answer::Yes) {
    return;
  }
  if (path == s.tileFileNames[b] && askToOverwriteChangedTileFile(c_.platform, s, b) != Answer::Yes) {
    return;
  }
  if (!writeBank(path, s, b)) {
    showNotice(c_.platform, Message::TileFileSaveFailed);
    return;
  }
  if (s.tileFileNames[b] != path) c_.document.nameBank(b, path);
  c_.document.setBankModified(b, false);
  showNotice(c_.platform, Message::TileFileSaved, shownPath);
}

void TileFileCommands::swap() {
  c_.document.setBankInUse(1 - c_.document.state().curBank);
}

void TileFileCommands::askOffset() {
  EditorState& s = c_.document.state();
  const int b = s.curBank;
  if (!s.bankLoaded(b)) {
    showNotice(c_.platform, Message::ExportNoBank);
    return;
  }
  const std::optional<QString> typed = c_.platform.askText(
      messageText(Message::TileFileOffsetCaption), messageText(Message::TileFileOffsetPrompt),
      QString::fromStdString(offsetText(s.bankOffset[b])));
  if (!typed) return;
  const std::optional<std::uint64_t> offset = parseFileOffset(typed->toStdString());
  if (!offset) {
    showNotice(c_.platform, Message::TileFileOffsetInvalid, typed->trimmed());
    return;
  }
  // An offset past the end is refused rather than moved to the file's last byte: the user
  // asked for bytes that are not there.
  const std::size_t length = s.bankFile[b].size();
  if (*offset >= length && *offset != 0) {
    c_.platform.notice(
        messageText(Message::TileFileOffsetPastEnd, QString::fromStdString(offsetText(*offset)))
            .arg(static_cast<qulonglong>(length)));
    return;
  }
  c_.document.moveBankWindow(b, *offset);
}

void TileFileCommands::setFormat(int format) {
  c_.document.setTileFormat(format);
}

}  // namespace quillet
