#pragma once
// A picture laid out like the exported tile sheet (cells of 8 x 8 pixels, left to right, top to
// bottom) read back into tiles of colour indices.
#include <cstdint>
#include <span>
#include <vector>

#include "core/Types.h"

namespace quillet {

enum class SheetRefusal {
  None,
  EmptyPicture,        // width or height 0, or the pixels not width * height
  SizeNotMultipleOf8,  // width or height
  IndexTooLarge,       // pixel: the first, row by row; index: its index; limit: colours allowed
  ColourNotInPalette,  // pixel: the first, row by row; colour: its colour
};

struct SheetError {
  SheetRefusal kind = SheetRefusal::None;
  PixelPos pixel;
  int index = 0;
  int limit = 0;
  Color16 colour = 0;
};

struct SheetTiles {
  SheetError error;  // kind None on success
  // 64 colour indices per cell, row-major within the cell; cells in reading order.
  std::vector<std::uint8_t> tiles;
  bool ok() const { return error.kind == SheetRefusal::None; }
  int tileCount() const { return static_cast<int>(tiles.size() / 64); }
};

// The colour indices a format's tiles hold: 2, 4, 16 or 256.
int indexLimit(TileFormat format);

// The cells of a width x height picture of colour indices (row-major), refused when an index
// does not fit `format`.
SheetTiles sheetTilesFromIndices(int width, int height, std::span<const std::uint8_t> indices,
                                 TileFormat format);

// The same from a true-colour picture already reduced to Color16: each pixel becomes the lowest
// index of `palette` (256 entries) that holds its colour, refused when none does or when that
// index does not fit `format`.
SheetTiles sheetTilesFromColours(int width, int height, std::span<const Color16> pixels,
                                 const Color16* palette, TileFormat format);

}  // namespace quillet
