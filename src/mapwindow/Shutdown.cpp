// Shutdown of the editor: offer to save each modified tile bank and the map, then free every
// buffer and end the loop. Cancel at any question, or a Yes whose save failed, stops the
// shutdown and keeps the editor open; the file asked about, and any file answered No, keep their
// modified flags so that the next attempt asks about them again. A file saved by an earlier Yes
// stays saved.
#include <QCoreApplication>
#include <QString>

#include "core/EditorState.h"
#include "core/StateLifecycle.h"
#include "files/TileFile.h"
#include "files/TilemapFile.h"
#include "files/commands/ChangedOnDisk.h"
#include "mapwindow/MapWindow.h"
#include "platform/BackBitmap.h"
#include "platform/EditorWindows.h"
#include "platform/Platform.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet {
namespace {

const QString kTileQuestion = QStringLiteral("TILE file '%1' not saved.\nSave this file?");
const QString kTileCaption = QStringLiteral("Save TILE File...");
const QString kTileSaved = QStringLiteral("Success: TILE data successfully saved to '%1'.");
const QString kTileNotSaved = QStringLiteral("Error: Could not save TILE data to '%1'.");
const QString kMapQuestion = QStringLiteral("MAP file '%1' not saved.\nSave this file?");
const QString kMapCaption = QStringLiteral("Save MAP File...");
const QString kMapSaved = QStringLiteral("Success: MAP data successfully saved to '%1'.");
const QString kMapNotSaved = QStringLiteral("Error: Could not save MAP data to '%1'.");

// What a save after a Yes came to. NotWritten: a further question was answered No (the file
// stays as it is on disk, unsaved, and the shutdown goes on); Stopped: it was cancelled.
enum class WriteResult { Written, Failed, NotWritten, Stopped };

// Asks about one modified file and saves it on Yes. `write` returns what the save came to; a
// written file is no longer modified, one that was not written keeps its flag.
template <class Write>
SaveOffer offerToSave(const std::string& path, std::uint8_t& modified, const QString& question,
                      const QString& caption, const QString& saved, const QString& notSaved,
                      Write write) {
  const QString shownPath = QString::fromStdString(path);
  switch (platform().question(question.arg(shownPath), caption)) {
    case Answer::Yes:
      switch (write()) {
        case WriteResult::Written:
          break;
        case WriteResult::Failed:
          platform().notice(notSaved.arg(shownPath));
          return SaveOffer::Stop;
        case WriteResult::NotWritten:
          return SaveOffer::GoOn;
        case WriteResult::Stopped:
          return SaveOffer::Stop;
      }
      modified = 0;
      platform().notice(saved.arg(shownPath));
      return SaveOffer::Saved;
    case Answer::No:
      return SaveOffer::GoOn;
    case Answer::Cancel:
      break;
  }
  return SaveOffer::Stop;
}

}  // namespace

SaveOffer MapWindow::offerToSaveBank(int b) {
  EditorState& s = editor();
  TileMap& bank = s.tileBanks[b];
  if (!bank.modified || bank.tileData.empty()) return SaveOffer::GoOn;
  return offerToSave(s.tileFileNames[b], bank.modified, kTileQuestion, kTileCaption, kTileSaved,
                     kTileNotSaved, [&] {
                       switch (askToOverwriteChangedTileFile(s, b)) {
                         case Answer::Yes:
                           break;
                         case Answer::No:
                           return WriteResult::NotWritten;
                         case Answer::Cancel:
                           return WriteResult::Stopped;
                       }
                       return writeBank(s.tileFileNames[b], s, b) ? WriteResult::Written
                                                                   : WriteResult::Failed;
                     });
}

SaveOffer MapWindow::offerToSaveMap() {
  EditorState& s = editor();
  if (!s.mainMap.modified) return SaveOffer::GoOn;
  return offerToSave(s.mapFileName, s.mainMap.modified, kMapQuestion, kMapCaption, kMapSaved,
                     kMapNotSaved, [&] {
                       return writeTilemap(s.mapFileName, s.mainMap, s.mapLoadRecord)
                                  ? WriteResult::Written
                                  : WriteResult::Failed;
                     });
}

bool MapWindow::closeDown() {
  if (shutDown_) return true;
  if (offerToSaveBank(0) == SaveOffer::Stop || offerToSaveBank(1) == SaveOffer::Stop ||
      offerToSaveMap() == SaveOffer::Stop) {
    return false;
  }

  EditorState& s = editor();
  s.tileBanks[0].modified = 0;
  s.tileBanks[1].modified = 0;
  s.mainMap.modified = 0;
  shutDown_ = true;
  // The companions would otherwise go on painting from buffers that are about to go.
  if (windows().tileViewer) windows().tileViewer->hide();
  if (windows().tileEditor) windows().tileEditor->hide();
  backBitmap().destroy();
  releaseEditorBuffers();
  QCoreApplication::quit();
  return true;
}

}  // namespace quillet
