// File > "Open &tiles file" > "Tile File #1"/"#2", "Save &tile data", Option > "Swap Tile
// Files" and the six tile formats of the View menu.
#include <QAction>
#include <QActionGroup>

#include "core/EditorState.h"
#include "engine/PixelOps.h"
#include "files/EditorEngine.h"
#include "files/FileIO.h"
#include "files/TileFile.h"
#include "files/commands/CommandSupport.h"
#include "mapwindow/MapWindow.h"
#include "platform/SessionSettings.h"
#include "platform/Settings.h"
#include "undo/EditHistory.h"

namespace quillet {
namespace {

const char* loadFailureNotice(BankLoadResult r) {
  switch (r) {
    case BankLoadResult::TileDataFailed:
      return "Error: Out of memory for Tiles.";
    case BankLoadResult::PixelsFailed:
      return "Fatal Error: Could not allocate needed memory!";
    case BankLoadResult::EntriesFailed:
      return "Error: Could not allocate needed memory.";
    case BankLoadResult::Ok:
      break;
  }
  return "";
}

}  // namespace

void MapWindow::openTileFile(int tag) {
  const int b = tag ? 1 : 0;
  openDialog.prepare("Open a TILE file...", "Tile files ( *.dat ) | *.dat; All files ( *.* ) | *.*",
                     settings().dialogFolder(DialogFolder::TileFile, dialogStartDir()), 1);
  const std::optional<QString> chosen = openDialog.execute();
  if (!chosen) return;
  settings().rememberFolderOf(DialogFolder::TileFile, *chosen);
  openTileFilePath(b, *chosen);
}

OpenResult MapWindow::openTileFilePath(int b, const QString& chosen,
                                       std::optional<TileFormat> format) {
  EditorState& s = editor();
  const std::string path = toLocalPath(chosen);
  auto bytes = readTileFile(path);
  if (!bytes) {
    platform().notice("Could not Open Tile File.");
    return OpenResult::Failed;
  }

  // Unsaved edits of the bank get the shutdown's question before the bank is replaced; Cancel,
  // or a Yes whose save failed, stops the open with nothing changed.
  const SaveOffer offer = offerToSaveBank(b);
  if (offer == SaveOffer::Stop) return OpenResult::Stopped;
  if (offer == SaveOffer::Saved) {
    // The save may have written the very file being opened: what loads is what is on disk now.
    bytes = readTileFile(path);
    if (!bytes) {
      platform().notice("Could not Open Tile File.");
      return OpenResult::Failed;
    }
  }

  // No step may write into the bank's new buffers; the history is one, so all steps go.
  clearEditHistory();
  s.curBank = static_cast<std::int8_t>(b);
  // The file comes back in the format it was last shown in, unless the caller names one.
  if (!format) format = settings().tileFormatOf(chosen);
  if (format) s.tileBanks[b].format = *format;
  const BankLoadResult r = loadBank(s, b, *bytes, path);
  if (r != BankLoadResult::Ok) {
    platform().notice(loadFailureNotice(r));
    close();
    return OpenResult::Failed;
  }
  s.tileBanks[b].modified = 0;
  settings().addRecentFile(chosen);
  settings().rememberTileFormat(chosen, static_cast<TileFormat>(s.tileBanks[b].format));

  renderMap();
  renderViewerSheet();
  paintTileViewer();
  repaintAll();
  showViewerCaption();
  showBankFormat();
  return OpenResult::Opened;
}

std::optional<QString> MapWindow::chooseTileFileToSave() {
  saveDialog.prepare("Save a TILE file...", "Tile files ( *.16b ) | *.16b",
                     settings().dialogFolder(DialogFolder::TileFile, dialogStartDir()), 1);
  std::optional<QString> chosen = saveDialog.execute();
  if (chosen) settings().rememberFolderOf(DialogFolder::TileFile, *chosen);
  return chosen;
}

bool MapWindow::writeTileDataTo(int b, const QString& chosen) {
  EditorState& s = editor();
  const std::string path = toLocalPath(chosen);
  if (!writeBank(path, s, b)) return false;
  // The bank now belongs to the file written, also when it had another name or none.
  if (s.tileFileNames[b] != path) {
    s.tileFileNames[b] = path;
    settings().addRecentFile(chosen);
    settings().rememberTileFormat(chosen, static_cast<TileFormat>(s.tileBanks[b].format));
    if (b == s.curBank) showViewerCaption();
  }
  s.tileBanks[b].modified = 0;
  return true;
}

void MapWindow::saveTileDataTo(int b, const QString& path) {
  if (!writeTileDataTo(b, path)) {
    platform().notice("Could not Save Tile File.");
    return;
  }
  platform().notice("Success: Tile File Saved to '" + path + "'");
}

void MapWindow::saveTileData() {
  EditorState& s = editor();
  const int b = s.curBank;
  if (!s.bankHasTiles(b)) {
    // Nothing to write: the name is asked for, and the bank stays as it is.
    chooseTileFileToSave();
    return;
  }
  // Tiles without a file (an import) get their name first; the question then names it.
  QString path = toDialogPath(s.tileFileNames[b]);
  if (path.isEmpty()) {
    const std::optional<QString> chosen = chooseTileFileToSave();
    if (!chosen) return;
    path = *chosen;
  }
  if (platform().question("Save the tiles to '" + path + "'?", "Save Tile File...") !=
      Answer::Yes) {
    return;
  }
  saveTileDataTo(b, path);
}

void MapWindow::saveTileDataAs() {
  EditorState& s = editor();
  const int b = s.curBank;
  // The dialog is the confirmation: there is no question after it.
  const std::optional<QString> chosen = chooseTileFileToSave();
  if (!chosen || !s.bankHasTiles(b)) return;
  saveTileDataTo(b, *chosen);
}

void MapWindow::swapTileFiles() {
  EditorState& s = editor();
  s.curBank = static_cast<std::int8_t>(1 - s.curBank);
  showBankFormat();
  if (!s.bankLoaded(s.curBank)) return;
  fill16(s.sheetBuffer.data(), kSheetBackground, kSheetPixels);
  renderViewerSheet();
  renderMap();
  paintTileViewer();
  repaintAll();
  showViewerCaption();
}

void MapWindow::setTileFormat(int tag) {
  EditorState& s = editor();
  if (tag < 0 || tag >= kTileFormatCount) return;
  const int b = s.curBank;
  // The check mark always tells the format of the bank in use, so a format chosen before a
  // file is opened is the one the file opens in.
  s.tileBanks[b].format = static_cast<std::uint8_t>(tag);
  showBankFormat();
  s.sheetScroll = 0;
  fill16(s.sheetBuffer.data(), kSheetBackground, kSheetPixels);

  if (!s.bankLoaded(b)) return;
  settings().rememberTileFormat(toDialogPath(s.tileFileNames[b]), static_cast<TileFormat>(s.tileBanks[b].format));
  fill16(s.bankPixels[b].data(), 0, static_cast<std::int32_t>(s.bankPixels[b].size()));
  decodeBank(s, b);
  renderMap();
  arrangeSheet(s, b);
  renderViewerSheet();
  paintTileViewer();
  repaintAll();
}

}  // namespace quillet
