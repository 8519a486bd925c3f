#pragma once
// View > "Tile Viewer in the current palette": the sheet's tiles in the colours of the current
// Map Value's palette number, as the map draws a cell of that number (from entry 16 p on for
// SNES 4-bitplane, 4 p for 2-bitplane), so a palette loaded past its first entries shows.
#include "core/EditorState.h"

namespace quillet {

// The palette number the sheet is drawn in: curAttr's while the choice and palette support are
// on, 0 otherwise.
int sheetPaletteNumber(const EditorState& s);

// Draws the tiles of sheetBuffer again from their colour indices in palette number
// `paletteNumber`; the cells past the bank's tiles keep what they show. 0 changes nothing.
void colourSheet(EditorState& s, int paletteNumber);

}  // namespace quillet
