#include "formats/NesNametable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/TestBytes.h"

namespace quillet {
namespace {

// A nametable written by hand from the layout: tile byte (c, r) = 7 (32 r + c) + 3, and an
// attribute table whose bytes use every quadrant with every palette, the last row with bits
// set in its off-screen bottom halves.
std::vector<std::uint8_t> handNametable() {
  std::vector<std::uint8_t> bytes(1024);
  for (int i = 0; i < 960; ++i) bytes[i] = static_cast<std::uint8_t>(7 * i + 3);
  // 0xE4: top-left 0, top-right 1, bottom-left 2, bottom-right 3; 0x1B the other way round.
  const std::uint8_t rows[7][8] = {
      {0xE4, 0x1B, 0x00, 0xFF, 0x55, 0xAA, 0x39, 0xC6},
      {0x1B, 0xE4, 0x93, 0x6C, 0x27, 0xD8, 0x4E, 0xB1},
      {0x00, 0x01, 0x04, 0x10, 0x40, 0x02, 0x08, 0x20},
      {0x80, 0x03, 0x0C, 0x30, 0xC0, 0xE4, 0xE4, 0xE4},
      {0x72, 0x8D, 0xB4, 0x4B, 0x1E, 0xE1, 0x66, 0x99},
      {0xFF, 0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF},
      {0x7F, 0x01, 0x02, 0x03, 0x05, 0x09, 0x11, 0x21},
  };
  for (int k = 0; k < 56; ++k) bytes[960 + k] = rows[k / 8][k % 8];
  // The last row: rows 28-29 in bits 0-3, bits 4-7 for rows 30-31 that the screen does not have.
  const std::uint8_t last[8] = {0xB1, 0x5E, 0xF0, 0x0F, 0x9D, 0x62, 0xC3, 0x3C};
  for (int k = 0; k < 8; ++k) bytes[1016 + k] = last[k];
  return bytes;
}

// The palette of tile (c, r) read from an attribute table as the layout describes it.
int referencePalette(const std::uint8_t* attributes, int c, int r) {
  const std::uint8_t a = attributes[8 * (r / 4) + c / 4];
  const bool right = c % 4 >= 2, bottom = r % 4 >= 2;
  int shift = 0;  // top-left: bits 0-1
  if (right && !bottom) shift = 2;
  if (!right && bottom) shift = 4;
  if (right && bottom) shift = 6;
  return a >> shift & 3;
}

int paletteOf(MapEntry e) {
  return e >> 10 & 7;
}

TEST(OpenNametable, EachCellGetsItsTileAndThePaletteOfItsArea) {
  const auto bytes = handNametable();
  for (const PatternTable table : {PatternTable::Low, PatternTable::High}) {
    const int base = table == PatternTable::High ? 256 : 0;
    const NametableOpen open = openNametable(bytes, NametableLayout::SideBySide, table);
    ASSERT_EQ(open.status, NametableStatus::Ok);
    ASSERT_EQ(open.cells.size(), 960u);
    for (int r = 0; r < 30; ++r) {
      for (int c = 0; c < 32; ++c) {
        const MapEntry e = open.cells[32 * r + c];
        ASSERT_EQ(e & 0x3FF, bytes[32 * r + c] + base) << c << ", " << r;
        ASSERT_EQ(paletteOf(e), referencePalette(&bytes[960], c, r)) << c << ", " << r;
        ASSERT_EQ(e & 0xE000, 0) << "no flip or priority bits";
      }
    }
  }
  // A few cells by hand: byte 0 (0xE4) gives 0, 1, 2, 3 clockwise from the top-left but
  // with bottom-left before bottom-right; byte 60 (0x9D) covers rows 28-29, columns 16-19.
  const NametableOpen open = openNametable(bytes, NametableLayout::SideBySide, PatternTable::Low);
  const struct {
    int c, r, palette;
  } cells[] = {{0, 0, 0},   {1, 1, 0},   {2, 0, 1},  {3, 1, 1},  {0, 2, 2},   {1, 3, 2},
               {2, 2, 3},   {3, 3, 3},   {4, 0, 3},  {6, 0, 2},  {4, 2, 1},   {6, 2, 0},
               {16, 28, 1}, {18, 29, 3}, {0, 29, 1}, {2, 28, 0}, {31, 29, 3}, {28, 28, 0}};
  for (const auto& cell : cells) {
    EXPECT_EQ(paletteOf(open.cells[32 * cell.r + cell.c]), cell.palette)
        << cell.c << ", " << cell.r;
  }
}

// Every length a nametable file may have gives back its bytes unchanged, in every layout and
// with either pattern table; also where every attribute byte is 0, which a save could take for
// a file without attribute tables.
TEST(NametableSaveBytes, GivesBackEveryFileByteForByte) {
  const struct {
    std::size_t length;
    NametableLayout layout;
    int cols, rows;
    bool attributesZero = false;
  } cases[] = {
      {960, NametableLayout::SideBySide, 32, 30},
      {1024, NametableLayout::Stacked, 32, 30},
      {2048, NametableLayout::SideBySide, 64, 30},
      {2048, NametableLayout::Stacked, 32, 60},
      {2048, NametableLayout::TwoByTwo, 64, 30},
      {4096, NametableLayout::SideBySide, 128, 30},
      {4096, NametableLayout::Stacked, 32, 120},
      {4096, NametableLayout::TwoByTwo, 64, 60},
      {1024, NametableLayout::SideBySide, 32, 30, true},
      {4096, NametableLayout::TwoByTwo, 64, 60, true},
  };
  for (const auto& c : cases) {
    for (const PatternTable table : {PatternTable::Low, PatternTable::High}) {
      SCOPED_TRACE(testing::Message() << c.length << " bytes, layout " << static_cast<int>(c.layout)
                                      << (c.attributesZero ? ", attributes all 0" : ""));
      auto bytes = test::randomBytes(c.length, static_cast<unsigned>(c.length));
      if (c.length == 1024) bytes = handNametable();
      if (c.attributesZero) {
        for (std::size_t n = 0; n < c.length / 1024; ++n) {
          std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(1024 * n + 960), 64, 0);
        }
      }
      const NametableOpen open = openNametable(bytes, c.layout, table);
      ASSERT_EQ(open.status, NametableStatus::Ok);
      EXPECT_EQ(open.record.grid.cols(), c.cols);
      EXPECT_EQ(open.record.grid.rows(), c.rows);
      ASSERT_EQ(open.cells.size(), static_cast<std::size_t>(c.cols * c.rows));
      EXPECT_EQ(nametableSaveBytes(open.record, open.cells), bytes);
    }
  }
}

// Tile (0, 0) of each nametable of a file of four, by where the layout puts it.
TEST(OpenNametable, LaysTheNametablesOfAFileOutAsAsked) {
  std::vector<std::uint8_t> bytes(4096, 0);
  for (int n = 0; n < 4; ++n) bytes[1024 * n] = static_cast<std::uint8_t>(0x10 + n);
  const struct {
    NametableLayout layout;
    CellPos at[4];
  } cases[] = {
      {NametableLayout::SideBySide, {{0, 0}, {32, 0}, {64, 0}, {96, 0}}},
      {NametableLayout::Stacked, {{0, 0}, {0, 30}, {0, 60}, {0, 90}}},
      {NametableLayout::TwoByTwo, {{0, 0}, {32, 0}, {0, 30}, {32, 30}}},
  };
  for (const auto& c : cases) {
    const NametableOpen open = openNametable(bytes, c.layout, PatternTable::Low);
    const int cols = open.record.grid.cols();
    for (int n = 0; n < 4; ++n) {
      EXPECT_EQ(open.cells[c.at[n].row * cols + c.at[n].col], 0x10 + n)
          << "layout " << static_cast<int>(c.layout) << ", nametable " << n;
    }
  }
  EXPECT_FALSE(nametableLayoutFitsMap(4, NametableLayout::SideBySide));  // 128 columns
  EXPECT_TRUE(nametableLayoutFitsMap(4, NametableLayout::Stacked));
  EXPECT_TRUE(nametableLayoutFitsMap(4, NametableLayout::TwoByTwo));
  EXPECT_TRUE(nametableLayoutFitsMap(2, NametableLayout::SideBySide));
}

TEST(OpenNametable, RefusesOtherLengthsNamingTheirLength) {
  for (const std::size_t n :
       {0u, 1u, 959u, 961u, 1000u, 1023u, 1025u, 1984u, 2047u, 2049u, 3072u, 4095u, 4097u, 8192u}) {
    const NametableOpen open = openNametable(std::vector<std::uint8_t>(n, 0x24),
                                             NametableLayout::SideBySide, PatternTable::Low);
    EXPECT_EQ(open.status, NametableStatus::WrongLength) << n;
    EXPECT_EQ(open.length, n);
    EXPECT_TRUE(open.cells.empty()) << n;
  }
}

// A palette change in the half-visible last row of areas changes its visible bits and keeps
// the off-screen ones; no other byte moves.
TEST(NametableSaveBytes, KeepsTheOffScreenBitsOfTheLastAttributeRow) {
  const auto bytes = handNametable();
  NametableOpen open = openNametable(bytes, NametableLayout::SideBySide, PatternTable::Low);
  // Cells (9, 29) and (14, 28): byte 58 (0xF0) top-left and byte 59 (0x0F) top-right.
  ASSERT_TRUE(setAreaPalette(open.cells, 32, 30, {9, 29}, 2));
  ASSERT_TRUE(setAreaPalette(open.cells, 32, 30, {14, 28}, 0));
  auto expected = bytes;
  expected[960 + 58] = 0xF2;
  expected[960 + 59] = 0x03;
  EXPECT_EQ(nametableSaveBytes(open.record, open.cells), expected);
}

// Only the tile's low 8 bits and the palette's low 2 bits reach the file: tile 300 of the
// bank is byte 44 of the pattern table at $1000, flips and priority leave no trace.
TEST(NametableSaveBytes, WritesTheTileByteAndPaletteBitsAlone) {
  NametableOpen open = openNametable(std::vector<std::uint8_t>(1024, 0),
                                     NametableLayout::SideBySide, PatternTable::High);
  open.cells[0] = static_cast<MapEntry>(300 | 0xE000 | 3 << 10);
  open.cells[1] = static_cast<MapEntry>(300 | 0xE000 | 3 << 10);
  open.cells[32] = open.cells[33] = static_cast<MapEntry>(300 | 0xE000 | 3 << 10);
  const auto out = nametableSaveBytes(open.record, open.cells);
  ASSERT_EQ(out.size(), 1024u);
  EXPECT_EQ(out[0], 44);
  EXPECT_EQ(out[960], 0x03);
  // Too few cells for the grid: nothing, rather than bytes made up for the missing ones.
  EXPECT_TRUE(nametableSaveBytes(open.record, std::span(open.cells).first(959)).empty());
}

// A file of tile bytes alone stays so while no palette is set, and gains its attribute table
// once one is, so that the palette is not lost.
TEST(NametableSaveBytes, ATileFileGainsAttributesOnlyForAPalette) {
  const auto bytes = test::randomBytes(960, 9);
  NametableOpen open = openNametable(bytes, NametableLayout::SideBySide, PatternTable::Low);
  ASSERT_EQ(open.status, NametableStatus::Ok);
  for (const MapEntry e : open.cells) ASSERT_EQ(paletteOf(e), 0);
  EXPECT_EQ(nametableSaveBytes(open.record, open.cells), bytes);

  setAreaPalette(open.cells, 32, 30, {31, 29}, 3);  // byte 63, top-right
  auto expected = bytes;
  expected.resize(1024, 0);
  expected[1023] = 0x0C;
  EXPECT_EQ(nametableSaveBytes(open.record, open.cells), expected);
}

TEST(SetAreaPalette, SetsTheWholeTwoByTwoAreaAndNothingElse) {
  std::vector<MapEntry> cells(64 * 30);
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<MapEntry>(i % 512);
  const auto before = cells;
  EXPECT_TRUE(setAreaPalette(cells, 64, 30, {37, 7}, 2));
  for (int r = 0; r < 30; ++r) {
    for (int c = 0; c < 64; ++c) {
      const bool inArea = (c == 36 || c == 37) && (r == 6 || r == 7);
      const std::size_t i = static_cast<std::size_t>(r) * 64 + c;
      ASSERT_EQ(cells[i] & 0x3FF, before[i] & 0x3FF);
      ASSERT_EQ(paletteOf(cells[i]), inArea ? 2 : 0) << c << ", " << r;
    }
  }
  EXPECT_FALSE(setAreaPalette(cells, 64, 30, {36, 6}, 2)) << "already so";
  const std::array<CellPos, 4> area = {{{36, 6}, {37, 6}, {36, 7}, {37, 7}}};
  EXPECT_EQ(attributeAreaCells({36, 7}), area);
  EXPECT_EQ(attributeAreaCells({37, 6}), area);
  // Outside the grid nothing is written.
  EXPECT_FALSE(setAreaPalette(cells, 64, 30, {64, 30}, 1));
  EXPECT_FALSE(setAreaPalette(cells, 64, 30, {-1, -1}, 1));
}

TEST(AttributeSpot, NamesTheNametableByteAndQuadrantOfACell) {
  const struct {
    NametableGrid grid;
    CellPos cell;
    int nametable, byte;
    std::size_t offset;
    int quadrant;
  } cases[] = {
      {{1, 1}, {0, 0}, 0, 0, 0x3C0, 0},    {{1, 1}, {3, 1}, 0, 0, 0x3C0, 1},
      {{1, 1}, {1, 2}, 0, 0, 0x3C0, 2},    {{1, 1}, {7, 7}, 0, 9, 0x3C9, 3},
      {{1, 1}, {31, 29}, 0, 63, 0x3FF, 1}, {{2, 2}, {33, 31}, 3, 0, 0xFC0, 0},
      {{1, 4}, {0, 119}, 3, 56, 0xFF8, 0}, {{2, 1}, {63, 0}, 1, 7, 0x7C7, 1},
  };
  for (const auto& c : cases) {
    const AttributeSpot spot = attributeSpot(c.grid, c.cell);
    EXPECT_EQ(spot.nametable, c.nametable) << c.cell.col << ", " << c.cell.row;
    EXPECT_EQ(spot.byteIndex, c.byte) << c.cell.col << ", " << c.cell.row;
    EXPECT_EQ(spot.fileOffset, c.offset) << c.cell.col << ", " << c.cell.row;
    EXPECT_EQ(spot.quadrant, c.quadrant) << c.cell.col << ", " << c.cell.row;
  }
}

}  // namespace
}  // namespace quillet
