#pragma once
// The pictures that the PNG export writes, assembled without Qt: the map area in true colour
// and the tile sheet as colour indices.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Types.h"

namespace quillet {

struct EditorState;

// RGB565 to 8 bits a channel by bit replication, so 0xFFFF gives 255, 255, 255.
struct Rgb888 {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb888&) const = default;
};
constexpr Rgb888 expandRgb565(Color16 c) {
  const unsigned r5 = (c >> 11) & 0x1F, g6 = (c >> 5) & 0x3F, b5 = c & 0x1F;
  return {static_cast<std::uint8_t>((r5 << 3) | (r5 >> 2)),
          static_cast<std::uint8_t>((g6 << 2) | (g6 >> 4)),
          static_cast<std::uint8_t>((b5 << 3) | (b5 >> 2))};
}

// The top-left width x height pixels of a picture whose rows are `stride` apart, as rows of
// 3 bytes (red, green, blue) per pixel.
std::vector<std::uint8_t> rgbArea(const Color16* picture, int stride, int width, int height);

// Every tile of a bank as colour indices, 16 tiles to a row of 8-pixel-high tile rows:
// ceil(tiles / 16) rows, where tiles counts a partial last tile as the codec does. Cells past
// the last tile hold index 0.
struct IndexedSheet {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  // row-major, width per row
};
// `tileData` of `dataSize` bytes holds the bank's `bankBytes`; only whole tiles inside
// dataSize are read.
IndexedSheet sheetIndices(const std::uint8_t* tileData, std::size_t dataSize,
                          std::int32_t bankBytes, TileFormat format);

// The sheet of bank b of the state: its tileData, bankBytes and format.
IndexedSheet bankSheet(const EditorState& state, int b);

}  // namespace quillet
