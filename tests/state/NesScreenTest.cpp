// A place on a nametable map: the palette of the whole 2 x 2-tile area, the tile byte of the
// pattern table in use; and the attribute byte the status line names.
#include "state/NesScreen.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

// Entry i holds i % 200, which fits in the tile byte, so each expected neighbour follows from its
// position: cell (2, 1) is entry 34 and holds 34.
TileMap nametableMap(int cols, int rows) {
  TileMap map;
  map.cols = static_cast<std::uint16_t>(cols);
  map.rows = static_cast<std::uint16_t>(rows);
  map.entries.assign(static_cast<std::size_t>(cols) * rows, 0);
  for (std::size_t i = 0; i < map.entries.size(); ++i)
    map.entries[i] = static_cast<MapEntry>(i % 200);
  return map;
}

// The palette number is not masked here, so pal(5) reaches the code under test with its third bit
// still set.
MapEntry pal(int p) {
  return static_cast<MapEntry>(p << kPaletteShift);
}

TEST(NametablePlace, WritesTheTileByteAndTheAreasPaletteOnly) {
  const TileMap map = nametableMap(32, 30);
  struct Case {
    const char* name;
    PatternTable table;
    std::vector<CellWrite> places;
    std::vector<CellWrite> writes;  // in map order
  };
  // In the first case the place at (3, 1) lies in the area of columns 2-3 and rows 0-1; 0x1FF
  // comes back as 0xFF and the flip bit is dropped. With the high table only the placed tile gains
  // 256 (7 becomes 263), while its neighbours keep their tiles.
  const Case cases[] = {
      {"one cell, its three neighbours take the palette",
       PatternTable::Low,
       {{3, 1, static_cast<MapEntry>(0x1FF | pal(2) | kXFlipBit)}},
       {{2, 0, static_cast<MapEntry>(2 | pal(2))},
        {3, 0, static_cast<MapEntry>(3 | pal(2))},
        {2, 1, static_cast<MapEntry>(34 | pal(2))},
        {3, 1, static_cast<MapEntry>(0xFF | pal(2))}}},
      {"palette 5 keeps its low 2 bits; the table at $1000 adds 256",
       PatternTable::High,
       {{0, 0, static_cast<MapEntry>(7 | pal(5))}},
       {{0, 0, static_cast<MapEntry>(263 | pal(1))},
        {1, 0, static_cast<MapEntry>(1 | pal(1))},
        {0, 1, static_cast<MapEntry>(32 | pal(1))},
        {1, 1, static_cast<MapEntry>(33 | pal(1))}}},
      {"a later place in the same area wins, the earlier tile stays",
       PatternTable::Low,
       {{30, 28, static_cast<MapEntry>(9 | pal(1))}, {31, 29, static_cast<MapEntry>(8 | pal(3))}},
       {{30, 28, static_cast<MapEntry>(9 | pal(3))},
        {31, 28, static_cast<MapEntry>((28 * 32 + 31) % 200 | pal(3))},
        {30, 29, static_cast<MapEntry>((29 * 32 + 30) % 200 | pal(3))},
        {31, 29, static_cast<MapEntry>(8 | pal(3))}}},
      {"outside the map: nothing", PatternTable::Low, {{32, 0, 1}, {-1, 3, 1}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<CellWrite> writes = nametablePlaceWrites(map, c.table, c.places);
    // A wrong count must stop here, since the loop below indexes both lists by the same i.
    ASSERT_EQ(writes.size(), c.writes.size());
    for (std::size_t i = 0; i < writes.size(); ++i) {
      EXPECT_EQ(writes[i].col, c.writes[i].col) << i;
      EXPECT_EQ(writes[i].row, c.writes[i].row) << i;
      EXPECT_EQ(writes[i].value, c.writes[i].value) << i;
    }
  }
}

TEST(NametablePlace, AttributeByteHoldsTheFourAreasAndTheHiddenBits) {
  TileMap map = nametableMap(32, 30);
  NametableRecord record;
  record.hiddenBits.assign(1, {});
  record.hiddenBits[0][7] = 0xB0;
  // Takes the area's top left cell and replaces only the palette bits, so the tiles stay.
  const auto setArea = [&](int c, int r, int p) {
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i)
        map.cell(c + i, r + j) =
            static_cast<MapEntry>((map.cell(c + i, r + j) & ~kPaletteMask) | pal(p));
  };
  setArea(4, 0, 1);
  setArea(6, 0, 2);
  setArea(4, 2, 3);
  // Cell (5, 3) falls in the block of columns 4-7 and rows 0-3; its fourth area, at (6, 2), is
  // still palette 0, giving 0x39.
  EXPECT_EQ(attributeByteOf(map, record, {5, 3}), 0x00 | 1 | 2 << 2 | 3 << 4);
  setArea(30, 28, 2);
  // The block's lower areas would start at row 30, past the map, so their four bits come from the
  // record: 0xB0 with 2 << 2 gives 0xB8.
  EXPECT_EQ(attributeByteOf(map, record, {28, 29}), 0xB0 | 2 << 2);
}

}  // namespace
}  // namespace quillet
