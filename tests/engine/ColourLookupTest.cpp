/*
 * Holds the ColourLookup table to the answers of findColour, which searches the palette itself,
 * and then pins those answers for chosen colours. The second part is needed because the first
 * would also pass if both were wrong in the same way.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/EditorState.h"
#include "engine/ColourLookup.h"

namespace quillet {
namespace {

void expectTableAgreesWithTheSearch(const std::array<Color16, 256>& palette) {
  const ColourLookup lookup(palette.data());
  // The counter is an int because a 16-bit one would wrap to 0 before reaching 65536 and never end
  // the loop.
  for (int c = 0; c < 65536; ++c) {
    const auto colour = static_cast<Color16>(c);
    ASSERT_EQ(lookup[colour], findColour(palette.data(), colour)) << "colour " << c;
  }
}

std::array<Color16, 256> withDuplicates() {
  std::array<Color16, 256> p{};
  // Fifty colours repeat through the palette: 0x1000 stands at 0, 50, 100 and so on to 250.
  for (int i = 0; i < 256; ++i) p[i] = static_cast<Color16>(0x1000 + (i % 50) * 3);
  p[3] = p[9] = 0xBEEF;
  p[255] = 0x0000;  // black only at the top: absent colours and black must still differ
  return p;
}

TEST(ColourLookup, AgreesWithTheSearchForEveryColour) {
  expectTableAgreesWithTheSearch(defaultPalette);
  expectTableAgreesWithTheSearch(withDuplicates());
  expectTableAgreesWithTheSearch(std::array<Color16, 256>{});  // all black
}

TEST(FindColour, LowestIndexWinsAndAbsentColoursGiveZero) {
  const auto p = withDuplicates();
  const ColourLookup lookup(p.data());
  const struct {
    Color16 colour;
    int index;
  } cases[] = {{0xBEEF, 3}, {0x1000, 0}, {0x0000, 255}, {0x0001, 0} /* held nowhere */};
  // An index of 0 is ambiguous: 0x1000 really is entry 0, while 0x0001 is absent.
  for (const auto& c : cases) {
    EXPECT_EQ(findColour(p.data(), c.colour), c.index) << c.colour;
    EXPECT_EQ(lookup[c.colour], c.index) << c.colour;
  }
  EXPECT_EQ(findColour(defaultPalette.data(), 0x0000), 0);
  EXPECT_EQ(findColour(defaultPalette.data(), 0xFFFF), 15);
  EXPECT_EQ(findColour(nullptr, 0xFFFF), 0);
}

}  // namespace
}  // namespace quillet
