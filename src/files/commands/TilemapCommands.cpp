// File > "&Open tilemap", "&Save tile&map" and "Save tilemap &As...".
#include "core/EditorState.h"
#include "engine/PixelOps.h"
#include "files/FileIO.h"
#include "files/TilemapFile.h"
#include "files/commands/CommandSupport.h"
#include "mapwindow/MapWindow.h"
#include "platform/SessionSettings.h"
#include "platform/Settings.h"
#include "undo/EditHistory.h"

namespace quillet {

void MapWindow::openTilemap() {
  openDialog.prepare("Open a Tilemap file...", "Tilemaps ( *.map, *.dat )| *.map; *.dat",
                     settings().dialogFolder(DialogFolder::Tilemap, dialogStartDir()), 0);
  const std::optional<QString> chosen = openDialog.execute();
  if (!chosen) return;
  settings().rememberFolderOf(DialogFolder::Tilemap, *chosen);
  openTilemapPath(*chosen);
}

OpenResult MapWindow::openTilemapPath(const QString& chosen) {
  EditorState& s = editor();
  // Unsaved edits get the shutdown's question before anything of the old map changes; Cancel,
  // or a Yes whose save failed, stops the open with nothing changed, the path included.
  if (offerToSaveMap() == SaveOffer::Stop) return OpenResult::Stopped;

  // The path becomes current only with the map read from it: after a failed read the old map,
  // which the caption still names, is the one a save writes.
  const std::string path = toLocalPath(chosen);
  const auto bytes = readFileBytes(path, kTilemapReadCap);
  if (!bytes) {
    platform().notice("Could not Open Tilemap File.");
    return OpenResult::Failed;
  }
  s.mapFileName = path;
  // The steps of the map it replaces (and, the history being one, all others) go.
  clearEditHistory();
  loadTilemapBytes(s.mainMap, *bytes);

  fill16(s.mapBuffer.data(), kMapBackground, kMapBufferPixels);
  renderMap();
  repaintAll();
  s.mainMap.modified = 0;
  setWindowTitle("Quillet - " + toDialogPath(fileNamePart(s.mapFileName)));
  settings().addRecentFile(chosen);
  return OpenResult::Opened;
}

void MapWindow::saveTilemap() {
  EditorState& s = editor();
  saveDialog.prepare("Save a Tilemap file...", "Tilemap files ( *.map ) | *.map; *.dat",
                     settings().dialogFolder(DialogFolder::Tilemap, dialogStartDir()), 1);
  saveDialog.setDefaultExt(".dat");
  if (s.mapFileName.empty()) {
    const std::optional<QString> chosen = saveDialog.execute();
    if (!chosen) return;
    settings().rememberFolderOf(DialogFolder::Tilemap, *chosen);
    s.mapFileName = toLocalPath(*chosen);
  }
  if (!writeTilemap(s.mapFileName, s.mainMap)) {
    platform().notice("Could not Save Tilemap File.");
    return;
  }
  s.mainMap.modified = 0;
  settings().addRecentFile(toDialogPath(s.mapFileName));
  platform().notice("Tilemap File Saved to '" + toDialogPath(s.mapFileName) + "'");
}

void MapWindow::saveTilemapAs() {
  EditorState& s = editor();
  saveDialog.prepare("Save a Menu Map file...", "Menu Map files ( *.map ) | *.map; *.dat",
                     settings().dialogFolder(DialogFolder::Tilemap, dialogStartDir()), 1);
  saveDialog.setDefaultExt(".dat");
  if (const std::optional<QString> chosen = saveDialog.execute()) {
    settings().rememberFolderOf(DialogFolder::Tilemap, *chosen);
    s.mapFileName = toLocalPath(*chosen);
    saveTilemap();
  }
  // Confirmed or not, the caption takes the Save As wording.
  setWindowTitle("Menu Editor - " + toDialogPath(fileNamePart(s.mapFileName)));
}

}  // namespace quillet
