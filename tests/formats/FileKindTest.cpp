/*
 * Checks how files are sorted by name and in which order a group of them is opened. The extension
 * decides the kind, and for some tile files the tile format too. From the kinds planOpening builds
 * a list of steps, palettes first, then tile files, then maps, and withCgram adds one more palette
 * step to such a plan. The tests pass names only and create no files.
 */
#include "formats/FileKind.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

// Only the text after the last dot of the last path component counts, and it must match as a
// whole, so level.mapx and level.map.bak are tile files. Save states are looser: .zs, .zst and
// .zs3 all count, but .z does not. A name that fits nothing is taken for a tile file.
TEST(FileKindOf, JudgesTheExtensionOfTheFileOwnNameIgnoringCase) {
  const std::pair<const char*, FileKind> cases[] = {
      {"level.map", FileKind::Tilemap},
      {"LEVEL.MAP", FileKind::Tilemap},
      {"/maps/Level.Map", FileKind::Tilemap},
      {"colours.pal", FileKind::PaletteFile},
      {"COLOURS.PAL", FileKind::PaletteFile},
      {"game.zst", FileKind::SaveState},
      {"GAME.ZS3", FileKind::SaveState},
      {"game.zs", FileKind::SaveState},
      {"tiles.dat", FileKind::TileFile},  // a tilemap may also be .dat: it opens as tiles
      {"tiles.chr", FileKind::TileFile},
      {"tiles", FileKind::TileFile},
      {"tiles.", FileKind::TileFile},
      {"level.map.bak", FileKind::TileFile},
      {"level.mapx", FileKind::TileFile},
      {"level.pa", FileKind::TileFile},
      {"game.z", FileKind::TileFile},
      {"/saves.zst/maps.map/tiles", FileKind::TileFile},  // folders' dots do not count
      {"/data.pal/level.map", FileKind::Tilemap},
      {"C:\\data.map\\tiles.bin", FileKind::TileFile},
      {"", FileKind::TileFile},
      {"sub.cgr", FileKind::CgramFile},
      {"SUB.CGR", FileKind::CgramFile},
      {"level.palette", FileKind::CgramFile},
      {"art.gpl", FileKind::PaintPalette},
      {"art.ACT", FileKind::PaintPalette},
      {"art.txt", FileKind::PaintPalette},
      {"Art.Hex", FileKind::PaintPalette},
      {"/art.gpl/tiles", FileKind::TileFile},
      {"sub.cgr.bak", FileKind::TileFile},
      {"Girl5.nam", FileKind::Nametable},
      {"GIRL5.NAM", FileKind::Nametable},
      {"/screens.nam/Girl5.chr", FileKind::TileFile},
  };
  for (const auto& [path, kind] : cases) {
    EXPECT_EQ(fileKindOf(path), kind) << '"' << path << '"';
  }
}

// No value means that the name does not settle the format, so callers have to handle that case.
// Here too a folder called a.chr has no influence.
TEST(TileFormatOfName, NesPatternTablesAndRomsAreNesTwoBitplane) {
  const std::pair<const char*, std::optional<TileFormat>> cases[] = {
      {"Girl5.chr", NesTwoBitplane}, {"GAME.CHR", NesTwoBitplane},
      {"game.nes", NesTwoBitplane},  {"tiles.dat", std::nullopt},
      {"tiles", std::nullopt},       {"/a.chr/tiles.bin", std::nullopt},
  };
  for (const auto& [path, format] : cases) EXPECT_EQ(tileFormatOfName(path), format) << path;
}

// One input for planOpening and the complete plan expected from it.
struct PlanCase {
  const char* what;
  std::vector<std::string> files;
  // The bank for the first tile file named. A second one goes into the other bank.
  int firstBank;
  // The order is part of the expectation, as the steps are compared as a list.
  std::vector<OpenStep> steps;
  // Tile files beyond the second, in the order named. They get no step, because there are only two
  // banks.
  std::vector<std::string> spareTileFiles;
  // Expected to be true as soon as the files include a palette of some kind, which may also be a
  // save state.
  bool usesLoadedPalette;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlanCase. Failures then show the case's description instead of a dump of its bytes.
void PrintTo(const PlanCase& c, std::ostream* os) {
  *os << c.what;
}

// The fixture holds no state and only passes the parameter to the test.
class PlanOpening : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanOpening, OpensPalettesThenTileFilesThenTilemaps) {
  const PlanCase& c = GetParam();
  const OpenPlan plan = planOpening(c.files, c.firstBank);
  // The steps are compared with their bank and entry, so a file opened in the right order but into
  // the wrong bank still fails.
  EXPECT_EQ(plan.steps, c.steps);
  EXPECT_EQ(plan.spareTileFiles, c.spareTileFiles);
  EXPECT_EQ(plan.usesLoadedPalette, c.usesLoadedPalette);
}

constexpr FileKind kMap = FileKind::Tilemap;
constexpr FileKind kTiles = FileKind::TileFile;
constexpr FileKind kPal = FileKind::PaletteFile;
constexpr FileKind kState = FileKind::SaveState;
constexpr FileKind kCgram = FileKind::CgramFile;
constexpr FileKind kPaint = FileKind::PaintPalette;

// Within the palettes and within the maps, files keep the order in which they were named, and
// repeated names are not merged. Tile files go the other way round: with firstBank 1, b.dat goes
// into bank 0 first and a.dat into bank 1 last, which leaves the first one named in use. A bank
// that does not exist, such as 7, is treated as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanOpening,
    ::testing::Values(PlanCase{"nothing", {}, 0, {}, {}, false},
                      PlanCase{"one tile file", {"a.dat"}, 0, {{kTiles, "a.dat", 0}}, {}, false},
                      // The first named ends in use: bank 1 is opened before bank 0.
                      PlanCase{"two tile files",
                               {"a.dat", "b.dat"},
                               0,
                               {{kTiles, "b.dat", 1}, {kTiles, "a.dat", 0}},
                               {},
                               false},
                      PlanCase{"a third tile file is a spare",
                               {"a.dat", "b.dat", "c.dat", "d.chr"},
                               0,
                               {{kTiles, "b.dat", 1}, {kTiles, "a.dat", 0}},
                               {"c.dat", "d.chr"},
                               false},
                      PlanCase{"dropped on the viewer while bank 1 is in use",
                               {"a.dat", "b.dat"},
                               1,
                               {{kTiles, "b.dat", 0}, {kTiles, "a.dat", 1}},
                               {},
                               false},
                      PlanCase{"a bank out of range counts as the first",
                               {"a.dat"},
                               7,
                               {{kTiles, "a.dat", 0}},
                               {},
                               false},
                      PlanCase{"palettes first, in their order, whatever comes before them",
                               {"level.map", "a.dat", "game.zst", "colours.pal"},
                               0,
                               {{kState, "game.zst", 0},
                                {kPal, "colours.pal", 0},
                                {kTiles, "a.dat", 0},
                                {kMap, "level.map", 0}},
                               {},
                               true},
                      PlanCase{"CGRAM words and paint palettes are palettes too",
                               {"a.dat", "sub.cgr", "art.gpl", "t.act", "x.palette"},
                               0,
                               {{kCgram, "sub.cgr", 0},
                                {kPaint, "art.gpl", 0},
                                {kPaint, "t.act", 0},
                                {kCgram, "x.palette", 0},
                                {kTiles, "a.dat", 0}},
                               {},
                               true},
                      PlanCase{"nametables go in turn with the tilemaps, after the tiles",
                               {"Girl5.nam", "level.map", "Girl5.chr", "Girl5.pal"},
                               0,
                               {{kPal, "Girl5.pal", 0},
                                {kTiles, "Girl5.chr", 0},
                                {FileKind::Nametable, "Girl5.nam", 0},
                                {kMap, "level.map", 0}},
                               {},
                               true},
                      PlanCase{"several tilemaps each in turn",
                               {"one.map", "two.MAP", "one.map"},
                               0,
                               {{kMap, "one.map", 0}, {kMap, "two.MAP", 0}, {kMap, "one.map", 0}},
                               {},
                               false},
                      PlanCase{"the same tile file twice goes into both banks",
                               {"a.dat", "a.dat"},
                               0,
                               {{kTiles, "a.dat", 1}, {kTiles, "a.dat", 0}},
                               {},
                               false}));

// The place in the list matters: coming after the named palettes, the words overwrite colours
// those have set, and coming before the tiles, they are in place when the tiles open.
TEST(WithCgram, TheWordsGoAfterThePalettesNamedAndBeforeTheTilesAndMaps) {
  const OpenPlan plan =
      withCgram(planOpening({"level.map", "a.dat", "colours.pal"}), "sub.bin", 16);
  OpenStep cgram{FileKind::CgramFile, "sub.bin", 0};
  // Set separately because the braces above fill only the kind, path and bank. The other expected
  // steps keep the default entry.
  cgram.entry = 16;
  EXPECT_EQ(plan.steps,
            (std::vector<OpenStep>{
                {kPal, "colours.pal", 0}, cgram, {kTiles, "a.dat", 0}, {kMap, "level.map", 0}}));
  EXPECT_TRUE(plan.usesLoadedPalette);
  // An empty plan still gets the one step, and the flag turns true although no palette file was
  // named.
  const OpenPlan alone = withCgram(planOpening({}), "sub.bin", 0);
  EXPECT_EQ(alone.steps.size(), 1u);
  EXPECT_TRUE(alone.usesLoadedPalette);
}

}  // namespace
}  // namespace quillet
