#include "state/MapTileUses.h"

#include <algorithm>

#include "engine/TileUsage.h"
#include "state/BankCoding.h"
#include "state/MapViewRendering.h"

namespace quillet {
namespace {

// The cells the view draws: the map's rows of cols entries, as far as its buffer goes. Clears
// `counts`; false where the bank in use is not loaded.
bool startCount(const EditorState& state, std::vector<std::uint32_t>& counts, std::size_t& cells) {
  counts.clear();
  if (state.curBank < 0 || state.curBank > 1 || !state.bankLoaded(state.curBank)) return false;
  const TileMap& map = state.mainMap;
  cells = std::min(map.entries.size(), static_cast<std::size_t>(map.cols) * map.rows);
  return true;
}

}  // namespace

void countMapTileUses(const EditorState& state, std::vector<std::uint32_t>& counts) {
  std::size_t cells = 0;
  if (!startCount(state, counts, cells)) return;
  const TileSource source = tileSourceOf(state);
  const std::int32_t tiles = std::max(source.pixelCount / 64, 0);
  if (tiles == 0 || source.format >= kTileFormatCount) return;
  counts.resize(static_cast<std::size_t>(tiles));
  countTileUses(state.mainMap.entries.data(), cells, source, tiles, counts.data());
}

void countNesMapTileUses(const EditorState& state, std::vector<std::uint32_t>& counts) {
  std::size_t cells = 0;
  if (!startCount(state, counts, cells)) return;
  const std::int32_t tiles = bankTileCount(state, state.curBank);
  if (tiles <= 0) return;
  counts.resize(static_cast<std::size_t>(tiles));
  countTileUses(state.mainMap.entries.data(), cells, tiles, counts.data());
}

}  // namespace quillet
