#include "engine/NesScreenRender.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/TileCodec.h"
#include "formats/NesNametable.h"
#include "formats/NesPalette.h"
#include "support/TestBytes.h"

namespace quillet {
namespace {

constexpr Color16 kUntouched = 0x5A5A;

// Pixel (x, y) of NES 2-bitplane tile t read from its bytes as the layout describes it: plane 0
// in byte y, plane 1 in byte 8 + y, pixel x in bit 7 - x.
int referenceIndex(const std::vector<std::uint8_t>& chr, int t, int x, int y) {
  const std::uint8_t* tile = chr.data() + 16 * t;
  return (tile[y] >> (7 - x) & 1) | (tile[8 + y] >> (7 - x) & 1) << 1;
}

// The screen of a nametable, each pixel from the tile byte, the attribute bits and the tile's
// bits, without the code under test.
std::vector<Color16> referenceScreen(const std::vector<std::uint8_t>& nametable,
                                     const std::vector<std::uint8_t>& chr, int tableBase,
                                     const std::array<Color16, 16>& colours) {
  std::vector<Color16> out(256 * 240);
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 256; ++x) {
      const int c = x / 8, r = y / 8;
      const int tile = nametable[32 * r + c] + tableBase;
      const std::uint8_t a = nametable[960 + 8 * (r / 4) + c / 4];
      const int palette = a >> ((r % 4 / 2) * 4 + (c % 4 / 2) * 2) & 3;
      out[256 * y + x] = colours[4 * palette + referenceIndex(chr, tile, x % 8, y % 8)];
    }
  }
  return out;
}

std::array<Color16, 16> distinctColours() {
  std::array<Color16, 16> c{};
  for (int i = 0; i < 16; ++i) c[i] = static_cast<Color16>(0x1000 + 0x0841 * i);
  return c;
}

// A known screen: every tile, palette and pattern table reaches the right pixels, also with a
// subpalette that repeats its colour (an unused one, all the shared colour) before the others.
TEST(RenderNesScreen, DrawsTheScreenTheBytesDescribe) {
  const auto nametable = test::randomBytes(1024, 24);
  const auto chr = test::randomBytes(8192, 25);
  NesPalette nes;
  nes.background = {0x0F, 0x0F, 0x0F, 0x0F, 0x00, 0x16, 0x27, 0x30,
                    0x00, 0x1A, 0x2A, 0x3A, 0x00, 0x12, 0x22, 0x32};
  MasterPalette master{};
  for (int i = 0; i < 192; ++i) master[i] = static_cast<std::uint8_t>(i * 5 + 9);
  const auto colours = nesBackgroundColours(nes, master);
  for (const PatternTable table : {PatternTable::Low, PatternTable::High}) {
    const NametableOpen open = openNametable(nametable, NametableLayout::SideBySide, table);
    std::vector<Color16> screen(256 * 240, kUntouched);
    renderNesScreen(screen.data(), open.cells.data(), chr.data(), 8192, colours.data());
    const int base = table == PatternTable::High ? 256 : 0;
    EXPECT_EQ(screen, referenceScreen(nametable, chr, base, colours)) << "table " << base;
  }
}

// The map view draws only what it asks for: one attribute area, nothing beside it; and from an
// origin, each cell where the view shows it.
TEST(RenderNesCells, DrawsOnlyTheCellsAskedFor) {
  const auto chr = test::randomBytes(4096, 3);
  std::vector<std::uint8_t> indices(256 * 64);
  decodeTileIndices(chr.data(), 4096, NesTwoBitplane, indices.data());
  std::vector<MapEntry> cells(64 * 60);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i] = static_cast<MapEntry>((i * 13 % 512) | (i % 4) << 10);
  }
  const auto colours = distinctColours();
  const NesTileIndices tiles{indices.data(), 256};

  std::vector<Color16> whole(320 * 240, kUntouched);
  renderNesCells(whole.data(), 320, 240, cells.data(), 64, 60, tiles, colours.data(),
                 {0, 0, 64, 60}, {20, 10});
  std::vector<Color16> area(320 * 240, kUntouched);
  renderNesCells(area.data(), 320, 240, cells.data(), 64, 60, tiles, colours.data(), {22, 12, 2, 2},
                 {20, 10});
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      const int c = 20 + x / 8, r = 10 + y / 8;
      const bool inArea = (c == 22 || c == 23) && (r == 12 || r == 13);
      ASSERT_EQ(area[320 * y + x], inArea ? whole[320 * y + x] : kUntouched) << x << ", " << y;
      // Tile numbers of $1000 draw from a bank of one pattern table as its own tiles.
      const MapEntry e = cells[64 * r + c];
      const int index = indices[(e & 0xFF) * 64 + 8 * (y % 8) + x % 8];
      ASSERT_EQ(whole[320 * y + x], colours[4 * (e >> 10 & 3) + index]) << x << ", " << y;
    }
  }
}

// Where the subpalettes repeat no colour the tilemap renderer, which finds each pixel's index
// again by its colour, draws the same screen: the map view may use either then.
TEST(RenderNesCells, MatchesTheTilemapRendererForDistinctColours) {
  const auto chr = test::randomBytes(8192, 7);
  std::vector<std::uint8_t> indices(512 * 64);
  decodeTileIndices(chr.data(), 8192, NesTwoBitplane, indices.data());
  NesPalette nes;
  nes.background = {0x0F, 0x01, 0x02, 0x03, 0x0F, 0x11, 0x12, 0x13,
                    0x0F, 0x21, 0x22, 0x23, 0x0F, 0x31, 0x32, 0x33};
  const auto colours16 = nesBackgroundColours(nes, defaultMasterPalette());
  std::array<Color16, 256> palette{};
  std::copy(colours16.begin(), colours16.end(), palette.begin());
  std::vector<Color16> pixels(512 * 64);
  decodeBank(chr.data(), 8192, NesTwoBitplane, palette.data(), pixels.data());

  const NametableOpen open =
      openNametable(test::randomBytes(1024, 8), NametableLayout::SideBySide, PatternTable::High);
  TileMap map;
  map.cols = 32;
  map.rows = 30;
  map.entries = open.cells;
  TileSource source;
  source.pixels = pixels.data();
  source.pixelCount = static_cast<std::int32_t>(pixels.size());
  source.format = NesTwoBitplane;
  source.palette = palette.data();
  std::vector<Color16> viaMap(256 * 240, kUntouched), viaNes(256 * 240, kUntouched);
  renderTileMap(viaMap.data(), map, 256, MapMode, source);
  renderNesScreen(viaNes.data(), open.cells.data(), chr.data(), 8192, colours16.data());
  EXPECT_EQ(viaNes, viaMap);
}

TEST(RenderNesScreen, DrawsNothingWithoutTiles) {
  std::vector<MapEntry> cells(960, 0);
  const auto colours = distinctColours();
  std::vector<Color16> screen(256 * 240, kUntouched);
  const std::uint8_t few[15] = {};
  renderNesScreen(screen.data(), cells.data(), few, 15, colours.data());
  renderNesScreen(screen.data(), cells.data(), nullptr, 4096, colours.data());
  for (const Color16 p : screen) ASSERT_EQ(p, kUntouched);
}

}  // namespace
}  // namespace quillet
