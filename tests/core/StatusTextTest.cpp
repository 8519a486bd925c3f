// The status line's texts about the cell or tile under the pointer.
#include <gtest/gtest.h>

#include "core/StatusText.h"

namespace quillet {
namespace {

struct CellCase {
  int col, row;
  MapEntry entry;
  const char* text;
};

class CellStatusText : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellStatusText, NamesTheCellItsEntryTilePaletteAndFlips) {
  const CellCase& c = GetParam();
  EXPECT_EQ(cellStatusText(c.col, c.row, c.entry), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, CellStatusText,
    ::testing::Values(CellCase{0, 0, 0x0000, "0,0 $0000 tile 0 pal 0 -"},
                      CellCase{12, 5, 0xC7FF, "12,5 $C7FF tile 1023 pal 1 XY"},
                      CellCase{3, 2, 0x4C05, "3,2 $4C05 tile 5 pal 3 X"},
                      CellCase{39, 29, 0x9C00, "39,29 $9C00 tile 0 pal 7 Y"},
                      // The priority bit is stored but is none of the fields shown.
                      CellCase{1, 1, 0x2001, "1,1 $2001 tile 1 pal 0 -"}));

TEST(CellStatusText, TheWidestTextIsTheOneTheFieldIsFittedTo) {
  EXPECT_EQ(cellStatusText(79, 199, 0xFFFF), kWidestCellStatus) << "the map's last cell";
}

TEST(TileStatusText, NamesTheTileInDecimalAndHex) {
  EXPECT_EQ(tileStatusText(0), "tile 0 ($000)");
  EXPECT_EQ(tileStatusText(115), "tile 115 ($073)");
  EXPECT_EQ(tileStatusText(8191), "tile 8191 ($1FFF)");
}

}  // namespace
}  // namespace quillet
