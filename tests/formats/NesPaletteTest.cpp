#include "formats/NesPalette.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "NesPaletteModel.h"
#include "formats/NesMasterPalette.h"

namespace quillet {
namespace {

// A master palette whose colour n is red 4n, green 255 - 4n, blue n: every colour differs and
// its Color16 is known without the code under test.
MasterPalette rampMaster() {
  MasterPalette m{};
  for (int n = 0; n < 64; ++n) {
    m[3 * n] = static_cast<std::uint8_t>(4 * n);
    m[3 * n + 1] = static_cast<std::uint8_t>(255 - 4 * n);
    m[3 * n + 2] = static_cast<std::uint8_t>(n);
  }
  return m;
}
Color16 rampColour(int n) {
  return static_cast<Color16>((4 * n) >> 3 << 11 | (255 - 4 * n) >> 2 << 5 | n >> 3);
}

TEST(OpenNesPalette, ShowsTheFourSubpalettesWithTheSharedColourFirst) {
  // Bytes 4, 8 and 12 hold colours the screen does not show; 0x4F and 0xD6 are past 0x3F.
  const std::vector<std::uint8_t> bytes = {0x0F, 0x00, 0x10, 0x30, 0x21, 0x4F, 0x16, 0x27,
                                           0x3A, 0x2A, 0x1A, 0x0A, 0x11, 0xD6, 0x02, 0x3F};
  const NesPaletteOpen open = openNesPalette(bytes);
  ASSERT_EQ(open.status, NesPaletteStatus::Ok);
  const auto colours = nesBackgroundColours(open.palette, rampMaster());
  const int shown[16] = {0x0F, 0x00, 0x10, 0x30, 0x0F, 0x0F, 0x16, 0x27,
                         0x0F, 0x2A, 0x1A, 0x0A, 0x0F, 0x16, 0x02, 0x3F};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(colours[i], rampColour(shown[i])) << "entry " << i;
  // Written back as read, the bytes past 0x3F and the hidden entries included.
  EXPECT_EQ(nesPaletteBytes(open.palette), bytes);
}

TEST(OpenNesPalette, KeepsTheSpriteHalfOfAFullPalette) {
  std::vector<std::uint8_t> bytes(32);
  for (int i = 0; i < 32; ++i) bytes[i] = static_cast<std::uint8_t>(i * 3 + 1);
  const NesPaletteOpen open = openNesPalette(bytes);
  ASSERT_EQ(open.status, NesPaletteStatus::Ok);
  EXPECT_EQ(open.palette.background[15], 46);
  EXPECT_EQ(nesPaletteBytes(open.palette), bytes);
}

TEST(OpenNesPalette, TakesThePaletteAtTheStartOfAnAreaAndKeepsTheRestForTheSave) {
  for (const std::size_t n : {64u, 192u, 256u}) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 2);
    const NesPaletteOpen open = openNesPalette(bytes);
    ASSERT_EQ(open.status, NesPaletteStatus::Ok) << n;
    EXPECT_EQ(open.length, n);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(open.palette.background[i], bytes[i]) << n << " " << i;
    EXPECT_EQ(nesPaletteBytes(open.palette), bytes) << n;
  }
}

TEST(OpenNesPalette, RefusesOtherLengths) {
  for (const std::size_t n : {0u, 1u, 15u, 17u, 31u, 33u, 63u, 257u, 512u}) {
    const NesPaletteOpen open = openNesPalette(std::vector<std::uint8_t>(n, 0x0F));
    EXPECT_EQ(open.status, NesPaletteStatus::WrongLength) << n;
    EXPECT_EQ(open.length, n);
  }
}

TEST(NesPaletteByteOf, EntryZeroOfEverySubpaletteIsTheSharedByte) {
  const int bytes[16] = {0, 1, 2, 3, 0, 5, 6, 7, 0, 9, 10, 11, 0, 13, 14, 15};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(nesPaletteByteOf(i), bytes[i]) << i;
}

TEST(OpenMasterPalette, TakesThePlainSixtyFourColours) {
  const MasterPalette ramp = rampMaster();
  std::vector<std::uint8_t> plain(ramp.begin(), ramp.end());
  std::vector<std::uint8_t> emphasis = plain;
  for (int v = 1; v < 8; ++v) {
    for (int i = 0; i < 192; ++i) emphasis.push_back(static_cast<std::uint8_t>(i ^ v * 37));
  }
  for (const auto& bytes : {plain, emphasis}) {
    const MasterPaletteOpen open = openMasterPalette(bytes);
    ASSERT_EQ(open.status, MasterPaletteStatus::Ok) << bytes.size();
    EXPECT_EQ(open.palette, ramp) << bytes.size();
  }
  for (const std::size_t n : {0u, 3u, 191u, 193u, 384u, 1535u, 1537u}) {
    const MasterPaletteOpen open = openMasterPalette(std::vector<std::uint8_t>(n, 0x80));
    EXPECT_EQ(open.status, MasterPaletteStatus::WrongLength) << n;
    EXPECT_EQ(open.length, n);
  }
}

TEST(MasterColour, KeepsTheTopBitsOfEachChannelAndReadsTheLowSixBitsOfTheNumber) {
  MasterPalette m{};
  m[0] = 0xFF, m[1] = 0x80, m[2] = 0x08;        // colour 0
  m[189] = 0x07, m[190] = 0x03, m[191] = 0xF8;  // colour 63
  EXPECT_EQ(masterColour(m, 0x00), 0xFC01);
  EXPECT_EQ(masterColour(m, 0x40), 0xFC01);
  EXPECT_EQ(masterColour(m, 0x3F), 0x001F);
  EXPECT_EQ(masterColour(m, 0xFF), 0x001F);
}

std::vector<std::uint8_t> committedPalette() {
  std::ifstream in(std::filesystem::path(QUILLET_SOURCE_DIR) / "data" / "nes-master.pal",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped palette is what the tool's model makes, and the table compiled in is that file.
TEST(DefaultMasterPalette, IsTheCommittedFileTheToolMakes) {
  const auto committed = committedPalette();
  ASSERT_EQ(committed.size(), 192u);
  const auto made = nes_palette_model::masterPalette();
  EXPECT_TRUE(std::equal(made.begin(), made.end(), committed.begin()));
  const MasterPalette& compiled = defaultMasterPalette();
  EXPECT_TRUE(std::equal(compiled.begin(), compiled.end(), committed.begin()));
}

// What the model must get right whatever its fine tuning: greys for hues 0 and 13, black for
// 14 and 15, $20 and $30 white, brightness rising with the luminance, and the hues where a
// television puts them.
TEST(DefaultMasterPalette, HasTheConsoleGreysAndHues) {
  const MasterPalette& m = defaultMasterPalette();
  const auto rgb = [&](int n) { return std::array<int, 3>{m[3 * n], m[3 * n + 1], m[3 * n + 2]}; };
  for (int luma = 0; luma < 4; ++luma) {
    for (const int hue : {0, 13, 14, 15}) {
      const auto c = rgb(16 * luma + hue);
      EXPECT_TRUE(c[0] == c[1] && c[1] == c[2]) << std::hex << 16 * luma + hue;
    }
    EXPECT_EQ(rgb(16 * luma + 14), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(rgb(16 * luma + 15), (std::array<int, 3>{0, 0, 0}));
  }
  EXPECT_EQ(rgb(0x0D), (std::array<int, 3>{0, 0, 0}));  // below black, clamped
  EXPECT_EQ(rgb(0x20), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(rgb(0x30), (std::array<int, 3>{255, 255, 255}));
  EXPECT_LT(rgb(0x00)[0], rgb(0x10)[0]);
  EXPECT_LT(rgb(0x2D)[0], rgb(0x00)[0]);
  EXPECT_LT(rgb(0x10)[0], rgb(0x3D)[0]);
  // Channel that leads each hue: blue for 1-2, red for 5-7, green for 9-11.
  const struct {
    int n, leading;
  } hues[] = {{0x11, 2}, {0x12, 2}, {0x15, 0}, {0x16, 0},
              {0x17, 0}, {0x19, 1}, {0x1A, 1}, {0x1B, 1}};
  for (const auto& h : hues) {
    const auto c = rgb(h.n);
    for (int k = 0; k < 3; ++k) {
      if (k == h.leading) continue;
      EXPECT_GT(c[h.leading], c[k]) << std::hex << h.n;
    }
  }
}

}  // namespace
}  // namespace quillet
