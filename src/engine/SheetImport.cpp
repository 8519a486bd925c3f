/*
 * Turns a row-major picture into 8 x 8 tiles of colour indices, or reports the first reason it
 * cannot. Both entry points check the size before anything else, because the later steps divide by
 * the width and read whole cells. A colour picture is mapped to palette indices and then handed to
 * the index path, which tests the indices against the format and reorders them cell by cell.
 * Errors travel as plain values, and a refused result carries no tiles.
 */
#include "engine/SheetImport.h"

#include <array>

namespace quillet {
namespace {

SheetError refused(SheetRefusal kind, PixelPos pixel = {}) {
  SheetError e;
  e.kind = kind;
  e.pixel = pixel;
  return e;
}

SheetError checkSize(int width, int height, std::size_t pixelCount) {
  // The signs are tested first so that the casts never see a negative number, and the product is
  // formed in size_t so that large sides do not overflow int.
  if (width <= 0 || height <= 0 ||
      pixelCount != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return refused(SheetRefusal::EmptyPicture);
  }
  if (width % 8 != 0 || height % 8 != 0) return refused(SheetRefusal::SizeNotMultipleOf8);
  return {};
}

// Cells in reading order from a row-major picture of checked size.
std::vector<std::uint8_t> cellsOf(int width, int height, const std::uint8_t* indices) {
  const int cols = width / 8, rows = height / 8;
  std::vector<std::uint8_t> tiles(static_cast<std::size_t>(width) * height);
  std::uint8_t* out = tiles.data();
  for (int cy = 0; cy < rows; ++cy) {
    for (int cx = 0; cx < cols; ++cx) {
      for (int y = 0; y < 8; ++y) {
        // With width 16, row 2 of cell (1, 1) starts at (8 + 2) * 16 + 8 = 168.
        const std::uint8_t* row = indices + static_cast<std::size_t>(cy * 8 + y) * width + cx * 8;
        for (int x = 0; x < 8; ++x) *out++ = row[x];
      }
    }
  }
  return tiles;
}

SheetTiles refusal(const SheetError& error) {
  SheetTiles result;
  result.error = error;
  return result;
}

// The first index, row by row, that the format cannot hold.
SheetError checkIndices(int width, std::span<const std::uint8_t> indices, TileFormat format) {
  const int limit = indexLimit(format);
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= limit) {
      const PixelPos at{static_cast<std::int32_t>(i % width), static_cast<std::int32_t>(i / width)};
      SheetError e = refused(SheetRefusal::IndexTooLarge, at);
      e.index = indices[i];
      e.limit = limit;
      return e;
    }
  }
  return {};
}

}  // namespace

int indexLimit(TileFormat format) {
  // 4 bits give 16, so 15 is the largest index that passes checkIndices.
  return 1 << tileFormat(format).bitsPerPixel;
}

SheetTiles sheetTilesFromIndices(int width, int height, std::span<const std::uint8_t> indices,
                                 TileFormat format) {
  if (SheetError e = checkSize(width, height, indices.size()); e.kind != SheetRefusal::None) {
    return refusal(e);
  }
  if (SheetError e = checkIndices(width, indices, format); e.kind != SheetRefusal::None) {
    return refusal(e);
  }
  SheetTiles result;
  result.tiles = cellsOf(width, height, indices.data());
  return result;
}

SheetTiles sheetTilesFromColours(int width, int height, std::span<const Color16> pixels,
                                 const Color16* palette, TileFormat format) {
  if (SheetError e = checkSize(width, height, pixels.size()); e.kind != SheetRefusal::None) {
    return refusal(e);
  }
  // The lowest index of each colour; 256 for colours the palette does not hold.
  std::vector<std::uint16_t> indexOf(65536, 256);
  // Counting down lets the lower index overwrite the higher: a colour held at both 3 and 9 ends up
  // as 3.
  for (int i = 255; i >= 0; --i) indexOf[palette[i]] = static_cast<std::uint16_t>(i);
  std::vector<std::uint8_t> indices(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint16_t index = indexOf[pixels[i]];
    if (index > 255) {
      SheetError e =
          refused(SheetRefusal::ColourNotInPalette,
                  {static_cast<std::int32_t>(i % width), static_cast<std::int32_t>(i / width)});
      e.colour = pixels[i];
      return refusal(e);
    }
    indices[i] = static_cast<std::uint8_t>(index);
  }
  // The format is tested only now, so a missing colour anywhere is reported before an index that
  // is too large.
  return sheetTilesFromIndices(width, height, indices, format);
}

}  // namespace quillet
