/*
 * Draws nametable cells into the state's map buffer. Each draw decodes the current bank afresh and
 * hands the indices to renderNesCells with the map, palette and scroll position; the full view is
 * the same draw over the largest rectangle of cells. A pixel buffer, palette or entry table that
 * is absent or too small leaves the picture untouched.
 */
#include "files/NesMapRender.h"

#include "engine/NesScreenRender.h"
#include "engine/TileCodec.h"
#include "files/EditorEngine.h"

namespace quillet {

std::vector<std::uint8_t> bankColourIndices(const EditorState& state, int b) {
  const std::int32_t tiles = bankTileCount(state, b);
  if (tiles <= 0) return {};
  const Bank& bank = state.banks[b];
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(tiles) * 64);
  // Whole tiles' worth of bytes only, which tileData holds.
  decodeTileIndices(bank.tileData.data(), tiles * bytesPerTile[bank.format],
                    static_cast<TileFormat>(bank.format), indices.data());
  // Indices of a format with more than four colours are folded into four: 13 becomes 1.
  for (std::uint8_t& i : indices) i &= 3;
  return indices;
}

void renderNesMapCells(EditorState& s, CellRect cells) {
  if (s.mapBuffer.size() < static_cast<std::size_t>(kMapBufferPixels)) return;
  if (s.curBank < 0 || s.curBank > 1 || s.activePalette == nullptr) return;
  const std::vector<std::uint8_t> indices = bankColourIndices(s, s.curBank);
  const NesTileIndices tiles{indices.data(), static_cast<std::int32_t>(indices.size() / 64)};
  const TileMap& map = s.mainMap;
  if (map.entries.size() < static_cast<std::size_t>(map.cols) * map.rows) return;
  renderNesCells(s.mapBuffer.data(), kMapBufferWidth, kMapBufferHeight, map.entries.data(),
                 map.cols, map.rows, tiles, s.activePalette, cells, s.mapScroll);
}

void renderNesMapView(EditorState& s) {
  renderNesMapCells(s, {s.mapScroll.col, s.mapScroll.row, kMapMaxCols, kMapMaxRows});
}

}  // namespace quillet
