// File > "&Open tilemap", "&Save tile&map" and "Save tilemap &As...".
#include "core/EditorState.h"
#include "engine/PixelOps.h"
#include "files/FileIO.h"
#include "files/TilemapFile.h"
#include "files/commands/CommandSupport.h"
#include "mapwindow/MapWindow.h"
#include "undo/EditHistory.h"

namespace quillet {

void MapWindow::openTilemap() {
  EditorState& s = editor();
  openDialog.prepare("Open a Tilemap file...", "Tilemaps ( *.map, *.dat )| *.map; *.dat",
                     dialogStartDir(), 0);
  const std::optional<QString> chosen = openDialog.execute();
  if (!chosen) return;

  // Unsaved edits get the shutdown's question before anything of the old map changes; Cancel,
  // or a Yes whose save failed, stops the open with nothing changed, the path included.
  if (offerToSaveMap() == SaveOffer::Stop) return;

  // The path becomes current only with the map read from it: after a failed read the old map,
  // which the caption still names, is the one a save writes.
  const std::string path = toLocalPath(*chosen);
  const FileRead read = readWholeTilemapFile(path);
  switch (read.status) {
    case ReadStatus::Ok:
      break;
    case ReadStatus::TooLarge:
      platform().notice("Could not Open Tilemap File: it is larger than 64 MiB (67108864 bytes).");
      return;
    case ReadStatus::OutOfMemory:
      platform().notice("Error: Could not allocate needed memory.");
      return;
    case ReadStatus::Unreadable:
      platform().notice("Could not Open Tilemap File.");
      return;
  }
  // What the save gives back (the bytes past the entry buffer) is held before anything of the
  // old map changes.
  if (!loadTilemap(s.mainMap, s.mapLoadRecord, read.bytes)) {
    platform().notice("Error: Could not allocate needed memory.");
    return;
  }
  s.mapFileName = path;
  // The steps of the map it replaces (and, the history being one, all others) go.
  clearEditHistory();

  fill16(s.mapBuffer.data(), kMapBackground, kMapBufferPixels);
  s.mapScroll = CellPos{0, 0};
  fitMapScroll();
  renderMap();
  repaintAll();
  s.mainMap.modified = 0;
  setWindowTitle("Quillet - " + toDialogPath(fileNamePart(s.mapFileName)));
}

void MapWindow::saveTilemap() {
  EditorState& s = editor();
  saveDialog.prepare("Save a Tilemap file...", "Tilemap files ( *.map ) | *.map; *.dat",
                     dialogStartDir(), 1);
  saveDialog.setDefaultExt(".dat");
  if (s.mapFileName.empty()) {
    const std::optional<QString> chosen = saveDialog.execute();
    if (!chosen) return;
    s.mapFileName = toLocalPath(*chosen);
  }
  if (!writeTilemap(s.mapFileName, s.mainMap, s.mapLoadRecord)) {
    platform().notice("Could not Save Tilemap File.");
    return;
  }
  s.mainMap.modified = 0;
  platform().notice("Tilemap File Saved to '" + toDialogPath(s.mapFileName) + "'");
}

void MapWindow::saveTilemapAs() {
  EditorState& s = editor();
  saveDialog.prepare("Save a Menu Map file...", "Menu Map files ( *.map ) | *.map; *.dat",
                     dialogStartDir(), 1);
  saveDialog.setDefaultExt(".dat");
  if (const std::optional<QString> chosen = saveDialog.execute()) {
    s.mapFileName = toLocalPath(*chosen);
    saveTilemap();
  }
  // Confirmed or not, the caption takes the Save As wording.
  setWindowTitle("Menu Editor - " + toDialogPath(fileNamePart(s.mapFileName)));
}

}  // namespace quillet
