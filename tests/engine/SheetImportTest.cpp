#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/EditorState.h"
#include "engine/SheetImport.h"

namespace quillet {
namespace {

// A 16 x 16 sheet (four cells) with index (x + 3 * y) % limit at (x, y).
std::vector<std::uint8_t> sheetOfIndices(int limit) {
  std::vector<std::uint8_t> indices(16 * 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x)
      indices[y * 16 + x] = static_cast<std::uint8_t>((x + 3 * y) % limit);
  }
  return indices;
}

TEST(SheetTilesFromIndices, ReadsCellsLeftToRightThenTopToBottom) {
  const std::vector<std::uint8_t> sheet = sheetOfIndices(16);
  const SheetTiles tiles = sheetTilesFromIndices(16, 16, sheet, SnesFourBitplane);
  ASSERT_TRUE(tiles.ok());
  ASSERT_EQ(tiles.tileCount(), 4);
  for (int t = 0; t < 4; ++t) {
    const int left = (t % 2) * 8, top = (t / 2) * 8;
    for (int i = 0; i < 64; ++i) {
      ASSERT_EQ(tiles.tiles[t * 64 + i], sheet[(top + i / 8) * 16 + left + i % 8])
          << "tile " << t << " pixel " << i;
    }
  }
}

// Each format: its highest index passes; one more is refused at the first such pixel row by
// row, (9, 0) in the second cell, before (2, 5) of the first.
TEST(SheetTilesFromIndices, RefusesTheFirstIndexTheFormatCannotHold) {
  const int limits[kTileFormatCount] = {2, 4, 4, 16, 256, 256};
  for (int f = 0; f < kTileFormatCount; ++f) {
    const auto format = static_cast<TileFormat>(f);
    SCOPED_TRACE("format " + std::to_string(f));
    EXPECT_EQ(indexLimit(format), limits[f]);
    std::vector<std::uint8_t> sheet = sheetOfIndices(limits[f]);
    sheet[0] = static_cast<std::uint8_t>(limits[f] - 1);
    EXPECT_TRUE(sheetTilesFromIndices(16, 16, sheet, format).ok());
    if (limits[f] == 256) continue;
    sheet[5 * 16 + 2] = static_cast<std::uint8_t>(limits[f]);
    sheet[0 * 16 + 9] = 200;
    const SheetTiles refused = sheetTilesFromIndices(16, 16, sheet, format);
    EXPECT_EQ(refused.error.kind, SheetRefusal::IndexTooLarge);
    EXPECT_EQ(refused.error.pixel, (PixelPos{9, 0}));
    EXPECT_EQ(refused.error.index, 200);
    EXPECT_EQ(refused.error.limit, limits[f]);
    EXPECT_TRUE(refused.tiles.empty());
  }
}

TEST(SheetTilesFromIndices, RefusesSizesOffTheCellGrid) {
  const std::vector<std::uint8_t> indices(24 * 16, 0);
  const struct {
    int width, height;
    std::size_t count;
    SheetRefusal kind;
  } cases[] = {{0, 8, 0, SheetRefusal::EmptyPicture},
               {16, 16, 16 * 15, SheetRefusal::EmptyPicture},
               {12, 8, 96, SheetRefusal::SizeNotMultipleOf8},
               {8, 20, 160, SheetRefusal::SizeNotMultipleOf8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ(sheetTilesFromIndices(c.width, c.height, {indices.data(), c.count}, SnesFourBitplane)
                  .error.kind,
              c.kind);
  }
}

// True colour: each pixel the lowest index holding its colour; a colour held nowhere, or only
// at an index the format cannot hold, is refused at its pixel.
TEST(SheetTilesFromColours, MatchesColoursAgainstThePalette) {
  std::array<Color16, 256> palette = defaultPalette;
  palette[1] = 0xABCD;
  palette[7] = 0xABCD;
  palette[40] = 0x4321;
  std::vector<Color16> pixels(8 * 8, palette[0]);
  pixels[3] = 0xABCD;
  pixels[9] = palette[15];
  const SheetTiles tiles = sheetTilesFromColours(8, 8, pixels, palette.data(), SnesFourBitplane);
  ASSERT_TRUE(tiles.ok());
  EXPECT_EQ(tiles.tiles[3], 1);
  EXPECT_EQ(tiles.tiles[9], 15);
  EXPECT_EQ(tiles.tiles[0], 0);

  pixels[8 * 5 + 6] = 0x4321;  // index 40: beyond 16 colours
  const SheetTiles tooHigh = sheetTilesFromColours(8, 8, pixels, palette.data(), SnesFourBitplane);
  EXPECT_EQ(tooHigh.error.kind, SheetRefusal::IndexTooLarge);
  EXPECT_EQ(tooHigh.error.pixel, (PixelPos{6, 5}));
  EXPECT_EQ(tooHigh.error.index, 40);
  EXPECT_TRUE(sheetTilesFromColours(8, 8, pixels, palette.data(), SnesEightBitplane).ok());

  pixels[8 * 2 + 7] = 0x0821;  // in no entry
  const SheetTiles missing = sheetTilesFromColours(8, 8, pixels, palette.data(), SnesEightBitplane);
  EXPECT_EQ(missing.error.kind, SheetRefusal::ColourNotInPalette);
  EXPECT_EQ(missing.error.pixel, (PixelPos{7, 2}));
  EXPECT_EQ(missing.error.colour, 0x0821);
}

}  // namespace
}  // namespace quillet
