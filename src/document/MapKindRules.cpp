/*
 * Gives the defaults for what a kind of map need not decide itself, handing each question or
 * drawing job to a shared function; a kind overrides those where it differs.
 */
#include "document/MapKindRules.h"

#include "core/MapLimits.h"
#include "state/MapTileUses.h"
#include "state/MapViewRendering.h"

namespace quillet {

bool MapKindRules::withinSizeLimits(const TileMap& map) const {
  return mapSizeFits(map.cols, map.rows);
}

void MapKindRules::countTileUses(const EditorState& state,
                                 std::vector<std::uint32_t>& counts) const {
  countMapTileUses(state, counts);
}

void MapKindRules::renderCells(EditorState& state, RecolourCache& cache, CellRect cells) const {
  renderMapCells(state, cache, cells);
}

void MapKindRules::renderView(EditorState& state, RecolourCache& cache) const {
  renderMapView(state, cache);
}

// state.mapScroll must already hold the new position when this is called; `from` is the old one.
void MapKindRules::renderScrolled(EditorState& state, RecolourCache& cache, CellPos from) const {
  renderScrolledMapView(state, cache, from);
}

}  // namespace quillet
