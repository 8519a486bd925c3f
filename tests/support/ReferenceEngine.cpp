/*
 * Decodes, encodes and draws tiles by plain loops over pixels, planes and map cells. Decoding
 * turns each tile's bytes into a run of 64 colours, and encoding looks each colour up in the
 * palette to get the bytes back; both find planar bytes through the same offset helper. The map
 * view and the map mode of the full render share one routine per cell, while the other mode copies
 * tiles without recolouring or flipping.
 */
#include "support/ReferenceEngine.h"

#include <algorithm>

#include "core/TileMap.h"
#include "engine/ColourLookup.h"
#include "engine/PixelOps.h"
#include "engine/TileCodec.h"

namespace quillet {
namespace {

// Byte offset, within a tile, of row y of plane p.
int planeByte(TileFormat format, int p, int y) {
  // Row 5 of plane 3 is at 16 + 1 + 10 = 27 in the SNES layout; row 5 of plane 1 is at 8 + 5 = 13
  // in the NES one.
  switch (format) {
    case NesOneBitplane:
    case NesTwoBitplane:
      return 8 * p + y;
    default: {
      // SNES: planes 2k and 2k + 1 of a row are adjacent bytes; each pair of planes takes 16.
      return 16 * (p / 2) + (p % 2) + 2 * y;
    }
  }
}

}  // namespace

std::int32_t decodeTilesReference(const std::uint8_t* tileData, std::int32_t bankBytes,
                                  TileFormat format, const Color16* palette, Color16* pixels) {
  std::int32_t k = 0;
  for (std::int32_t n = 0; n < bankBytes; n += tileFormat(format).bytesPerTile, k += 64) {
    // Mode 7 holds a whole index in each byte, eight to a row, so no planes are gathered.
    if (format == SnesMode7) {
      for (int y = 0; y < 8; ++y)
        copy16(pixels + k + 8 * y, tileData + n + 8 * y, 8, CopyIndexed, palette);
      continue;
    }
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        int index = 0;
        for (int p = 0; p < tileFormat(format).bitsPerPixel; ++p) {
          // Bit 7 is the leftmost pixel, and plane p supplies bit p of the index: bits set in
          // planes 0 and 2 alone give index 5.
          index |= ((tileData[n + planeByte(format, p, y)] >> (7 - x)) & 1) << p;
        }
        pixels[k + 8 * y + x] = palette[index];
      }
    }
  }
  return k;
}

void encodeTilesReference(const Color16* pixels, std::int32_t bankBytes, TileFormat format,
                          const Color16* palette, std::uint8_t* tileData) {
  std::int32_t k = 0;
  for (std::int32_t n = 0; n < bankBytes; n += tileFormat(format).bytesPerTile, k += 64) {
    for (int y = 0; y < 8; ++y) {
      std::uint8_t idx[8];
      // Only the colour is known here, so where the palette repeats a colour, the index written
      // may differ from the one decoded.
      for (int x = 0; x < 8; ++x) idx[x] = findColour(palette, pixels[k + 8 * y + x]);
      if (format == SnesMode7) {
        for (int x = 0; x < 8; ++x) tileData[n + 8 * y + x] = idx[x];
        continue;
      }
      for (int p = 0; p < tileFormat(format).bitsPerPixel; ++p) {
        tileData[n + planeByte(format, p, y)] = packPlane(idx, p);
      }
    }
  }
}

namespace {

// Map cell (c, r) drawn at buffer cell (x, y): the tile copied, recoloured, then flipped.
void drawMapCellReference(Color16* buffer, const TileMap& map, std::int32_t stride,
                          const TileSource& source, int c, int r, int x, int y) {
  Color16 cell[64];
  const MapEntry e = map.entries[r * map.cols + c];
  const int p = (e & kPaletteMask) >> kPaletteShift;
  const int t = e & kTileMask;
  // Tile numbers past the end wrap round: with 128 pixels, tile 3 starts at 192 % 128 = 64, which
  // is tile 1.
  const int first = (t * 64) % source.pixelCount;
  copy16(cell, source.pixels + first, 64, CopyPlain);
  std::uint8_t flags = 0;
  if (e & kYFlipBit) flags |= FlipY;
  if (e & kXFlipBit) flags |= FlipX;
  if (p != 0 && source.paletteSupport) {
    // The pixels' own indices where the source has them, else each colour's first index.
    std::uint8_t index[64];
    for (int i = 0; i < 64; ++i) {
      index[i] = source.indices != nullptr ? source.indices[first + i]
                                           : findColour(source.palette, cell[i]);
    }
    for (int i = 0; i < 64; ++i) {
      // With a step of 16, palette 2 and index 5 pick entry 37; the remainder keeps the entry
      // within 256 colours.
      cell[i] = source.palette[(p * tileFormat(source.format).paletteStep + index[i]) % 256];
    }
  }
  // Flipping comes last because source.indices is in the tile's unflipped order and must match the
  // cell while recolouring.
  flipRotate(cell, 8, 8, flags);
  blitBlock(buffer + 8 * y * stride + 8 * x, cell, 8, 8, stride);
}

}  // namespace

void renderMapViewReference(Color16* buffer, const TileMap& map, std::int32_t stride,
                            const TileSource& source, CellPos origin) {
  // With less than one whole tile there is nothing to draw, and a count of 0 would divide by zero
  // in the cell routine.
  if (source.pixels == nullptr || source.pixelCount < 64) return;
  for (int y = 0; y < kMapMaxRows; ++y) {
    for (int x = 0; x < kMapMaxCols && x < stride / 8; ++x) {
      const int c = origin.col + x, r = origin.row + y;
      // Cells outside the map are skipped, so the buffer keeps whatever it held there.
      if (c < 0 || r < 0 || c >= map.cols || r >= map.rows) continue;
      drawMapCellReference(buffer, map, stride, source, c, r, x, y);
    }
  }
}

void renderTileMapReference(Color16* buffer, const TileMap& map, std::int32_t stride,
                            RenderMode mode, const TileSource& source) {
  if (source.pixels == nullptr || source.pixelCount < 64) return;
  Color16 cell[64];
  if (mode == MapMode) {
    for (int r = 0; r < map.rows; ++r) {
      for (int c = 0; c < map.cols; ++c)
        drawMapCellReference(buffer, map, stride, source, c, r, c, r);
    }
    return;
  }
  const int shown = std::min<int>(map.rows, 16);
  for (int r = 0; r < shown && r + source.sheetScroll < map.rows; ++r) {
    for (int c = 0; c < map.cols; ++c) {
      const MapEntry e = map.entries[(r + source.sheetScroll) * 16 + c];
      // The entry wraps to the sheet's 16 tiles per row: with 32 rows, 515 % 512 shows tile 3.
      const int t = e % (map.rows * 16);
      copy16(cell, source.pixels + t * 64, 64, CopyPlain);
      blitBlock(buffer + 8 * r * stride + 8 * c, cell, 8, 8, stride);
    }
  }
}

}  // namespace quillet
