#include "commands/TilemapCommands.h"

#include "commands/ChangedOnDisk.h"
#include "commands/CommandSupport.h"
#include "commands/FileReads.h"
#include "commands/SaveCopyOffer.h"
#include "commands/SaveOffers.h"
#include "commands/SavePaths.h"
#include "document/EditorDocument.h"
#include "files/FileIO.h"
#include "files/TilemapFile.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "platform/Settings.h"

namespace quillet {

void TilemapCommands::open() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.open;
  dialog.prepare("Open a Tilemap file...", "Tilemaps ( *.map, *.dat )| *.map; *.dat",
                 dialogFolder(dialog, DialogFolder::Tilemap, s), 0);
  const std::optional<QString> chosen = runRemembering(dialog, DialogFolder::Tilemap);
  if (chosen) open(*chosen);
}

OpenResult TilemapCommands::open(const QString& chosen) {
  // Unsaved edits get the shutdown's question before anything of the old map changes; Cancel,
  // or a Yes whose save failed, stops the open with nothing changed, the path included.
  if (offerToSaveMap(c_.document, c_.platform, c_.settings) == SaveOffer::Stop)
    return OpenResult::Stopped;

  // The path becomes current only with the map read from it: after a failed read the old map,
  // which the caption still names, is the one a save writes.
  const std::string path = toLocalPath(chosen);
  if (!offerToRestoreFromSaveCopy(c_.platform, path)) return OpenResult::Stopped;
  const WholeFileRead read = readTilemapFile(path);
  ReadOutcome outcome = read.outcome;
  if (outcome.ok()) outcome = putTilemap(c_.document, path, read.file);
  if (!outcome.ok()) {
    c_.platform.notice(outcome.message);
    return OpenResult::Failed;
  }
  c_.settings.addRecentFile(chosen);
  return OpenResult::Opened;
}

void TilemapCommands::save() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.save;
  prepareTilemapSave(dialog, s);
  if (s.mapFileName.empty()) {
    const std::optional<QString> chosen = runRemembering(dialog, DialogFolder::Tilemap);
    if (!chosen) return;
    c_.document.setMapFileName(toLocalPath(*chosen), MapNaming::Chosen);
  }
  // Over the file the map came from, changed on disk since, only when the user agrees.
  if (askToOverwriteChangedTilemap(c_.platform, s, s.mapFileName) != Answer::Yes) return;
  FileStamp written;
  if (!writeTilemap(s.mapFileName, s.mainMap, s.mapLoadRecord, &written)) {
    showNotice(c_.platform, Message::TilemapSaveFailed);
    return;
  }
  s.mapLoadRecord.stamp = written;
  c_.document.setMapModified(false);
  c_.settings.addRecentFile(toDialogPath(s.mapFileName));
  c_.document.noteSaved(s.mapFileName);
  showNotice(c_.platform, Message::TilemapSaved);
}

void TilemapCommands::saveAs() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.save;
  dialog.prepare("Save a Menu Map file...", "Menu Map files ( *.map ) | *.map; *.dat",
                 dialogFolder(dialog, DialogFolder::Tilemap, s), 1);
  dialog.setDefaultExt(".dat");
  if (const std::optional<QString> chosen = runRemembering(dialog, DialogFolder::Tilemap)) {
    c_.document.setMapFileName(toLocalPath(*chosen), MapNaming::Chosen);
    save();
  }
  // Confirmed or not, the caption takes the Save As wording.
  c_.document.setMapFileName(s.mapFileName, MapNaming::SavedAs);
}

}  // namespace quillet
