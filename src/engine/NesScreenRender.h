#pragma once
// NES screens drawn from the colour indices of their tiles: each pixel of a cell with palette p
// and index i is colour 4p + i of the 16 background colours (NesPalette.h gives them, entry 0
// of every subpalette the shared one). The colour comes from the index the tile's bytes hold,
// never from a colour found again in a palette, so a subpalette that repeats a colour (as
// unused ones do, all the shared colour) draws every tile as the console does.
#include <cstdint>

#include "core/Types.h"
#include "engine/Renderer.h"

namespace quillet {

// Where the tiles come from: `tiles` tiles of 64 colour indices (0-3) each, as decodeTileIndices
// gives them for NES 2-bitplane bytes (one 4096-byte pattern table is 256 tiles, both 512).
struct NesTileIndices {
  const std::uint8_t* indices = nullptr;
  std::int32_t tiles = 0;  // 0 draws nothing
};

// Draws the cells of `cells` (a row-major grid of `cols` x `rows` map entries) that lie inside the
// grid, cell (c, r) at pixel (8 (c - origin.col), 8 (r - origin.row)) of `buffer`, as far as the
// buffer's `stride` and `bufferRows` pixel rows go. Tile number t of an entry draws tile
// t mod tiles (a bank of one pattern table draws the tiles of $1000 from its own), its palette
// number's low 2 bits pick the subpalette; flips are not drawn (NES backgrounds have none).
// Every other pixel of the buffer stays as it is.
void renderNesCells(Color16* buffer, std::int32_t stride, std::int32_t bufferRows,
                    const MapEntry* cells, std::int32_t cols, std::int32_t rows,
                    const NesTileIndices& tiles, const Color16* colours16, CellRect rect,
                    CellPos origin);

// One whole nametable screen, 256 x 240 pixels (stride 256), from its 32 x 30 cells and the NES
// 2-bitplane bytes of the bank (`chrBytes` of them; whole tiles only are drawn from).
void renderNesScreen(Color16* buffer256x240, const MapEntry* cells32x30, const std::uint8_t* chr,
                     std::int32_t chrBytes, const Color16* colours16);

}  // namespace quillet
