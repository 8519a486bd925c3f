// The conversion of "description|pattern" filters into Qt's name filters.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include "platform/FilterString.h"

namespace quillet {
namespace {

struct FilterCase {
  const char* filter;
  QStringList expected;
};
// Test names keep only the letters and digits of the filter.
void PrintTo(const FilterCase& c, std::ostream* os) {
  for (const char* p = c.filter; *p; ++p) {
    *os << (std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
  }
}

class FilterString : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterString, ConvertsEachDescriptionPatternPair) {
  EXPECT_EQ(toQtNameFilters(QString::fromLatin1(GetParam().filter)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FilterString,
    ::testing::Values(FilterCase{"ZST files (*.zs*)|*.zs*", {"ZST files (*.zs*) (*.zs*)"}},
                      FilterCase{"Tilemaps ( *.map, *.dat )| *.map; *.dat",
                                 {"Tilemaps ( *.map, *.dat ) (*.map *.dat)"}},
                      FilterCase{"Tile files ( *.dat ) | *.dat; All files ( *.* ) | *.*",
                                 {"Tile files ( *.dat ) (*.dat)", "*.*"}},
                      FilterCase{"SNES palette files ( *.pal ) | *.pal",
                                 {"SNES palette files ( *.pal ) (*.pal)"}},
                      FilterCase{"A|*.a|B|*.b;*.c", {"A (*.a)", "B (*.b *.c)"}},
                      FilterCase{"Lonely", {"Lonely"}}, FilterCase{"Odd|not a pattern", {"Odd"}},
                      FilterCase{"", {}}));

}  // namespace
}  // namespace quillet
