/*
 * Sets up the save dialog for tile data or a tilemap without running it; the caller executes it
 * and takes the path.
 */
#include "commands/SavePaths.h"

#include "commands/CommandSupport.h"
#include "platform/FileDialog.h"
#include "platform/FileDialogTexts.h"
#include "platform/Settings.h"

namespace quillet {

void prepareTileFileSave(FileDialog& dialog, const EditorState& state) {
  prepareDialog(dialog, FileDialogText::SaveTileFile, state);
}

void prepareTilemapSave(FileDialog& dialog, const EditorState& state) {
  prepareDialog(dialog, FileDialogText::SaveTilemap, state);
}

}  // namespace quillet
