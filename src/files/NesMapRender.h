#pragma once
// The map view of a map that is an NES nametable: drawn through renderNesCells from the colour
// indices the bank's bytes hold and entries 0-15 of the palette in use, as the console shows it.
#include <cstdint>
#include <vector>

#include "core/EditorState.h"
#include "engine/Renderer.h"

namespace quillet {

// The colour indices (64 a tile, low 2 bits kept) of the tiles bank b's buffers both hold, from
// its bytes in its format. The one place that gets them, so that it can take the bank's own
// indices once it keeps them.
std::vector<std::uint8_t> bankColourIndices(const EditorState& state, int b);

// renderMapCells and renderMapView (files/EditorEngine.h) for a nametable map.
void renderNesMapCells(EditorState& state, CellRect cells);
void renderNesMapView(EditorState& state);

}  // namespace quillet
