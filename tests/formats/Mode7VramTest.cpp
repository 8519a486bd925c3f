// Mode 7 video memory images: split into the 128 x 128 byte map and the 256 linear tiles, joined
// back byte for byte, drawn pixel for pixel as the console shows them; images of another length
// refused with both lengths.
#include "formats/Mode7Vram.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/EditorState.h"
#include "engine/Renderer.h"
#include "formats/MapLayout.h"
#include "state/MapViewRendering.h"
#include "state/TileFile.h"
#include "support/TestBytes.h"

namespace quillet {
namespace {

// A video memory image as a game's tools write it: word n is map byte n, then tile byte n.
std::vector<std::uint8_t> vramImage(const std::vector<std::uint8_t>& map,
                                    const std::vector<std::uint8_t>& tiles) {
  std::vector<std::uint8_t> image;
  for (std::size_t n = 0; n < map.size(); ++n) {
    image.push_back(map[n]);
    image.push_back(tiles[n]);
  }
  return image;
}

TEST(Mode7Vram, SplitsIntoMapAndTilesAndJoinsBackByteForByte) {
  const std::vector<std::uint8_t> map = test::randomBytes(16384, 71);
  const std::vector<std::uint8_t> tiles = test::randomBytes(16384, 72);
  const std::vector<std::uint8_t> image = vramImage(map, tiles);
  const VramSplit split = splitMode7Vram(image);
  ASSERT_EQ(split.result, VramResult::Ok);
  EXPECT_EQ(split.map, map);
  EXPECT_EQ(split.tiles, tiles);
  std::vector<std::uint8_t> joined;
  ASSERT_EQ(joinMode7Vram(split.map, split.tiles, joined), VramResult::Ok);
  EXPECT_EQ(joined, image);

  // Through the 1-byte map as it opens and saves.
  ShapedMap shaped;
  ASSERT_EQ(readShapedMap(split.map, {128, 128, 1, MapOrder::Rows, 0}, shaped), ShapeResult::Ok);
  EXPECT_EQ(shaped.entries[129], map[129]);
  std::vector<std::uint8_t> mapBytes;
  ASSERT_EQ(shapedMapBytes(shaped, mapBytes), ShapeResult::Ok);
  ASSERT_EQ(joinMode7Vram(mapBytes, split.tiles, joined), VramResult::Ok);
  EXPECT_EQ(joined, image);
}

TEST(Mode7Vram, AnImageOfAnotherLengthIsRefusedWithBothLengths) {
  for (const std::size_t length : {0u, 1u, 16384u, 32767u, 32769u, 65536u}) {
    const VramSplit split = splitMode7Vram(test::randomBytes(length, 3));
    EXPECT_EQ(split.result, VramResult::WrongLength) << length;
    EXPECT_EQ(split.length, length);
    EXPECT_EQ(split.expected, 32768u);
    EXPECT_TRUE(split.map.empty());
    EXPECT_TRUE(split.tiles.empty());
  }
  const std::vector<std::uint8_t> part(16384, 1);
  for (const auto& [map, tiles] : {std::pair{std::vector<std::uint8_t>(16383), part},
                                   {part, std::vector<std::uint8_t>(16385)},
                                   {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{}}}) {
    std::vector<std::uint8_t> image = {5};
    EXPECT_EQ(joinMode7Vram(map, tiles, image), VramResult::WrongLength);
    EXPECT_EQ(image, (std::vector<std::uint8_t>{5}));
  }
}

// The console's picture of a Mode 7 map: pixel (x, y) of the cell with tile number t is colour
// tiles[64t + 8y + x] of the palette; a tile number past the tiles there are shows nothing of
// them (the background here). `base` counts the numbers from the tiles' first.
Color16 consolePixel(const std::vector<std::uint8_t>& map, const std::vector<std::uint8_t>& tiles,
                     int base, int px, int py) {
  const int t = map[static_cast<std::size_t>(py / 8) * 128 + px / 8] - base;
  if (t < 0 || static_cast<std::size_t>(t + 1) * 64 > tiles.size()) return kMapBackground;
  return defaultPalette[tiles[static_cast<std::size_t>(t) * 64 + (py % 8) * 8 + px % 8]];
}

// The whole 1024 x 1024 picture with the bank that a video memory image's tiles load into,
// fewer tiles than the map names among them, and a tile base.
TEST(Mode7Vram, TheMapDrawsAsTheConsoleShowsItAndNamesNoTileItLacks) {
  const std::vector<std::uint8_t> image =
      vramImage(test::randomBytes(16384, 81), test::randomBytes(16384, 82));
  const VramSplit split = splitMode7Vram(image);
  ASSERT_EQ(split.result, VramResult::Ok);
  for (const auto& [tileCount, base] : {std::pair{256, 0}, {100, 0}, {1, 0}, {256, 20}}) {
    SCOPED_TRACE(::testing::Message() << tileCount << " tiles, base " << base);
    const std::vector<std::uint8_t> tiles(split.tiles.begin(),
                                          split.tiles.begin() + 64 * tileCount);
    EditorState state;
    state.activePalette = defaultPalette.data();
    state.banks[0].format = SnesMode7;
    ASSERT_EQ(loadBank(state, 0, tiles, "tiles.pc7"), BankLoadResult::Ok);

    ShapedMap map;
    ASSERT_EQ(readShapedMap(split.map, {128, 128, 1, MapOrder::Rows, base}, map), ShapeResult::Ok);
    TileMap grid;
    grid.entries = map.entries;
    grid.cols = 128;
    grid.rows = 128;
    const std::vector<std::uint8_t> held = heldCellMask(map);
    TileSource source = tileSourceOf(state);
    drawAsShaped(source, map, held);
    std::vector<Color16> picture(1024 * 1024, 0x1234);
    renderTileMap(picture.data(), grid, 1024, MapMode, source);
    for (int y = 0; y < 1024; ++y) {
      for (int x = 0; x < 1024; ++x) {
        ASSERT_EQ(picture[static_cast<std::size_t>(y) * 1024 + x],
                  consolePixel(split.map, tiles, base, x, y))
            << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace quillet
