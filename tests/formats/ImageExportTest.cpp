// The pictures of the PNG export: the map area cut from its buffer, and the tile sheet as the raw
// tiles' colour indices.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "engine/TileCodec.h"
#include "formats/ImageExport.h"
#include "support/ReferenceEngine.h"
#include "support/TestBytes.h"

namespace quillet {
namespace {

using test::randomBytes;

constexpr TileFormat kAllFormats[] = {NesOneBitplane,   NesTwoBitplane,    SnesTwoBitplane,
                                      SnesFourBitplane, SnesEightBitplane, SnesMode7};

TEST(RgbArea, TakesTheTopLeftOfAStridedPicture) {
  std::vector<Color16> picture(10 * 4, 0x0000);
  picture[0] = 0xFFFF;
  picture[1 * 10 + 2] = 0xF800;
  picture[3 * 10 + 9] = 0x001F;  // outside the 3 x 2 area
  const std::vector<std::uint8_t> rgb = rgbArea(picture.data(), 10, 3, 2);
  ASSERT_EQ(rgb.size(), 3u * 2 * 3);
  EXPECT_EQ(std::vector<std::uint8_t>(rgb.begin(), rgb.begin() + 3),
            (std::vector<std::uint8_t>{255, 255, 255}));
  EXPECT_EQ(std::vector<std::uint8_t>(rgb.begin() + 15, rgb.end()),
            (std::vector<std::uint8_t>{255, 0, 0}));
  EXPECT_TRUE(rgbArea(picture.data(), 10, 0, 2).empty());
}

// The indices are what the plain decoder gives through a palette whose entry i is i.
TEST(DecodeTileIndices, MatchesThePlainDecoderInEveryFormat) {
  std::array<Color16, 256> identity{};
  for (int i = 0; i < 256; ++i) identity[i] = static_cast<Color16>(i);
  for (TileFormat f : kAllFormats) {
    SCOPED_TRACE(static_cast<int>(f));
    const int tiles = 5;
    const std::vector<std::uint8_t> bytes = randomBytes(tiles * tileFormat(f).bytesPerTile, 7 + f);
    // A partial last tile counts as a whole one.
    const std::int32_t bankBytes = (tiles - 1) * tileFormat(f).bytesPerTile + 3;
    std::vector<Color16> expected(tiles * 64);
    ASSERT_EQ(decodeTilesReference(bytes.data(), bankBytes, f, identity.data(), expected.data()),
              tiles * 64);
    std::vector<std::uint8_t> indices(tiles * 64, 0xEE);
    ASSERT_EQ(decodeTileIndices(bytes.data(), bankBytes, f, indices.data()), tiles * 64);
    for (int i = 0; i < tiles * 64; ++i) ASSERT_EQ(indices[i], expected[i]) << i;
  }
}

TEST(SheetIndices, SixteenTilesARowAndEveryTileOfTheBank) {
  // 17 NES 1-bitplane tiles, tile t all ones in row t % 8: two rows of tiles.
  std::vector<std::uint8_t> bytes(17 * 8 + 64, 0);
  for (int t = 0; t < 17; ++t) bytes[t * 8 + t % 8] = 0xFF;
  const IndexedSheet sheet = sheetIndices(bytes.data(), bytes.size(), 17 * 8, NesOneBitplane);
  ASSERT_EQ(sheet.width, 128);
  ASSERT_EQ(sheet.height, 16);
  ASSERT_EQ(sheet.indices.size(), 128u * 16);
  const auto at = [&](int x, int y) { return sheet.indices[y * 128 + x]; };
  EXPECT_EQ(at(0, 0), 1);  // tile 0, row 0
  EXPECT_EQ(at(7, 1), 0);
  EXPECT_EQ(at(8 + 3, 1), 1);  // tile 1, row 1
  EXPECT_EQ(at(120, 7), 1);    // tile 15, row 7
  EXPECT_EQ(at(5, 8), 1);      // tile 16 opens the second row
  // The cells after the last tile are index 0.
  for (int y = 8; y < 16; ++y) {
    for (int x = 8; x < 128; ++x) ASSERT_EQ(at(x, y), 0) << x << ", " << y;
  }
}

TEST(SheetIndices, PartialTilesAndShortBuffers) {
  // 100 bytes of NES 1-bitplane: 13 tiles, the last one with its last 4 bytes 0.
  std::vector<std::uint8_t> bytes(200, 0xFF);
  for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = 0;
  IndexedSheet sheet = sheetIndices(bytes.data(), bytes.size(), 100, NesOneBitplane);
  ASSERT_EQ(sheet.height, 8);
  EXPECT_EQ(sheet.indices[3 * 128 + 12 * 8], 1);  // tile 12, row 3: in the file
  EXPECT_EQ(sheet.indices[4 * 128 + 12 * 8], 0);  // row 4: past the file
  EXPECT_EQ(sheet.indices[0 * 128 + 13 * 8], 0);  // no tile 13
  // Only whole tiles that the buffer holds are read; nothing at all gives an empty sheet.
  sheet = sheetIndices(bytes.data(), 20, 100, NesOneBitplane);
  EXPECT_EQ(sheet.height, 8);
  EXPECT_EQ(sheet.indices[0 * 128 + 2 * 8], 0);
  EXPECT_TRUE(sheetIndices(bytes.data(), bytes.size(), 0, SnesFourBitplane).indices.empty());
  EXPECT_TRUE(sheetIndices(bytes.data(), 31, 100, SnesFourBitplane).indices.empty());
}

}  // namespace
}  // namespace quillet
