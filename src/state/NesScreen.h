#pragma once
// What the document keeps while its map is an NES nametable (EditorState::mapKind), and the NES
// palette it shows: the record a nametable save needs, the palette bytes and the master palette
// they are drawn with; and the edits of a nametable map.
#include <string>

#include "formats/NesMasterPalette.h"
#include "formats/NesNametable.h"
#include "formats/NesPalette.h"

namespace quillet {

struct NesScreen {
  NametableRecord record;  // of the nametable file opened last
  // The NES palette loaded last (its colours sit at entries 0-15 of the loaded palette).
  bool paletteLoaded = false;
  NesPalette palette;
  std::string paletteFileName;
  MasterPalette master = defaultMasterPalette();
};

}  // namespace quillet

#include <cstdint>
#include <vector>

#include "core/TileMap.h"

namespace quillet {

// One entry a place writes: at (col, row) of the map.
struct CellWrite {
  int col = 0;
  int row = 0;
  MapEntry value = 0;
};

// What a place of `places` (in their order; a later write of a cell wins) writes on a nametable
// map: each value as a nametable entry (its tile's low 8 bits in pattern table `table`, its
// palette's low 2 bits, no flips) and its palette on the other cells of its 2 x 2-tile area, as
// the console's attribute table holds one palette per area. Cells outside the map are skipped.
std::vector<CellWrite> nametablePlaceWrites(const TileMap& map, PatternTable table,
                                            const std::vector<CellWrite>& places);

// The attribute byte that holds the palette of `cell` (inside the map), as a save packs it.
std::uint8_t attributeByteOf(const TileMap& map, const NametableRecord& record, CellPos cell);

// The status line's text for a cell of a nametable map: its column and row, tile byte and
// pattern table, palette, 16 x 16 area and attribute byte, as
// "12,5 tile $C7 @$1000 pal 1 area 6,2 attr 22=$D4".
std::string nametableCellStatusText(const TileMap& map, const NametableRecord& record,
                                    CellPos cell);

}  // namespace quillet
