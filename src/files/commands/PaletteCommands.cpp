/*
 * Carries out the palette commands on the document. The load commands run the shared open dialog
 * and pass a chosen path to the overload that takes one, so a path that comes without a dialog is
 * read the same way. Those overloads read the file first, and a failed read returns before the
 * document or the recent files change. The new colours are built in a local copy and reach the
 * document in one call.
 */
#include "files/commands/PaletteCommands.h"

#include "document/EditorDocument.h"
#include "files/FileIO.h"
#include "files/PaletteFile.h"
#include "files/commands/CommandSupport.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "platform/Settings.h"

namespace quillet {

void PaletteCommands::togglePaletteSupport() {
  c_.document.setPaletteSupport(!c_.document.state().paletteSupport);
}

void PaletteCommands::swapPalettes() {
  c_.document.swapPalettes();
}

void PaletteCommands::loadZstPalette() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.open;
  dialog.setDefaultExt(".zs*");
  dialog.prepare("Load a ZSNES savestate file...", "ZST files (*.zs*)|*.zs*",
                 dialogFolder(dialog, DialogFolder::SaveState, s), 1);
  const std::optional<QString> chosen = runRemembering(dialog, DialogFolder::SaveState);
  if (chosen) loadZstPalette(*chosen);
}

OpenResult PaletteCommands::loadZstPalette(const QString& chosen) {
  EditorState& s = c_.document.state();
  const std::string path = toLocalPath(chosen);
  // Reads just the palette's part of the savestate, starting at kSaveStatePaletteOffset.
  const auto words = readFileBytes(path, kPaletteFileBytes, kSaveStatePaletteOffset);
  if (!words) {
    showNotice(c_.platform, Message::SaveStateOpenFailed);
    return OpenResult::Failed;
  }
  // Comes after the read, so a path that could not be read is not added, and before the extension
  // check, so a readable file of another kind is.
  c_.settings.addRecentFile(chosen);
  // Judged by the file's own extension; any other file leaves the palette as it is.
  if (!isSaveStateName(path)) {
    c_.document.refreshPalette();
    return OpenResult::Opened;
  }
  // Starts from the colours loaded so far, so an entry the loader does not write keeps its value.
  std::array<Color16, 256> colours = s.loadedPalette;
  loadSaveStatePalette(colours.data(), *words);
  c_.document.setLoadedPalette(colours);
  return OpenResult::Opened;
}

void PaletteCommands::loadPalFile() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.open;
  dialog.setDefaultExt(".pal");
  dialog.prepare("Load a SNES palette file...", "SNES palette files ( *.pal ) | *.pal",
                 dialogFolder(dialog, DialogFolder::PaletteFile, s), 1);
  const std::optional<QString> chosen = runRemembering(dialog, DialogFolder::PaletteFile);
  if (chosen) loadPalFile(*chosen);
}

OpenResult PaletteCommands::loadPalFile(const QString& chosen, SuccessNotice notice) {
  EditorState& s = c_.document.state();
  const auto bytes = readFileBytes(toLocalPath(chosen), kPaletteFileBytes);
  if (!bytes) {
    showNotice(c_.platform, Message::PaletteLoadFailed);
    return OpenResult::Failed;
  }
  c_.settings.addRecentFile(chosen);
  // A copy again: the document's palette stays untouched until setLoadedPalette, which comes after
  // the notice.
  std::array<Color16, 256> colours = s.loadedPalette;
  loadPaletteBytes(colours.data(), *bytes);
  if (notice == SuccessNotice::Shown) showNotice(c_.platform, Message::PaletteLoaded);
  c_.document.setLoadedPalette(colours);
  return OpenResult::Opened;
}

void PaletteCommands::savePalFile() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.save;
  dialog.setDefaultExt(".pal");
  dialog.prepare("Save a SNES palette file...", "SNES palette files ( *.pal ) | *.pal",
                 dialogFolder(dialog, DialogFolder::PaletteFile, s), 1);
  const std::optional<QString> chosen = runRemembering(dialog, DialogFolder::PaletteFile);
  if (!chosen) return;

  // Writes the palette in use, while the load commands fill loadedPalette, so the file need not
  // hold the colours loaded last.
  if (!writePalette(toLocalPath(*chosen), s.activePalette)) {
    showNotice(c_.platform, Message::PaletteSaveFailed);
    return;
  }
  showNotice(c_.platform, Message::PaletteSaved);
}

}  // namespace quillet
