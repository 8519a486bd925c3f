#include "files/commands/TileFileCommands.h"

#include "document/EditorDocument.h"
#include "files/FileIO.h"
#include "files/TileFile.h"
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
  auto bytes = readTileFile(path);
  if (!bytes) {
    showNotice(c_.platform, Message::TileFileOpenFailed);
    return true;
  }

  // Unsaved edits of the bank get the shutdown's question before the bank is replaced; Cancel,
  // or a Yes whose save failed, stops the open with nothing changed.
  const SaveOffer offer = offerToSaveBank(c_.document, c_.platform, b);
  if (offer == SaveOffer::Stop) return true;
  if (offer == SaveOffer::Saved) {
    // The save may have written the very file being opened: what loads is what is on disk now.
    bytes = readTileFile(path);
    if (!bytes) {
      showNotice(c_.platform, Message::TileFileOpenFailed);
      return true;
    }
  }

  // No step may write into the bank's new buffers; the history is one, so all steps go.
  clearEditHistory();
  const BankLoadResult r = c_.document.loadBank(b, *bytes, path);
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

void TileFileCommands::setFormat(int format) {
  c_.document.setTileFormat(format);
}

}  // namespace quillet
