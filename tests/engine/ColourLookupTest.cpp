#include <gtest/gtest.h>

#include <array>

#include "core/EditorState.h"
#include "engine/ColourLookup.h"

namespace quillet {
namespace {

void expectSameAsLinearSearch(const std::array<Color16, 256>& palette) {
  for (int c = 0; c < 65536; ++c) {
    const auto colour = static_cast<Color16>(c);
    ASSERT_EQ(findColour(palette.data(), colour), findColourLinear(palette.data(), colour))
        << "colour " << c;
  }
}

std::array<Color16, 256> withDuplicates() {
  std::array<Color16, 256> p{};
  for (int i = 0; i < 256; ++i) p[i] = static_cast<Color16>(0x1000 + (i % 50) * 3);
  p[3] = p[9] = 0xBEEF;
  p[255] = 0x0000;  // black only at the top: absent colours and black must still differ
  return p;
}

TEST(FindColour, AgreesWithTheLinearSearchForEveryColour) {
  expectSameAsLinearSearch(defaultPalette);
  expectSameAsLinearSearch(withDuplicates());
  expectSameAsLinearSearch(std::array<Color16, 256>{});  // all black
}

TEST(FindColour, LowestIndexWinsAndAbsentColoursGiveZero) {
  const auto p = withDuplicates();
  EXPECT_EQ(findColour(p.data(), 0xBEEF), 3);
  EXPECT_EQ(findColour(p.data(), 0x1000), 0);
  EXPECT_EQ(findColour(p.data(), 0x0000), 255);
  EXPECT_EQ(findColour(p.data(), 0x0001), 0);  // held nowhere
  EXPECT_EQ(findColour(defaultPalette.data(), 0x0000), 0);
  EXPECT_EQ(findColour(defaultPalette.data(), 0xFFFF), 15);
}

// The table must follow the palette's contents, not just which table is passed: a palette
// loaded into the same array must never be answered from the old lookup.
TEST(FindColour, FollowsChangesToThePaletteContents) {
  std::array<Color16, 256> p = defaultPalette;
  EXPECT_EQ(findColour(p.data(), 0xFFFF), 15);
  p[2] = 0xFFFF;
  EXPECT_EQ(findColour(p.data(), 0xFFFF), 2);
  p[2] = 0x1234;
  p[15] = 0x4321;
  EXPECT_EQ(findColour(p.data(), 0xFFFF), 31);
  EXPECT_EQ(findColour(p.data(), 0x1234), 2);
  p.fill(0);
  expectSameAsLinearSearch(p);
}

TEST(FindColour, AlternatingBetweenTablesStaysCorrect) {
  std::array<Color16, 256> a = withDuplicates();
  std::array<Color16, 256> b{};
  std::array<Color16, 256> c = defaultPalette;
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(findColour(a.data(), 0xBEEF), 3);
    EXPECT_EQ(findColour(b.data(), 0xBEEF), 0);
    EXPECT_EQ(findColour(c.data(), 0xAD55), 7);
    EXPECT_EQ(findColour(defaultPalette.data(), 0xAD55), 7);
  }
  a[200] = 0xAD55;  // changed while another table is cached
  EXPECT_EQ(findColour(b.data(), 0xAD55), 0);
  EXPECT_EQ(findColour(a.data(), 0xAD55), 200);
}

TEST(ColourLookup, RebuildsOnlyForDifferentContents) {
  ColourLookup lookup;
  std::array<Color16, 256> p = defaultPalette;
  EXPECT_FALSE(lookup.builtFor(p.data()));
  lookup.update(p.data());
  EXPECT_TRUE(lookup.builtFor(defaultPalette.data()));  // equal contents, other array
  EXPECT_EQ(lookup[0x738E], 24);
  p[24] = 0;
  EXPECT_FALSE(lookup.builtFor(p.data()));
  lookup.update(p.data());
  EXPECT_EQ(lookup[0x738E], 0);
}

}  // namespace
}  // namespace quillet
