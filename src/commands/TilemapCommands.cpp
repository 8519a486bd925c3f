#include "commands/TilemapCommands.h"

#include "commands/ChangedOnDisk.h"
#include "commands/CommandSupport.h"
#include "commands/SaveCopyOffer.h"
#include "commands/SaveOffers.h"
#include "commands/SavePaths.h"
#include "document/EditHistory.h"
#include "document/EditorDocument.h"
#include "files/FileIO.h"
#include "files/NesScreenFiles.h"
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
  const FileRead read = readWholeTilemapFile(path);
  switch (read.status) {
    case ReadStatus::Ok:
      break;
    case ReadStatus::TooLarge:
      showNotice(c_.platform, Message::TilemapTooLarge);
      return OpenResult::Failed;
    case ReadStatus::OutOfMemory:
      showNotice(c_.platform, Message::AllocationError);
      return OpenResult::Failed;
    case ReadStatus::Unreadable:
      showNotice(c_.platform, Message::TilemapOpenFailed);
      return OpenResult::Failed;
  }
  // What the save gives back is held before anything of the old map changes; the steps of the
  // map it replaces (and, the history being one, all others) go with it.
  if (!c_.document.loadTilemap(path, read.bytes, read.stamp)) {
    showNotice(c_.platform, Message::AllocationError);
    return OpenResult::Failed;
  }
  c_.document.history().clear();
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
  // A nametable map goes back into its file as a nametable, never as tilemap entries.
  const bool ok = s.nametableMap()
                      ? writeNametable(s.mapFileName, c_.document.nes().record, s.mainMap)
                      : writeTilemap(s.mapFileName, s.mainMap, s.mapLoadRecord, &written);
  if (!ok) {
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
