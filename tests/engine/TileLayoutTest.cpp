// The byte layouts written out by hand, independent of the codec's own tables: one set bit in
// the raw bytes of a tile gives one pixel one colour index, and that pixel encodes back to the
// same single bit.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/TileCodec.h"

namespace quillet {
namespace {

// Where the bit for pixel (x, y) of plane `plane` lies, for x and y in {0, 7}: byte offsets of
// rows 0 and 7, and the bit of column 0 (the column 7 bit is 0x01). For Mode 7 the "plane" is
// bit `plane` of the pixel's own byte, so the offsets are those of columns 0 and 7 as well.
struct PlaneRows {
  TileFormat format;
  int plane;
  int row0;  // byte of row 0
  int row7;  // byte of row 7
};

constexpr PlaneRows kPlaneRows[] = {
    {NesOneBitplane, 0, 0, 7},      {NesTwoBitplane, 0, 0, 7},      {NesTwoBitplane, 1, 8, 15},
    {SnesTwoBitplane, 0, 0, 14},    {SnesTwoBitplane, 1, 1, 15},    {SnesFourBitplane, 0, 0, 14},
    {SnesFourBitplane, 1, 1, 15},   {SnesFourBitplane, 2, 16, 30},  {SnesFourBitplane, 3, 17, 31},
    {SnesEightBitplane, 0, 0, 14},  {SnesEightBitplane, 1, 1, 15},  {SnesEightBitplane, 2, 16, 30},
    {SnesEightBitplane, 3, 17, 31}, {SnesEightBitplane, 4, 32, 46}, {SnesEightBitplane, 5, 33, 47},
    {SnesEightBitplane, 6, 48, 62}, {SnesEightBitplane, 7, 49, 63}, {SnesMode7, 0, 0, 56},
    {SnesMode7, 3, 0, 56},          {SnesMode7, 7, 0, 56},
};
constexpr int kTileBytes[kTileFormatCount] = {8, 16, 16, 32, 64, 64};

struct OneBit {
  int offset;
  std::uint8_t value;
  int x, y;  // the pixel it sets
};

// The four corner pixels' bits for one plane.
std::array<OneBit, 4> cornerBits(const PlaneRows& r) {
  const std::uint8_t bit = static_cast<std::uint8_t>(1 << r.plane);
  if (r.format == SnesMode7) {
    return {{{r.row0, bit, 0, 0},
             {r.row0 + 7, bit, 7, 0},
             {r.row7, bit, 0, 7},
             {r.row7 + 7, bit, 7, 7}}};
  }
  return {{{r.row0, 0x80, 0, 0}, {r.row0, 0x01, 7, 0}, {r.row7, 0x80, 0, 7}, {r.row7, 0x01, 7, 7}}};
}

// Colour i is 0x1000 + i: all distinct, so every index shows as itself.
std::array<Color16, 256> distinctPalette() {
  std::array<Color16, 256> p{};
  for (int i = 0; i < 256; ++i) p[i] = static_cast<Color16>(0x1000 + i);
  return p;
}

class TileLayoutTest : public ::testing::TestWithParam<PlaneRows> {};

TEST_P(TileLayoutTest, OneSetBitIsOneIndexBitOfOnePixelBothWays) {
  const PlaneRows r = GetParam();
  const auto palette = distinctPalette();
  const int size = kTileBytes[r.format];
  ASSERT_EQ(size, tileFormat(r.format).bytesPerTile);
  for (const OneBit& b : cornerBits(r)) {
    SCOPED_TRACE(::testing::Message() << "byte " << b.offset << " = " << int(b.value) << ", pixel ("
                                      << b.x << ", " << b.y << ")");
    std::vector<std::uint8_t> tile(size, 0);
    tile[b.offset] = b.value;
    std::vector<Color16> pixels(64, 0xFFFF);
    ASSERT_EQ(decodeBank(tile.data(), size, r.format, palette.data(), pixels.data()), 64);
    for (int i = 0; i < 64; ++i) {
      const bool set = i == 8 * b.y + b.x;
      ASSERT_EQ(pixels[i], palette[set ? 1 << r.plane : 0]) << "pixel " << i % 8 << "," << i / 8;
    }
    std::vector<std::uint8_t> back(size, 0xEE);
    encodeBank(pixels.data(), size, r.format, palette.data(), back.data());
    EXPECT_EQ(back, tile);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPlaneOfEveryFormat, TileLayoutTest, ::testing::ValuesIn(kPlaneRows),
                         [](const auto& info) {
                           return "format" + std::to_string(info.param.format) + "_plane" +
                                  std::to_string(info.param.plane);
                         });

}  // namespace
}  // namespace quillet
