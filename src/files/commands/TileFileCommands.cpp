// File > "Open &tiles file" > "Tile File #1"/"#2", "Save &tile data", Option > "Swap Tile
// Files" and the six tile formats of the View menu.
#include <QAction>
#include <QActionGroup>

#include "core/EditorState.h"
#include "engine/PixelOps.h"
#include "files/EditorEngine.h"
#include "files/FileIO.h"
#include "files/TileFile.h"
#include "files/commands/ChangedOnDisk.h"
#include "files/commands/CommandSupport.h"
#include "mapwindow/MapWindow.h"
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

// The whole tile file at `path`, or nothing after its message: too large, unreadable, or more
// than the memory can hold.
std::optional<std::vector<std::uint8_t>> readTileFileOrSay(const std::string& path) {
  FileRead read = readWholeTileFile(path);
  switch (read.status) {
    case ReadStatus::Ok:
      return std::move(read.bytes);
    case ReadStatus::TooLarge:
      platform().notice("Could not Open Tile File: it is larger than 64 MiB (67108864 bytes).");
      return std::nullopt;
    case ReadStatus::OutOfMemory:
      platform().notice(loadFailureNotice(BankLoadResult::TileDataFailed));
      return std::nullopt;
    case ReadStatus::Unreadable:
      break;
  }
  platform().notice("Could not Open Tile File.");
  return std::nullopt;
}

}  // namespace

void MapWindow::openTileFile(int tag) {
  EditorState& s = editor();
  const int b = tag ? 1 : 0;
  openDialog.prepare("Open a TILE file...", "Tile files ( *.dat ) | *.dat; All files ( *.* ) | *.*",
                     dialogStartDir(), 1);
  const std::optional<QString> chosen = openDialog.execute();
  if (!chosen) return;

  const std::string path = toLocalPath(*chosen);
  auto bytes = readTileFileOrSay(path);
  if (!bytes) return;

  // Unsaved edits of the bank get the shutdown's question before the bank is replaced; Cancel,
  // or a Yes whose save failed, stops the open with nothing changed.
  const SaveOffer offer = offerToSaveBank(b);
  if (offer == SaveOffer::Stop) return;
  if (offer == SaveOffer::Saved) {
    // The save may have written the very file being opened: what loads is what is on disk now.
    bytes = readTileFileOrSay(path);
    if (!bytes) return;
  }

  // No step may write into the bank's new buffers; the history is one, so all steps go.
  clearEditHistory();
  s.curBank = static_cast<std::int8_t>(b);
  const BankLoadResult r = loadBank(s, b, std::move(*bytes), path);
  if (r != BankLoadResult::Ok) {
    platform().notice(loadFailureNotice(r));
    close();
    return;
  }
  s.tileBanks[b].modified = 0;

  renderMap();
  renderViewerSheet();
  paintTileViewer();
  repaintAll();
  showViewerCaption();
  showBankFormat();
}

void MapWindow::saveTileData() {
  EditorState& s = editor();
  const int b = s.curBank;
  if (!s.bankLoaded(b)) {
    // Nothing to write: the name is asked for, and the bank stays as it is.
    saveDialog.prepare("Save a TILE file...", "Tile files ( *.16b ) | *.16b", dialogStartDir(), 1);
    saveDialog.execute();
    return;
  }
  const QString shownPath = toDialogPath(s.tileFileNames[b]);
  if (platform().question("Save the tiles to '" + shownPath + "'?", "Save Tile File...") !=
      Answer::Yes) {
    return;
  }
  if (askToOverwriteChangedTileFile(s, b) != Answer::Yes) return;
  if (!writeBank(s.tileFileNames[b], s, b)) {
    platform().notice("Could not Save Tile File.");
    return;
  }
  s.tileBanks[b].modified = 0;
  platform().notice("Success: Tile File Saved to '" + shownPath + "'");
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
  fill16(s.bankPixels[b].data(), 0, static_cast<std::int32_t>(s.bankPixels[b].size()));
  decodeBank(s, b);
  renderMap();
  arrangeSheet(s, b);
  renderViewerSheet();
  paintTileViewer();
  repaintAll();
}

}  // namespace quillet
