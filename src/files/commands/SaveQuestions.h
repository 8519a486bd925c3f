#pragma once
// The question asked before unsaved work is replaced or left behind, and the save it leads to.
// Opening a tilemap or a tile file asks it before the old map or bank is replaced; the shutdown
// asks the same question with the same notices.
#include "platform/Platform.h"

namespace quillet {

// Bank b has tile data and edits that were not saved.
bool bankHasUnsavedEdits(int b);
// The map has edits that were not saved.
bool mapHasUnsavedEdits();

// "TILE file '<path>' not saved.\nSave this file?" (caption "Save TILE File..."). On Yes the
// bank's first bankBytes bytes are written to its file with a success or error notice. The
// answer is returned; the modified flag is left to the caller.
Answer askToSaveBank(int b);

// "MAP file '<path>' not saved.\nSave this file?" (caption "Save MAP File..."). On Yes the map
// is written to mapFileName with a success or error notice. The answer is returned; the
// modified flag is left to the caller.
Answer askToSaveMap();

}  // namespace quillet
