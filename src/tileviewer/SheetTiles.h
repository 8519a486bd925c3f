#pragma once
// The tiles behind the Tile Viewer's cells, and the copies between a bank's decoded pixels,
// the block buffer and the Tile Editor's tile. Each copy takes the pixels' colour indices along
// with them. Every copy skips tiles the bank does not hold, so nothing is read or written
// outside the bank's pixels.
#include "core/EditorState.h"

namespace quillet {

// Bank tile number shown in sheet cell (c, r): (sheetScroll + r) * 16 + c.
int sheetTileAt(const EditorState& s, int c, int r);

// True when bank b's decoded pixels hold all 64 pixels of `tile`.
bool bankHoldsTile(const EditorState& s, int b, int tile);

// Copies the viewerBlock-sized block anchored at cell (c, r) from the bank in use into
// tileBlock, clipped at the sheet's right and bottom edges.
void copySheetBlock(EditorState& s, int c, int r);

// Writes tileBlock back into the bank in use with its top-left at cell (c, r), clipped the same
// way.
void pasteSheetBlock(EditorState& s, int c, int r);

// Re-encodes only the tiles that a write-back at cell (c, r) wrote: the anchor tile and, for a
// block, the block's tiles clipped like the paste. Each block row is one run of consecutive
// tile numbers. The rest of the bank keeps its bytes.
void encodeWrittenTiles(EditorState& s, int c, int r);

// Copies editPixels into tile `tile` of the bank in use; false when the bank does not hold it.
bool copyEditorToTile(EditorState& s, int tile);

// Tile `tile` of the bank in use, its pixels and their indices, into `out`; false (and `out`
// unchanged) when the bank does not hold it.
bool copyBankTile(const EditorState& s, int tile, EditTile& out);

}  // namespace quillet
