#pragma once
// The grid type the editor's maps and bank sheets share, apart from the state that holds them,
// so that the renderer can draw one without seeing the state.
#include <cstdint>
#include <vector>

#include "core/Types.h"

namespace quillet {

// A bank's sheet: 16 tiles to a row, 16 rows of it shown at a time.
constexpr int kSheetCols = 16;
constexpr int kSheetRowsShown = 16;

// A grid of map entries and the tile data it draws from: the edited map or a bank's sheet.
// An empty vector stands for a buffer that is not allocated.
struct TileMap {
  std::vector<MapEntry> entries;       // row-major, stride cols
  std::vector<std::uint8_t> tileData;  // banks only: the raw tile bytes, zero after the file's
  std::uint16_t rows = 0;
  std::uint16_t cols = 0;
  std::uint8_t format = NesOneBitplane;
  std::uint8_t modified = 0;

  MapEntry& cell(int c, int r) { return entries[static_cast<std::size_t>(r) * cols + c]; }
};

}  // namespace quillet
