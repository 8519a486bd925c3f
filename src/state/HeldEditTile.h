#pragma once
// The Tile Editor's tile beside the bank tile it stands for: tile curTile of the bank in use,
// which a pick put into it and a right click in the Tile Viewer writes it back to.
#include "core/EditTile.h"
#include "core/EditorState.h"

namespace quillet {

// Tile curTile of the bank in use as a pick of the current value shows it: its colour indices
// as its bytes hold them, its colours those of curAttr's palette number while palette support
// is on (a pick in the Tile Viewer leaves curAttr 0). False when the bank in use is not loaded
// or holds no such tile.
bool bankTileAsEditTile(const EditorState& s, EditTile& out);

// The Tile Editor's tile holds pixels that tile curTile of the bank in use does not: a write-back
// there would change its bytes. Indices are compared as far as the bank's format stores them.
// False while there is no such bank tile.
bool editTileHasUnwrittenPixels(const EditorState& s);

}  // namespace quillet
