// The shapes a map file's length suggests, each a layout the map can take.
#include "formats/MapShapeByLength.h"

#include <gtest/gtest.h>

namespace quillet::test {
namespace {

TEST(LayoutForFileLength, TheUsualLengthsGiveTheirScreensAndNoOtherLengthDoes) {
  for (const std::size_t bytes : {1792u, 1920u, 2048u, 4096u, 8192u, 16384u}) {
    const std::optional<MapLayout> layout = layoutForFileLength(bytes);
    ASSERT_TRUE(layout) << bytes;
    EXPECT_EQ(checkLayout(*layout), ShapeResult::Ok) << bytes;
    // The whole file and nothing more.
    EXPECT_EQ(layoutBytes(*layout), bytes) << bytes;
  }
  EXPECT_EQ(layoutForFileLength(4096)->order, MapOrder::Screens);
  EXPECT_EQ(layoutForFileLength(16384)->entryBytes, 1);
  for (const std::size_t bytes : {0u, 1u, 960u, 1024u, 1921u, 2400u, 12800u, 32768u}) {
    EXPECT_FALSE(layoutForFileLength(bytes)) << bytes;
  }
}

}  // namespace
}  // namespace quillet::test
