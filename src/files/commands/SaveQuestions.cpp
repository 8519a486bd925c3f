/*
 * Finds out whether a bank or the map has unsaved edits, and puts the question that can save them.
 * The tests and the questions are separate calls: asking does not check for edits first, so that
 * is up to the caller.
 */
#include "files/commands/SaveQuestions.h"

#include "core/EditorState.h"
#include "files/TileFile.h"
#include "files/TilemapFile.h"
#include "files/commands/CommandSupport.h"

namespace quillet {

bool bankHasUnsavedEdits(int b) {
  const EditorState& s = editor();
  // The flag alone is not enough: a bank that is not loaded counts as having nothing to save.
  return s.tileBanks[b].modified && s.bankLoaded(b);
}

bool mapHasUnsavedEdits() {
  return editor().mainMap.modified != 0;
}

Answer askToSaveBank(int b) {
  EditorState& s = editor();
  const QString path = toDialogPath(s.tileFileNames[b]);
  const Answer a = platform().question(
      QString("TILE file '%1' not saved.\nSave this file?").arg(path), "Save TILE File...");
  // No and Cancel go back as they are, with nothing written, so the caller can tell them apart.
  if (a != Answer::Yes) return a;
  if (writeBank(s.tileFileNames[b], s, b)) {
    platform().notice(QString("Success: TILE data successfully saved to '%1'.").arg(path));
  } else {
    platform().notice(QString("Error: Could not save TILE data to '%1'.").arg(path));
  }
  return a;
}

Answer askToSaveMap() {
  EditorState& s = editor();
  const QString path = toDialogPath(s.mapFileName);
  const Answer a = platform().question(
      QString("MAP file '%1' not saved.\nSave this file?").arg(path), "Save MAP File...");
  if (a != Answer::Yes) return a;
  if (writeTilemap(s.mapFileName, s.mainMap)) {
    platform().notice(QString("Success: MAP data successfully saved to '%1'.").arg(path));
  } else {
    platform().notice(QString("Error: Could not save MAP data to '%1'.").arg(path));
  }
  // Still Yes after a failed write: the result is the user's choice, not the outcome of the save.
  return a;
}

}  // namespace quillet
