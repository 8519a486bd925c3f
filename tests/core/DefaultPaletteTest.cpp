#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "core/EditorState.h"

namespace quillet {
namespace {

TEST(DefaultPalette, TellingEntries) {
  const struct {
    int index;
    Color16 colour;
  } cases[] = {{0, 0x0000},   {1, 0x0015},   {6, 0xAAA0},   {7, 0xAD55},  {15, 0xFFFF},
               {17, 0x10A2},  {24, 0x738E},  {32, 0x001F},  {40, 0xF800}, {56, 0x7BFF},
               {104, 0x000E}, {176, 0x0008}, {247, 0x2988}, {255, 0x0000}};
  for (const auto& c : cases) {
    EXPECT_EQ(defaultPalette[c.index], c.colour) << "entry " << c.index;
  }
  EXPECT_EQ(defaultPalette[24], kMapBackground);
}

// Every set of entries holding one colour: exactly the black ones, white at 15 and 31, and
// four pairs whose red and blue differ only below the 5 bits kept.
TEST(DefaultPalette, EqualColoursStandOnlyWhereExpected) {
  std::map<Color16, std::vector<int>> byColour;
  for (int i = 0; i < 256; ++i) byColour[defaultPalette[i]].push_back(i);
  std::set<std::vector<int>> repeated;
  for (const auto& [colour, indices] : byColour) {
    if (indices.size() > 1) repeated.insert(indices);
  }
  const std::set<std::vector<int>> expected = {{0, 16, 248, 249, 250, 251, 252, 253, 254, 255},
                                               {15, 31},
                                               {225, 226},
                                               {230, 231},
                                               {238, 239},
                                               {241, 242}};
  EXPECT_EQ(repeated, expected);
}

}  // namespace
}  // namespace quillet
