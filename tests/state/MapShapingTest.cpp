// The editor's map in a layout: the menu's layout line both ways, the map's bytes read again in
// another shape from the state (edits of the plain map included), and writes that reach cells
// the file did not hold.
#include "state/MapShaping.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/EditorState.h"
#include "state/TilemapFile.h"

namespace quillet {
namespace {

TEST(MapLayoutText, LinesNameTheLayoutAndEveryLayoutComesBackFromItsLine) {
  const struct {
    const char* text;
    bool parses;
    MapLayout layout;
  } cases[] = {
      {"32x30 2 rows 0", true, {32, 30, 2, MapOrder::Rows, 0}},
      {"64X32, 2, screens, 0", true, {64, 32, 2, MapOrder::Screens, 0}},
      {"  128x128 1 rows $10 ", true, {128, 128, 1, MapOrder::Rows, 16}},
      {"32x32 2 rows 0x100", true, {32, 32, 2, MapOrder::Rows, 256}},
      // Out-of-range numbers still parse: checkLayout names what is wrong with them.
      {"300x2 3 rows 0", true, {300, 2, 3, MapOrder::Rows, 0}},
      {"32x30 2 rows", false, {}},
      {"32 30 2 rows 0", false, {}},
      {"32x30 2 columns 0", false, {}},
      {"32x-30 2 rows 0", true, {32, -30, 2, MapOrder::Rows, 0}},
      {"32x30 2 rows -1", false, {}},
      {"32x30 2 rows 0 extra", false, {}},
      {"axb 2 rows 0", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    const std::optional<MapLayout> parsed = parseLayoutText(c.text);
    ASSERT_EQ(parsed.has_value(), c.parses) << c.text;
    if (!c.parses) continue;
    EXPECT_EQ(*parsed, c.layout) << c.text;
    EXPECT_EQ(parseLayoutText(layoutText(*parsed)), parsed) << c.text;
  }
}

EditorState plainMapOf(const std::vector<std::uint8_t>& file) {
  EditorState s;
  s.mainMap.entries.assign(kMapEntryCapacity, 0);
  EXPECT_TRUE(loadTilemap(s.mainMap, s.mapLoadRecord, file));
  return s;
}

TEST(MapShaping, APlainMapIsReadInTheNewShapeWithItsEditsAndItsBytesPastTheReadCap) {
  // Longer than the plain open's read cap: the bytes past it are part of the new shape.
  std::vector<std::uint8_t> file(128 * 128 * 2);
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 7 + 3);
  EditorState s = plainMapOf(file);
  s.mainMap.cell(1, 0) = 0x1234;  // an edit of the plain map, entry 1

  MapShapeContents next;
  ASSERT_EQ(reshapedContents(s, {128, 128, 2, MapOrder::Rows, 0}, next), ShapeResult::Ok);
  exchangeMapShape(s, next);
  ASSERT_TRUE((s.mapShape != nullptr));
  EXPECT_EQ(s.mainMap.cols, 128);
  EXPECT_EQ(s.mainMap.rows, 128);
  EXPECT_EQ(s.mainMap.cell(1, 0), 0x1234);
  const std::size_t last = 128 * 128 - 1;
  EXPECT_EQ(s.mainMap.entries[last], file[2 * last] | file[2 * last + 1] << 8);
  EXPECT_TRUE(s.mapHeldMask.empty());

  std::vector<std::uint8_t> expected = file;
  expected[2] = 0x34;
  expected[3] = 0x12;
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(currentMapBytes(s, bytes), ShapeResult::Ok);
  EXPECT_EQ(bytes, expected);

  // The exchange back gives the plain map as it was.
  exchangeMapShape(s, next);
  EXPECT_FALSE((s.mapShape != nullptr));
  EXPECT_EQ(s.mainMap.cols, 32);
  EXPECT_EQ(s.mainMap.entries.size(), static_cast<std::size_t>(kMapEntryCapacity));
}

TEST(MapShaping, AWritePastTheFileMakesTheCellsUpToItTheFilesAndShowsThem) {
  EditorState s = plainMapOf(std::vector<std::uint8_t>(20, 0x11));  // 10 entries
  MapShapeContents next;
  ASSERT_EQ(reshapedContents(s, {32, 32, 2, MapOrder::Rows, 0}, next), ShapeResult::Ok);
  exchangeMapShape(s, next);
  ASSERT_EQ(s.mapHeldMask.size(), 1024u);
  EXPECT_EQ(s.mapHeldMask[9], 1);
  EXPECT_EQ(s.mapHeldMask[12], 0);

  noteShapedWrite(s, 12, 0x0005);
  s.mainMap.entries[12] = 0x0005;
  EXPECT_EQ(s.mapHeldMask[12], 1);
  EXPECT_EQ(s.mapHeldMask[13], 0);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(currentMapBytes(s, bytes), ShapeResult::Ok);
  // The file's 10 entries, then cells 10 and 11 as 0 and cell 12 as written.
  std::vector<std::uint8_t> expected(26, 0x11);
  std::fill(expected.begin() + 20, expected.end(), 0);
  expected[24] = 5;
  EXPECT_EQ(bytes, expected);
}

}  // namespace
}  // namespace quillet
