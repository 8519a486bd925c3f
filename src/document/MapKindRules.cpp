#include "document/MapKindRules.h"

#include "state/MapViewRendering.h"

namespace quillet {

void MapKindRules::renderCells(EditorState& state, RecolourCache& cache, CellRect cells) const {
  renderMapCells(state, cache, cells);
}

void MapKindRules::renderView(EditorState& state, RecolourCache& cache) const {
  renderMapView(state, cache);
}

void MapKindRules::renderScrolled(EditorState& state, RecolourCache& cache, CellPos from) const {
  renderScrolledMapView(state, cache, from);
}

}  // namespace quillet
