// File > the three palette file items, Option > "Swap Color &Palettes" and
// "Enable Palette support".
#include <QAction>

#include "core/EditorState.h"
#include "engine/PixelOps.h"
#include "files/EditorEngine.h"
#include "files/FileIO.h"
#include "files/PaletteFile.h"
#include "files/commands/CommandSupport.h"
#include "mapwindow/MapWindow.h"
#include "platform/SessionSettings.h"
#include "platform/Settings.h"

namespace quillet {
namespace {

// Clears the bank in use's pixels and decodes it again through activePalette, then renders the
// map and the sheet from it. False when the bank in use is not loaded (nothing is done).
bool redecodeBankInUse(MapWindow& form) {
  EditorState& s = editor();
  const int b = s.curBank;
  if (!s.bankLoaded(b)) return false;
  fill16(s.bankPixels[b].data(), 0, static_cast<std::int32_t>(s.bankPixels[b].size()));
  decodeBank(s, b);
  form.renderMap();
  renderViewerSheet();
  return true;
}

}  // namespace

void MapWindow::togglePaletteSupport() {
  EditorState& s = editor();
  s.paletteSupport = !s.paletteSupport;
  settings().setPaletteSupport(s.paletteSupport);
  // The item may already have toggled its own mark; the state decides what it shows.
  if (paletteSupportAction) paletteSupportAction->setChecked(s.paletteSupport);
  refreshPalette();
}

void MapWindow::refreshPalette() {
  EditorState& s = editor();
  fill16(s.sheetBuffer.data(), kSheetBackground, kSheetPixels);
  redecodeBankInUse(*this);
  paintTileViewer();
  paintTileEditor();
  repaintAll();
}

void MapWindow::swapPalettes() {
  EditorState& s = editor();
  s.activePalette = s.usingDefaultPalette() ? s.loadedPalette.data() : defaultPalette.data();
  fill16(s.sheetBuffer.data(), kSheetBackground, kSheetPixels);
  if (redecodeBankInUse(*this)) {
    paintTileViewer();
    repaintAll();
  }
  paintTileEditor();
}

void MapWindow::loadZstPalette() {
  openDialog.setDefaultExt(".zs*");
  openDialog.prepare("Load a ZSNES savestate file...", "ZST files (*.zs*)|*.zs*",
                     settings().dialogFolder(DialogFolder::SaveState, dialogStartDir()), 1);
  const std::optional<QString> chosen = openDialog.execute();
  if (!chosen) return;
  settings().rememberFolderOf(DialogFolder::SaveState, *chosen);
  loadZstPalettePath(*chosen);
}

OpenResult MapWindow::loadZstPalettePath(const QString& chosen) {
  EditorState& s = editor();
  const std::string path = toLocalPath(chosen);
  const auto words = readFileBytes(path, kPaletteFileBytes, kSaveStatePaletteOffset);
  if (!words) {
    platform().notice("Fatal Error: Unable to open *.ZST file.");
    return OpenResult::Failed;
  }
  // Judged by the file's own extension; any other file leaves the palette as it is.
  if (isSaveStateName(path)) loadSaveStatePalette(s.loadedPalette.data(), *words);
  settings().addRecentFile(chosen);
  refreshPalette();
  return OpenResult::Opened;
}

void MapWindow::loadPalFile() {
  openDialog.setDefaultExt(".pal");
  openDialog.prepare("Load a SNES palette file...", "SNES palette files ( *.pal ) | *.pal",
                     settings().dialogFolder(DialogFolder::PaletteFile, dialogStartDir()), 1);
  const std::optional<QString> chosen = openDialog.execute();
  if (!chosen) return;
  settings().rememberFolderOf(DialogFolder::PaletteFile, *chosen);
  loadPalFilePath(*chosen);
}

OpenResult MapWindow::loadPalFilePath(const QString& chosen) {
  EditorState& s = editor();
  const auto bytes = readFileBytes(toLocalPath(chosen), kPaletteFileBytes);
  if (!bytes) {
    platform().notice("Could not Load SNES palette file.");
    return OpenResult::Failed;
  }
  loadPaletteBytes(s.loadedPalette.data(), *bytes);
  settings().addRecentFile(chosen);
  platform().notice("Palette File Loaded");
  refreshPalette();
  return OpenResult::Opened;
}

void MapWindow::savePalFile() {
  EditorState& s = editor();
  saveDialog.setDefaultExt(".pal");
  saveDialog.prepare("Save a SNES palette file...", "SNES palette files ( *.pal ) | *.pal",
                     settings().dialogFolder(DialogFolder::PaletteFile, dialogStartDir()), 1);
  const std::optional<QString> chosen = saveDialog.execute();
  if (!chosen) return;
  settings().rememberFolderOf(DialogFolder::PaletteFile, *chosen);

  if (!writePalette(toLocalPath(*chosen), s.activePalette)) {
    platform().notice("Could not Save SNES palette file.");
    return;
  }
  platform().notice("Palette File Saved");
}

}  // namespace quillet
