#pragma once
// The use counts of the bank in use's tiles for the Tile Viewer: worked out in one pass over
// the map the first time they are read after a change, never per painted tile.
#include <cstdint>
#include <vector>

#include "core/EditorState.h"
#include "document/MapKindRules.h"

namespace quillet {

class TileUses {
 public:
  // The map, the bank in use or its number of tiles changed: the next read counts again.
  void invalidate() { stale_ = true; }
  // How many map cells draw `tile` of the bank in use, by the rules of the map's `kind`; 0 for a
  // tile the map view cannot draw.
  std::uint32_t of(const EditorState& s, const MapKindRules& kind, int tile);

 private:
  std::vector<std::uint32_t> counts_;
  bool stale_ = true;
};

}  // namespace quillet
