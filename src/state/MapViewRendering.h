#pragma once
// The renderer on the editor's map: mainMap drawn into mapBuffer from mapScroll with the bank in
// use, its format, activePalette and the drawing settings gathered from the state.
#include "core/EditorState.h"
#include "engine/RecolourCache.h"
#include "engine/Renderer.h"

namespace quillet {

// The bank in use of the state as a tile source; recoloured tiles are kept in `cache` between
// renders when one is given (its owner renders the same map again and again).
TileSource tileSourceOf(const EditorState& state, RecolourCache* cache = nullptr);

// Re-renders the cells of `cells` (map cells) of the state's mainMap into its mapBuffer, as the
// map view from mapScroll shows them. These draw the map as a tilemap of any shape; the kind of
// the document's map picks its renderer (document/MapKindRules.h).
void renderMapCells(EditorState& state, RecolourCache& cache, CellRect cells);

// Renders the state's map view: mainMap from mapScroll into mapBuffer, with the bank in use;
// view cells past the map's edges keep what the buffer holds.
void renderMapView(EditorState& state, RecolourCache& cache);
// renderMapView after mapScroll moved from `from`, with mapBuffer showing the view from there:
// the cells both views show are moved along and only the uncovered ones drawn.
void renderScrolledMapView(EditorState& state, RecolourCache& cache, CellPos from);

}  // namespace quillet
