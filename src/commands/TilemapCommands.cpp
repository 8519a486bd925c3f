#include "commands/TilemapCommands.h"

#include "commands/RefusalMessages.h"

#include <algorithm>

#include "commands/ChangedOnDisk.h"
#include "commands/CommandSupport.h"
#include "commands/FileReads.h"
#include "commands/Mode7Saves.h"
#include "commands/NesScreenCommands.h"
#include "commands/SaveCopyOffer.h"
#include "commands/SaveOffers.h"
#include "commands/SavePaths.h"
#include "document/EditorDocument.h"
#include "formats/MapShapeByLength.h"
#include "formats/NesScreenFiles.h"
#include "platform/FileDialog.h"
#include "platform/FileDialogTexts.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "state/MapShaping.h"
#include "state/TilemapFile.h"
#include "storage/FileIO.h"
#include "undo/MapSteps.h"

namespace quillet {
void TilemapCommands::open() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.open;
  const std::optional<QString> chosen = askPath(dialog, FileDialogText::OpenTilemap, s);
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
  // The shape the file was last read in, when the settings keep it.
  bool shaped = false;
  if (const std::optional<MapLayout> layout = c_.settings.mapLayoutOf(chosen)) {
    MapShapeContents contents;
    if (shapedContentsOf(read.file.bytes, *layout, contents) == ShapeResult::Ok) {
      c_.document.exchangeMapShape(contents);
      shaped = true;
    }
  }
  // Opened as 32 x 30, a file of another screen's length says what it holds.
  const std::optional<MapLayout> suggested = layoutForFileLength(read.file.bytes.size());
  if (!shaped && suggested && (suggested->cols != 32 || suggested->rows != 30)) {
    c_.document.suggestMapSize(suggested->cols, suggested->rows);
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
  // The map of a Mode 7 image goes back into the image, beside its tiles as the file holds them.
  const ImageSave intoImage = saveMapIntoImage(c_.document, c_.platform, s.mapFileName);
  if (intoImage == ImageSave::Failed) showNotice(c_.platform, Message::TilemapSaveFailed);
  if (intoImage == ImageSave::Written) {
    c_.document.noteSaved(s.mapFileName);
    showNotice(c_.platform, Message::TilemapSaved);
  }
  if (intoImage != ImageSave::NotImage) return;
  // Over the file the map came from, changed on disk since, only when the user agrees.
  if (askToOverwriteChangedTilemap(c_.platform, s, s.mapFileName) != Answer::Yes) return;
  FileStamp written;
  // As the map's kind holds it: a nametable map as a nametable, never as tilemap entries.
  switch (c_.document.mapKind().writeFile(s.mapFileName, &written)) {
    case MapSaveResult::Written:
      break;
    case MapSaveResult::EntryTooWide:
      showNotice(c_.platform, Message::MapLayoutEntryTooWide);
      return;
    case MapSaveResult::Failed:
      showNotice(c_.platform, Message::TilemapSaveFailed);
      return;
  }
  s.mapLoadRecord.stamp = written;
  c_.document.setMapModified(false);
  if (const NametableRecord* record = c_.document.mapKind().nametableRecord()) {
    addRecentNametable(c_.settings, toDialogPath(s.mapFileName), *record);
  } else {
    c_.settings.addRecentFile(toDialogPath(s.mapFileName));
  }
  c_.document.noteSaved(s.mapFileName);
  showNotice(c_.platform, Message::TilemapSaved);
}

void TilemapCommands::chooseLayout() {
  const std::optional<MapLayout> layout =
      c_.platform.askMapLayout(currentLayout(c_.document.state()));
  if (layout) applyLayout(*layout);
}

bool TilemapCommands::applyLayout(const MapLayout& layout) {
  MapShapeContents next;
  const ShapeResult r = reshapedContents(c_.document.state(), layout, next);
  if (r != ShapeResult::Ok) {
    showNotice(c_.platform, shapeRefusalMessage(r), QString::fromStdString(layoutText(layout)));
    return false;
  }
  c_.document.history().push(std::make_unique<ReshapeMapStep>(c_.document, std::move(next)));
  const EditorState& s = c_.document.state();
  if (!s.mapFileName.empty()) c_.settings.rememberMapLayout(toDialogPath(s.mapFileName), layout);
  return true;
}

void TilemapCommands::sizeFromFile() {
  const EditorState& s = c_.document.state();
  if (c_.document.mapKind().nametableRecord()) {
    showNotice(c_.platform, Message::MapSizeFromFileNametable);
    return;
  }
  std::vector<std::uint8_t> bytes;
  if (currentFileBytes(s, bytes) != ShapeResult::Ok) {
    showNotice(c_.platform, Message::MapSizeFromFileNoShape, QString::number(bytes.size()));
    return;
  }
  std::optional<MapLayout> layout = layoutForFileLength(bytes.size());
  if (!layout) {
    showNotice(c_.platform, Message::MapSizeFromFileNoShape, QString::number(bytes.size()));
    return;
  }
  layout->tileBase = std::min(currentLayout(s).tileBase, largestTileNumber(*layout));
  applyLayout(*layout);
}

void TilemapCommands::saveAs() {
  EditorState& s = c_.document.state();
  FileDialog& dialog = c_.dialogs.save;
  if (const std::optional<QString> chosen = askPath(dialog, FileDialogText::SaveTilemapAs, s)) {
    c_.document.setMapFileName(toLocalPath(*chosen), MapNaming::Chosen);
    save();
  }
  // Confirmed or not, the caption takes the Save As wording.
  c_.document.setMapFileName(s.mapFileName, MapNaming::SavedAs);
}

}  // namespace quillet
