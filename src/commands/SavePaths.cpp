/*
 * Sets the title, filter and starting folder of a save dialog for tiles or a tilemap, and leaves
 * running it to the caller.
 */
#include "commands/SavePaths.h"

#include "commands/CommandSupport.h"
#include "platform/FileDialog.h"
#include "platform/Settings.h"

namespace quillet {

void prepareTileFileSave(FileDialog& dialog, const EditorState& state) {
  dialog.prepare("Save a TILE file...", "Tile files ( *.16b ) | *.16b",
                 dialogFolder(dialog, DialogFolder::TileFile, state), 1);
}

void prepareTilemapSave(FileDialog& dialog, const EditorState& state) {
  dialog.prepare("Save a Tilemap file...", "Tilemap files ( *.map ) | *.map; *.dat",
                 dialogFolder(dialog, DialogFolder::Tilemap, state), 1);
  // The filter accepts both *.map and *.dat; the default is .dat.
  dialog.setDefaultExt(".dat");
}

}  // namespace quillet
