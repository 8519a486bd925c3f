/*
 * Checks mapSizeFits on both sides of its column, row and cell limits, and with zero, negative and
 * very large sizes.
 */
#include "core/MapLimits.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(MapLimits, ASizeFitsWithinEightyColumnsTwoHundredRowsAndTheEntryBuffer) {
  // Each side may fit while the product doesn't: 32 x 200 is exactly 6400 cells, 33 x 200 is 6600.
  const struct {
    int cols, rows;
    bool fits;
  } cases[] = {
      {1, 1, true},      {40, 30, true},   {32, 32, true},   {64, 64, true}, {80, 80, true},
      {32, 200, true},   {80, 1, true},    {1, 200, true},   {81, 1, false}, {1, 201, false},
      {80, 81, false},   {33, 200, false}, {0, 30, false},   {40, 0, false}, {-1, -1, false},
      {65536, 1, false}, {40, 160, true},  {40, 161, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mapSizeFits(c.cols, c.rows), c.fits) << c.cols << " x " << c.rows;
  }
}

}  // namespace
}  // namespace quillet
