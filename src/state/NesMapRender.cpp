/*
 * Draws a nametable map by checking the buffers, bank, palette and entries and then calling
 * renderNesCells; if a check fails, mapBuffer keeps what it showed. The whole view is the same
 * call over a rectangle that starts at mapScroll.
 */
#include "state/NesMapRender.h"

#include "engine/NesScreenRender.h"
#include "state/BankCoding.h"

namespace quillet {

void renderNesMapCells(EditorState& s, CellRect cells) {
  if (s.mapBuffer.size() < static_cast<std::size_t>(kMapBufferPixels)) return;
  if (s.curBank < 0 || s.curBank > 1 || s.activePalette == nullptr) return;
  // The bank's own colour indices, decoded with its pixels; the renderer keeps their low 2 bits.
  const Bank& bank = s.banks[s.curBank];
  const std::int32_t count = bankTileCount(s, s.curBank);
  // A tile takes 64 indices, so 512 tiles need 32768; a shorter buffer would be read past its end.
  if (count <= 0 || bank.indices.size() < static_cast<std::size_t>(count) * 64) return;
  const NesTileIndices tiles{bank.indices.data(), count};
  const TileMap& map = s.mainMap;
  if (map.entries.size() < static_cast<std::size_t>(map.cols) * map.rows) return;
  renderNesCells(s.mapBuffer.data(), kMapBufferWidth, kMapBufferHeight, map.entries.data(),
                 map.cols, map.rows, tiles, s.activePalette, cells, s.mapScroll);
}

void renderNesMapView(EditorState& s) {
  renderNesMapCells(s, {s.mapScroll.col, s.mapScroll.row, kMapMaxCols, kMapMaxRows});
}

}  // namespace quillet
