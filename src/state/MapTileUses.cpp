#include "state/MapTileUses.h"

#include <algorithm>

#include "engine/TileUsage.h"
#include "state/BankCoding.h"
#include "state/MapViewRendering.h"

namespace quillet {

void countMapTileUses(const EditorState& state, std::vector<std::uint32_t>& counts) {
  counts.clear();
  if (state.curBank < 0 || state.curBank > 1 || !state.bankLoaded(state.curBank)) return;
  const TileMap& map = state.mainMap;
  // The cells the view draws: the map's rows of cols entries, as far as its buffer goes.
  const std::size_t cells =
      std::min(map.entries.size(), static_cast<std::size_t>(map.cols) * map.rows);
  if (state.nametableMap()) {
    // renderNesMapCells: tile t % tiles of the bank's tiles, every cell.
    const std::int32_t tiles = bankTileCount(state, state.curBank);
    if (tiles <= 0) return;
    counts.resize(static_cast<std::size_t>(tiles));
    countTileUses(map.entries.data(), cells, tiles, counts.data());
    return;
  }
  const TileSource source = tileSourceOf(state);
  const std::int32_t tiles = std::max(source.pixelCount / 64, 0);
  if (tiles == 0 || source.format >= kTileFormatCount) return;
  counts.resize(static_cast<std::size_t>(tiles));
  countTileUses(map.entries.data(), cells, source, tiles, counts.data());
}

}  // namespace quillet
