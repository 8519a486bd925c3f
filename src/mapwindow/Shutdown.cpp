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

// Asks about one modified file and saves it on Yes. `write` returns whether the file was
// written; a written file is no longer modified, one that failed keeps its flag.
template <class Write>
SaveOffer offerToSave(const std::string& path, std::uint8_t& modified, const QString& question,
                      const QString& caption, const QString& saved, const QString& notSaved,
                      Write write) {
  const QString shownPath = QString::fromStdString(path);
  switch (platform().question(question.arg(shownPath), caption)) {
    case Answer::Yes:
      if (!write()) {
        platform().notice(notSaved.arg(shownPath));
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
  if (s.tileFileNames[b].empty()) return offerToSaveUnnamedBank(b);
  return offerToSave(s.tileFileNames[b], bank.modified, kTileQuestion, kTileCaption, kTileSaved,
                     kTileNotSaved, [&] { return writeBank(s.tileFileNames[b], s, b); });
}

SaveOffer MapWindow::offerToSaveUnnamedBank(int b) {
  // Tiles that came without a file: the question names the bank, a Yes asks for the file, and
  // a cancelled dialog counts as Cancel.
  const QString bankName = QStringLiteral("Tile File #%1").arg(b + 1);
  switch (platform().question(kTileQuestion.arg(bankName), kTileCaption)) {
    case Answer::Yes:
      break;
    case Answer::No:
      return SaveOffer::GoOn;
    case Answer::Cancel:
      return SaveOffer::Stop;
  }
  const std::optional<QString> chosen = chooseTileFileToSave();
  if (!chosen) return SaveOffer::Stop;
  if (!writeTileDataTo(b, *chosen)) {
    platform().notice(kTileNotSaved.arg(*chosen));
    return SaveOffer::Stop;
  }
  platform().notice(kTileSaved.arg(*chosen));
  return SaveOffer::Saved;
}

SaveOffer MapWindow::offerToSaveMap() {
  EditorState& s = editor();
  if (!s.mainMap.modified) return SaveOffer::GoOn;
  return offerToSave(s.mapFileName, s.mainMap.modified, kMapQuestion, kMapCaption, kMapSaved,
                     kMapNotSaved, [&] { return writeTilemap(s.mapFileName, s.mainMap); });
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
