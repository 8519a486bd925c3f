#pragma once
// How many cells of the map draw each tile of the bank in use, by the rules the map view draws
// them by: a tilemap's with the tile base and the cells of its layout, or a nametable's. The map's
// kind (document/MapKindRules.h) says which.
#include <cstdint>
#include <vector>

#include "core/EditorState.h"

namespace quillet {

// counts[t] for every tile t the map view can draw from the bank in use; empty when that bank
// is not loaded. One pass over the map's cells.
void countMapTileUses(const EditorState& state, std::vector<std::uint32_t>& counts);
// The same for a map whose every cell draws tile t % tiles of the bank (renderNesMapCells).
void countNesMapTileUses(const EditorState& state, std::vector<std::uint32_t>& counts);

}  // namespace quillet
