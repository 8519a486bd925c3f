// File > the three palette file items, Option > "Swap Color &Palettes" and
// "Enable Palette support".
#include <QAction>

#include "core/EditorState.h"
#include "engine/PixelOps.h"
#include "files/EditorEngine.h"
#include "files/FileIO.h"
#include "files/PaletteFile.h"
#include "files/commands/CommandSupport.h"
#include "mapwindow/TForm1.h"

namespace quillet {
namespace {

// Clears the bank in use's pixels and decodes it again through activePalette, then renders the
// map and the sheet from it. False when the bank in use is not loaded (nothing is done).
bool redecodeBankInUse(TForm1& form) {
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

void TForm1::myPalClick(bool fromMenu) {
  EditorState& s = editor();
  if (fromMenu) {
    s.paletteSupport = !s.paletteSupport;
    // The item may already have toggled its own mark; the state decides what it shows.
    if (myPal) myPal->setChecked(s.paletteSupport);
  }
  fill16(s.sheetBuffer.data(), kSheetBackground, kSheetPixels);
  redecodeBankInUse(*this);
  paintTileViewer();
  paintTileEditor();
  FormPaint();
}

void TForm1::SwapPalettes1Click() {
  EditorState& s = editor();
  s.activePalette = s.usingDefaultPalette() ? s.loadedPalette.data() : defaultPalette.data();
  fill16(s.sheetBuffer.data(), kSheetBackground, kSheetPixels);
  if (redecodeBankInUse(*this)) {
    paintTileViewer();
    FormPaint();
  }
  paintTileEditor();
}

void TForm1::NewMap1Click() {
  EditorState& s = editor();
  Open1.setDefaultExt(".zs*");
  Open1.prepare("Load a ZSNES savestate file...", "ZST files (*.zs*)|*.zs*", dialogStartDir(), 1);
  const std::optional<QString> chosen = Open1.execute();
  if (!chosen) return;

  const std::string path = toLocalPath(*chosen);
  const auto words = readFileBytes(path, kPaletteFileBytes, kSaveStatePaletteOffset);
  if (!words) {
    platform().notice("Fatal Error: Unable to open *.ZST file.");
    return;
  }
  // Judged by the file's own extension; any other file leaves the palette as it is.
  if (isSaveStateName(path)) loadSaveStatePalette(s.loadedPalette.data(), *words);
  myPalClick(false);
}

void TForm1::LoadPalFileClick() {
  EditorState& s = editor();
  Open1.setDefaultExt(".pal");
  Open1.prepare("Load a SNES palette file...", "SNES palette files ( *.pal ) | *.pal",
                dialogStartDir(), 1);
  const std::optional<QString> chosen = Open1.execute();
  if (!chosen) return;

  const auto bytes = readFileBytes(toLocalPath(*chosen), kPaletteFileBytes);
  if (!bytes) {
    platform().notice("Could not Load SNES palette file.");
    return;
  }
  loadPaletteBytes(s.loadedPalette.data(), *bytes);
  platform().notice("Palette File Loaded");
  myPalClick(false);
}

void TForm1::SavePalFileClick() {
  EditorState& s = editor();
  Save1.setDefaultExt(".pal");
  Save1.prepare("Save a SNES palette file...", "SNES palette files ( *.pal ) | *.pal",
                dialogStartDir(), 1);
  const std::optional<QString> chosen = Save1.execute();
  if (!chosen) return;

  if (!writePalette(toLocalPath(*chosen), s.activePalette)) {
    platform().notice("Could not Save SNES palette file.");
    return;
  }
  platform().notice("Palette File Saved");
}

}  // namespace quillet
