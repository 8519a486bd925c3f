// Tile usage over a map: counts per tile, the replacement of one tile number by another that
// keeps each cell's flips, priority and palette, and the folding of equal tiles (also under
// mirrors) whose rewritten entries show the same picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/TileUsage.h"

namespace quillet {
namespace {

using Indices = std::array<std::uint8_t, 64>;

Indices patterned(int seed) {
  Indices t{};
  for (int i = 0; i < 64; ++i) t[i] = static_cast<std::uint8_t>((i * 7 + seed * 13 + i / 8) % 16);
  return t;
}

Indices mirrored(const Indices& t, bool x, bool y) {
  Indices m{};
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) m[r * 8 + c] = t[(y ? 7 - r : r) * 8 + (x ? 7 - c : c)];
  }
  return m;
}

// Pixel (x, y) of the cell that entry e draws from `tiles`.
std::uint8_t shown(const std::vector<Indices>& tiles, MapEntry e, int x, int y) {
  const Indices& t = tiles[drawnTile(e, static_cast<std::int32_t>(tiles.size()))];
  return t[((e & 0x8000) ? 7 - y : y) * 8 + ((e & 0x4000) ? 7 - x : x)];
}

TEST(TileUsage, CountsEachDrawnTileAlsoThroughNumbersPastTheBank) {
  const std::vector<MapEntry> map{0x0001, 0x4001, 0x1C02, 0x0005, 0x0000};  // 5 % 4 is 1
  std::vector<std::uint32_t> counts(4, 99);
  countTileUses(map.data(), map.size(), 4, counts.data());
  EXPECT_EQ(counts, (std::vector<std::uint32_t>{1, 3, 1, 0}));
}

// Under a map layout's rules a cell counts for the tile the renderer draws it with, and a cell
// drawn as the background for none.
struct ShapedCountCase {
  const char* name;
  std::int32_t tileBase;
  bool backgroundPastTiles;
  std::vector<std::uint8_t> held;  // empty: every cell held
  std::vector<std::uint32_t> counts;
};

class ShapedCounts : public ::testing::TestWithParam<ShapedCountCase> {};

TEST_P(ShapedCounts, CountWhatTheRendererDraws) {
  const ShapedCountCase& c = GetParam();
  const std::vector<MapEntry> map{0x0001, 0x4002, 0x0003, 0x0006, 0x0000, 0x1C05};
  TileSource rules;
  rules.tileBase = c.tileBase;
  rules.backgroundPastTiles = c.backgroundPastTiles;
  if (!c.held.empty()) {
    rules.heldCells = c.held.data();
    rules.heldCellCount = c.held.size();
  }
  std::vector<std::uint32_t> counts(4, 99);
  countTileUses(map.data(), map.size(), rules, 4, counts.data());
  EXPECT_EQ(counts, c.counts);
  // Each count is the number of cells that drawnTileOf, the renderer's rule, gives that tile.
  std::vector<std::uint32_t> drawn(4, 0);
  for (std::size_t i = 0; i < map.size(); ++i) {
    const int t = drawnTileOf(rules, i, map[i] & 0x03FF, 4);
    if (t >= 0) ++drawn[static_cast<std::size_t>(t)];
  }
  EXPECT_EQ(counts, drawn);
}

INSTANTIATE_TEST_SUITE_P(
    TileUsage, ShapedCounts,
    ::testing::Values(ShapedCountCase{"Plain", 0, false, {}, {1, 2, 2, 1}},  // 5 % 4 and 6 % 4
                      ShapedCountCase{
                          "TileBaseTwo", 2, false, {}, {2, 1, 0, 1}},  // 0 and 1 below the base
                      ShapedCountCase{"BackgroundPastTiles", 0, true, {}, {1, 1, 1, 1}},
                      ShapedCountCase{"CellsTheFileHolds", 0, false, {1, 1, 0, 1}, {0, 1, 2, 0}}),
    [](const ::testing::TestParamInfo<ShapedCountCase>& info) { return info.param.name; });

TEST(TileUsage, ReplaceKeepsFlipsPriorityAndPaletteOfEveryCell) {
  const std::vector<MapEntry> map{0x0007, 0x4007, 0x8007, 0xE407, 0x0008, 0x1C07, 0x0407};
  std::vector<MapEntry> after;
  const std::vector<std::int32_t> changed =
      replaceTileNumber(map.data(), map.size(), 7, 0x3FF, after);
  EXPECT_EQ(changed, (std::vector<std::int32_t>{0, 1, 2, 3, 5, 6}));
  EXPECT_EQ(after, (std::vector<MapEntry>{0x03FF, 0x43FF, 0x83FF, 0xE7FF, 0x1FFF, 0x07FF}));
  EXPECT_TRUE(replaceTileNumber(map.data(), map.size(), 7, 7, after).empty());
}

TEST(TileUsage, FoldingEqualAndMirroredTilesKeepsTheMapsPicture) {
  const Indices a = patterned(1), b = patterned(2);
  // 0 a, 1 b, 2 a, 3 a mirrored left-right, 4 b mirrored both ways, 5 a top-bottom.
  const std::vector<Indices> tiles{
      a, b, a, mirrored(a, true, false), mirrored(b, true, true), mirrored(a, false, true)};
  std::vector<std::uint8_t> flat;
  for (const Indices& t : tiles) flat.insert(flat.end(), t.begin(), t.end());

  const TileFold plain = foldEqualTiles(flat.data(), 6, false);
  EXPECT_EQ(plain.removed(), 1);
  EXPECT_EQ(plain.kept, (std::vector<std::int32_t>{0, 1, 3, 4, 5}));

  const TileFold fold = foldEqualTiles(flat.data(), 6, true);
  EXPECT_EQ(fold.removed(), 4);
  EXPECT_EQ(fold.kept, (std::vector<std::int32_t>{0, 1}));
  std::vector<Indices> keptTiles;
  for (const std::int32_t t : fold.kept) keptTiles.push_back(tiles[t]);
  // Every tile under every flip, with palette and priority bits, shows as before.
  for (int t = 0; t < 6; ++t) {
    for (const MapEntry bits : {0x0000, 0x4000, 0x8000, 0xC000, 0x3C00}) {
      const MapEntry e = static_cast<MapEntry>(bits | t);
      const MapEntry folded = foldedEntry(e, fold);
      EXPECT_EQ(folded & 0x3C00, bits & 0x3C00);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          ASSERT_EQ(shown(keptTiles, folded, x, y), shown(tiles, e, x, y))
              << t << " " << bits << " " << x << "," << y;
        }
      }
    }
  }
}

TEST(TileUsage, NoTilesFoldNothing) {
  const TileFold fold = foldEqualTiles(nullptr, 0, true);
  EXPECT_TRUE(fold.kept.empty());
  EXPECT_EQ(fold.removed(), 0);
}

}  // namespace
}  // namespace quillet
