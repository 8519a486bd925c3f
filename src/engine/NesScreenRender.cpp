/*
 * Draws NES map cells by clipping the requested rectangle once, then copying each visible cell's
 * pixels through its subpalette. renderNesScreen decodes the whole bank to indices first and hands
 * them to renderNesCells, which also does the null checks on the buffer, cells and colours.
 */
#include "engine/NesScreenRender.h"

#include <algorithm>
#include <vector>

#include "engine/TileCodec.h"

namespace quillet {

void renderNesCells(Color16* buffer, std::int32_t stride, std::int32_t bufferRows,
                    const MapEntry* cells, std::int32_t cols, std::int32_t rows,
                    const NesTileIndices& tiles, const Color16* colours16, CellRect rect,
                    CellPos origin) {
  if (buffer == nullptr || cells == nullptr || colours16 == nullptr || tiles.indices == nullptr ||
      tiles.tiles <= 0 || stride <= 0 || bufferRows <= 0) {
    return;
  }
  // Whole cells only: a stride of 20 leaves room for two columns. The 64-bit type keeps the sums
  // below from overflowing.
  const std::int64_t viewCols = stride / 8, viewRows = bufferRows / 8;
  const std::int64_t c0 = std::max<std::int64_t>({rect.col, 0, origin.col});
  const std::int64_t r0 = std::max<std::int64_t>({rect.row, 0, origin.row});
  const std::int64_t c1 =
      std::min<std::int64_t>({std::int64_t{rect.col} + rect.cols, cols, origin.col + viewCols});
  const std::int64_t r1 =
      std::min<std::int64_t>({std::int64_t{rect.row} + rect.rows, rows, origin.row + viewRows});
  for (std::int64_t r = r0; r < r1; ++r) {
    for (std::int64_t c = c0; c < c1; ++c) {
      const MapEntry e = cells[r * cols + c];
      // With 256 tiles, number 300 wraps to tile 44, whose indices start at 2816.
      const std::uint8_t* tile = tiles.indices + std::int64_t{(e & kTileMask) % tiles.tiles} * 64;
      // The shift is done before the & 3, so palette number 6 becomes 2 and starts at
      // colours16[8].
      const Color16* sub = colours16 + 4 * ((e & kPaletteMask) >> kPaletteShift & 3);
      Color16* out = buffer + (r - origin.row) * 8 * stride + (c - origin.col) * 8;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) out[y * stride + x] = sub[tile[8 * y + x] & 3];
      }
    }
  }
}

void renderNesScreen(Color16* buffer256x240, const MapEntry* cells32x30, const std::uint8_t* chr,
                     std::int32_t chrBytes, const Color16* colours16) {
  // Less than one 16-byte tile draws nothing; 100 bytes give six tiles and the last four bytes are
  // ignored.
  if (chr == nullptr || chrBytes < 16) return;
  const std::int32_t tiles = chrBytes / 16;
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(tiles) * 64);
  decodeTileIndices(chr, tiles * 16, NesTwoBitplane, indices.data());
  renderNesCells(buffer256x240, 256, 240, cells32x30, 32, 30, {indices.data(), tiles}, colours16,
                 {0, 0, 32, 30}, {0, 0});
}

}  // namespace quillet
