#pragma once
// The map view of a map that is an NES nametable: drawn through renderNesCells from the colour
// indices the bank's bytes hold and entries 0-15 of the palette in use, as the console shows it.
#include "core/EditorState.h"
#include "engine/Renderer.h"

namespace quillet {

// renderMapCells and renderMapView (state/MapViewRendering.h) for a nametable map.
void renderNesMapCells(EditorState& state, CellRect cells);
void renderNesMapView(EditorState& state);

}  // namespace quillet
