/*
 * Checks the low-level pixel helpers (fills, copies, block writes, flips and turns, colour
 * conversion) and the file length helper on small inputs with hand-worked results. Each test
 * builds its own buffers, so none depends on another or on their order. Where a helper writes part
 * of a buffer, the rest holds a marker value that must survive, which exposes a write outside the
 * range. The flip and turn tests start from pixels that equal their own index, so a result shows
 * where each pixel came from.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <numeric>
#include <vector>

#include "core/EditorState.h"
#include "engine/PixelOps.h"
#include "support/TempDir.h"

namespace quillet {
namespace {

TEST(Fill16, FillsExactlyNValues) {
  std::array<Color16, 6> buf{};
  buf.fill(7);
  // Starting at element 1 leaves a 7 on both sides of the run, so one value too many or a wrong
  // start shows up.
  fill16(buf.data() + 1, 0xABCD, 4);
  EXPECT_EQ(buf, (std::array<Color16, 6>{7, 0xABCD, 0xABCD, 0xABCD, 0xABCD, 7}));
}

TEST(Copy16, CountsOfZeroOrLessChangeNothing) {
  for (int n : {0, -1, -1000}) {
    std::array<Color16, 4> dst{1, 2, 3, 4};
    const std::array<Color16, 4> src{9, 9, 9, 9};
    fill16(dst.data(), 5, n);
    copy16(dst.data(), src.data(), n, CopyPlain);
    // Indexed mode reads the source as bytes, so the colour array serves here: with these counts
    // nothing may be read from it.
    copy16(dst.data(), src.data(), n, CopyIndexed, defaultPalette.data());
    EXPECT_EQ(dst, (std::array<Color16, 4>{1, 2, 3, 4})) << n;
  }
}

TEST(Copy16, PlainCopiesColours) {
  const std::array<Color16, 3> src{0x1234, 0xFFFF, 0};
  std::array<Color16, 4> dst{};
  dst.fill(0x5555);
  copy16(dst.data(), src.data(), 3, CopyPlain);
  EXPECT_EQ(dst, (std::array<Color16, 4>{0x1234, 0xFFFF, 0, 0x5555}));
}

TEST(Copy16, IndexedLooksBytesUpInTheGivenPalette) {
  std::array<Color16, 256> palette{};
  std::iota(palette.begin(), palette.end(), Color16{0x4000});
  // Byte 255 must be taken as unsigned: it selects 0x4000 + 255 = 0x40FF, where a signed read
  // would index before the palette.
  const std::uint8_t src[] = {0, 1, 255};
  std::array<Color16, 3> dst{};
  copy16(dst.data(), src, 3, CopyIndexed, palette.data());
  EXPECT_EQ(dst, (std::array<Color16, 3>{0x4000, 0x4001, 0x40FF}));
}

TEST(BlitBlock, WritesOnlyTheBlockIntoTheStridedPicture) {
  std::vector<Color16> picture(10 * 6, 0xEEEE);
  std::array<Color16, 6> block{1, 2, 3, 4, 5, 6};  // 2 rows of 3
  // The sizes are passed as rows, columns, then the picture's stride. The block starts at element
  // 14, column 4 of row 1, and its second row one stride later at 24.
  blitBlock(picture.data() + 1 * 10 + 4, block.data(), 2, 3, 10);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = y >= 1 && y < 3 && x >= 4 && x < 7;
      // For example, (5, 2) is row 1, column 1 of the block, so it expects block[4], which is 5.
      const Color16 expected = inside ? block[(y - 1) * 3 + (x - 4)] : 0xEEEE;
      EXPECT_EQ(picture[y * 10 + x], expected) << x << "," << y;
    }
  }
}

std::array<Color16, 64> numbered() {
  std::array<Color16, 64> b{};
  std::iota(b.begin(), b.end(), Color16{0});
  return b;
}

TEST(FlipRotate, FlipsAndTurnsAn8x8Block) {
  const auto original = numbered();
  const struct {
    std::uint8_t flags;
    int (*source)(int x, int y);  // old index of new pixel (x, y)
  } cases[] = {
      {0, [](int x, int y) { return y * 8 + x; }},
      {FlipX, [](int x, int y) { return y * 8 + 7 - x; }},
      {FlipY, [](int x, int y) { return (7 - y) * 8 + x; }},
      {FlipX | FlipY, [](int x, int y) { return (7 - y) * 8 + 7 - x; }},
      // Clockwise: new (x, y) = old (y, 7 - x).
      {Rotate, [](int x, int y) { return (7 - x) * 8 + y; }},
      // First the flip, then the turn.
      {FlipX | Rotate, [](int x, int y) { return (7 - x) * 8 + 7 - y; }},
  };
  // The combined case pins the order of the steps: flip then turn puts old pixel 63 at (0, 0),
  // while turn then flip would put old pixel 0 there.
  for (const auto& c : cases) {
    // flipRotate works in place, so every case needs a fresh copy.
    auto block = original;
    flipRotate(block.data(), 8, 8, c.flags);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        ASSERT_EQ(block[y * 8 + x], original[c.source(x, y)])
            << "flags " << int(c.flags) << " at " << x << "," << y;
      }
    }
  }
}

TEST(FlipRotate, TopRowTurnsIntoTheRightColumnAndFourTurnsRestore) {
  std::array<Color16, 64> block{};
  block.fill(0xB);
  fill16(block.data(), 0xA, 8);
  auto turned = block;
  flipRotate(turned.data(), 8, 8, Rotate);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(turned[y * 8 + x], x == 7 ? 0xA : 0xB);
  }
  auto numbers = numbered();
  // The numbered block is used because every pixel differs, so any misplaced one is noticed.
  for (int i = 0; i < 4; ++i) flipRotate(numbers.data(), 8, 8, Rotate);
  EXPECT_EQ(numbers, numbered());
}

TEST(FlipRotate, NonSquareBlocksFlipButDoNotTurn) {
  std::array<Color16, 6> block{1, 2, 3, 4, 5, 6};  // 2 rows of 3
  // FlipX gives 3 2 1 6 5 4 and FlipY then swaps the rows; the Rotate flag has no effect on a 2 by
  // 3 block.
  flipRotate(block.data(), 2, 3, FlipX | FlipY | Rotate);
  EXPECT_EQ(block, (std::array<Color16, 6>{6, 5, 4, 3, 2, 1}));
  flipRotate(block.data(), 0, 3, FlipX);  // empty block: nothing to do
  EXPECT_EQ(block, (std::array<Color16, 6>{6, 5, 4, 3, 2, 1}));
}

// The window colour of the Tile Editor's swatches and frames: each channel shifted up with zero
// low bits, red in bits 0-7, green in 8-15, blue in 16-23.
TEST(ToWindowColour, ShiftsEachChannelUpWithZeroLowBits) {
  const struct {
    Color16 c;
    std::uint32_t red, green, blue;
  } cases[] = {
      {0xFFFF, 248, 252, 248}, {0xF800, 248, 0, 0},     {0x07E0, 0, 252, 0},
      {0x001F, 0, 0, 248},     {0x0000, 0, 0, 0},       {0x738E, 112, 112, 112},
      {0x0821, 8, 4, 8},       {0x8410, 128, 128, 128},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.c);
    // Shifts bind tighter than the bitwise or, so 0x738E expects 112 in each of the three bytes,
    // 0x707070.
    EXPECT_EQ(toWindowColour(t.c), t.red | t.green << 8 | t.blue << 16);
  }
}

// The expansion of the PNG exports, which matches what Qt shows for an RGB565 picture.
TEST(ExpandRgb565, ReplicatesTheTopBitsIntoTheLowOnes) {
  const struct {
    Color16 c;
    Rgb888 expected;
  } cases[] = {
      {0xFFFF, {255, 255, 255}}, {0x0000, {0, 0, 0}},       {0xF800, {255, 0, 0}},
      {0x07E0, {0, 255, 0}},     {0x001F, {0, 0, 255}},     {0x8410, {132, 130, 132}},
      {0x0821, {8, 4, 8}},       {0x738E, {115, 113, 115}},
  };
  // For 0x8410, red is 16 of 5 bits, giving 128 + (16 >> 2) = 132, and green is 32 of 6 bits,
  // giving 128 + (32 >> 4) = 130.
  for (const auto& t : cases) {
    SCOPED_TRACE(t.c);
    EXPECT_EQ(expandRgb565(t.c), t.expected);
  }
}

TEST(FileLength, MeasuresWithoutMovingThePosition) {
  test::TempDir dir;
  const std::string path = dir.write("t.map", std::vector<std::uint8_t>(6400, 1));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // A start away from zero tells restoring the position apart from rewinding, and the full length
  // of 6400 from the 6300 bytes left.
  ASSERT_EQ(std::fseek(f, 100, SEEK_SET), 0);
  EXPECT_EQ(fileLength(f), 6400);
  EXPECT_EQ(std::ftell(f), 100);
  std::fclose(f);

  const std::string empty = dir.write("e.map", {});
  f = std::fopen(empty.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(fileLength(f), 0);
  std::fclose(f);

  // A null file gives -1, which keeps it distinct from the 0 of an empty file.
  EXPECT_EQ(fileLength(nullptr), -1);
}

}  // namespace
}  // namespace quillet
