#pragma once
// The Tile Editor's shape tools on one 8 x 8 tile of 64 values, row-major: a 4-connected flood,
// a line and a rectangle outline. Points outside the tile are clipped; a fill that starts outside
// changes nothing. The values are whatever the tile holds (colours now, colour indices later):
// a flood spreads over the neighbours equal to the start's value.
#include <cstdint>

#include "core/Types.h"

namespace quillet {

// Every pixel 4-connected to (x, y) through pixels of its value becomes `value`.
void floodFillTile(Color16* tile, int x, int y, Color16 value);
// The pixels of the line from (x0, y0) to (x1, y1), both ends included, become `value`.
void drawTileLine(Color16* tile, int x0, int y0, int x1, int y1, Color16 value);
// The outline of the rectangle with corners (x0, y0) and (x1, y1), in any order, becomes `value`.
void drawTileRectangle(Color16* tile, int x0, int y0, int x1, int y1, Color16 value);

}  // namespace quillet
