#pragma once
// Changes of the Tile Editor's tile that keep each pixel's colour index with its colour.
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/EditTile.h"
#include "core/Types.h"
#include "tileeditor/DrawingTools.h"

namespace quillet {

// The tile with `move` (a flip or rotation of 64 pixels in place) made on its colours and on
// its indices alike, so that every index stays with its pixel.
template <class Move>
EditTile movedTile(EditTile tile, Move move) {
  move(tile.pixels.data());
  std::array<Color16, 64> indices;
  std::copy(tile.indices.begin(), tile.indices.end(), indices.begin());
  move(indices.data());
  std::transform(indices.begin(), indices.end(), tile.indices.begin(),
                 [](Color16 i) { return static_cast<std::uint8_t>(i); });
  return tile;
}

// The tile shifted one pixel left (or right), as shiftTileLeft and shiftTileRight move it; the
// column shifted in is colour 0 with the index findColour gives it in `palette`.
EditTile shiftedTile(const EditTile& tile, bool left, const Color16* palette);

// The tile with `tool` drawn from `from` to `to` in `colour`; every pixel the tool draws gets
// `index` (for a fill: every pixel whose colour it changes).
EditTile drawnTile(const EditTile& base, DrawingTool tool, PixelPos from, PixelPos to,
                   Color16 colour, std::uint8_t index);

// The index a pixel painted with a drawing colour gets: that of the picker entry the colour was
// chosen from while the entry still holds it, else the colour's first index in `palette`.
std::uint8_t paintIndex(const Color16* palette, Color16 colour, int entry);

}  // namespace quillet
