/*
 * Sets up the caption, filter and starting directory of a save dialog; running it and using the
 * path are left to the caller.
 */
#include "files/commands/SavePaths.h"

#include "files/commands/CommandSupport.h"
#include "platform/FileDialog.h"

namespace quillet {

void prepareTileFileSave(FileDialog& dialog, const EditorState& state) {
  dialog.prepare("Save a TILE file...", "Tile files ( *.16b ) | *.16b", dialogStartDir(state), 1);
}

void prepareTilemapSave(FileDialog& dialog, const EditorState& state) {
  dialog.prepare("Save a Tilemap file...", "Tilemap files ( *.map ) | *.map; *.dat",
                 dialogStartDir(state), 1);
  // The default is .dat, although the filter's label names only *.map.
  dialog.setDefaultExt(".dat");
}

}  // namespace quillet
