/*
 * Checks how a tilemap moves between memory and its file, which holds bare entries of two bytes
 * and no dimensions. Loading therefore resets the layout to 32 x 30 and fills the entry buffer as
 * far as the bytes reach, while saving writes just cols x rows entries. The round trips go through
 * a real file to show that entries survive even when the layout they were saved with is lost.
 */
#include "files/TilemapFile.h"

#include <gtest/gtest.h>

#include "core/EditorState.h"
#include "files/FileIO.h"
#include "support/TempDir.h"

namespace quillet {
namespace {

// The two bytes differ, so an entry overwritten only in its low half can be told from an untouched
// one.
constexpr MapEntry kOld = 0xABCD;

TileMap mapOf(int cols, int rows, MapEntry fill = kOld) {
  TileMap map;
  // The buffer has its full capacity whatever the dimensions, since a load may fill more than the
  // visible map.
  map.entries.assign(kMapEntryCapacity, fill);
  map.cols = static_cast<std::uint16_t>(cols);
  map.rows = static_cast<std::uint16_t>(rows);
  return map;
}

std::vector<std::uint8_t> pattern(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return bytes;
}

// Any length loads into the 32 x 30 layout; the file's bytes cover the buffer from its first
// byte, low byte first, and whatever lies past them keeps its old value.
TEST(LoadTilemapBytes, CopiesAtMostTheWholeBufferAndKeepsTheRest) {
  // 1920 and 2400 bytes are maps of 32 x 30 and 40 x 30. The sizes around 12800 test the end of
  // the buffer, and the odd ones stop in the middle of an entry.
  for (std::size_t n : {0u, 1u, 5u, 1920u, 2400u, 12799u, 12800u, 13000u, 70000u}) {
    SCOPED_TRACE(n);
    // Both dimensions differ from 32 x 30, so the checks below prove that each was set.
    TileMap map = mapOf(40, 12);
    map.modified = 1;
    const auto bytes = pattern(n);
    loadTilemapBytes(map, bytes);
    EXPECT_EQ(map.cols, 32);
    EXPECT_EQ(map.rows, 30);
    EXPECT_EQ(map.modified, 1) << "clearing the flag is the command's job";
    ASSERT_EQ(map.entries.size(), static_cast<std::size_t>(kMapEntryCapacity));
    const std::size_t used = std::min<std::size_t>(n, 12800);
    for (std::size_t k = 0; k < map.entries.size(); ++k) {
      MapEntry expected = kOld;
      if (2 * k + 1 < used) {
        expected = static_cast<MapEntry>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
      } else if (2 * k < used) {
        // With 5 bytes, entry 2 receives only byte 4, which is 0x1F, and becomes 0xAB1F.
        expected = static_cast<MapEntry>((kOld & 0xFF00) | bytes[2 * k]);  // odd last byte
      }
      ASSERT_EQ(map.entries[k], expected) << "entry " << k;
    }
  }
}

TEST(LoadTilemapBytes, NeverWritesPastAnUndersizedBuffer) {
  TileMap map;
  // Ten entries take 20 bytes, so the load has to go by the actual size of the vector and drop the
  // other 80.
  map.entries.assign(10, kOld);
  loadTilemapBytes(map, pattern(100));
  EXPECT_EQ(map.entries.size(), 10u);
  // The last entry comes from bytes 18 and 19, 0x81 and 0x88, and reads 0x8881.
  EXPECT_EQ(map.entries[9], static_cast<MapEntry>(pattern(20)[18] | (pattern(20)[19] << 8)));
}

TEST(TilemapBytes, RowsRunsOfColsEntriesLowByteFirst) {
  TileMap map = mapOf(3, 2, 0);
  // Entry 1 is 0x2201 and must come out as 01 22, so swapped bytes would show.
  for (int i = 0; i < 6; ++i) map.entries[i] = static_cast<MapEntry>(0x1100 * (i + 1) + i);
  map.entries[6] = 0xFFFF;  // outside the 3 x 2 map: not written
  const std::vector<std::uint8_t> expected = {0x00, 0x11, 0x01, 0x22, 0x02, 0x33,
                                              0x03, 0x44, 0x04, 0x55, 0x05, 0x66};
  EXPECT_EQ(tilemapBytes(map), expected);
  EXPECT_EQ(tilemapBytes(mapOf(32, 30)).size(), 1920u);
  EXPECT_EQ(tilemapBytes(mapOf(40, 30)).size(), 2400u);
}

// A 40 x 30 map saved and opened again shows as 32 wide; widening it back to 40 restores the
// layout it was saved with.
TEST(TilemapFile, FortyByThirtyRoundTrip) {
  test::TempDir dir;
  TileMap saved = mapOf(40, 30, 0);
  for (int r = 0; r < 30; ++r) {
    for (int c = 0; c < 40; ++c) saved.cell(c, r) = static_cast<MapEntry>((r << 8) | c | 0x8400);
  }
  const std::string path = dir.file("level 1.map");
  ASSERT_TRUE(writeTilemap(path, saved));
  const auto bytes = readFileBytes(path, kTilemapReadCap);
  ASSERT_TRUE(bytes.has_value());
  ASSERT_EQ(bytes->size(), 2400u);

  TileMap opened = mapOf(40, 30, 0x1234);
  loadTilemapBytes(opened, *bytes);
  EXPECT_EQ(opened.cols, 32);
  // The 33rd entry of the file ended row 0 of the wide map, near its right edge, and now starts
  // row 1.
  EXPECT_EQ(opened.cell(0, 1), saved.cell(32, 0));  // row 1 of the 32-wide view
  EXPECT_EQ(opened.entries[1200], 0x1234);          // past the file: untouched
  // Changing cols moves no data. Only the way an entry's index is worked out changes, so the old
  // layout comes back.
  opened.cols = 40;
  for (int r = 0; r < 30; ++r) {
    for (int c = 0; c < 40; ++c) ASSERT_EQ(opened.cell(c, r), saved.cell(c, r)) << c << "," << r;
  }
}

TEST(TilemapFile, SavingAfterAFullBufferLoadWritesOnlyTheMap) {
  test::TempDir dir;
  const std::string path = dir.write("big.map", pattern(12800));
  TileMap map = mapOf(40, 30);
  loadTilemapBytes(map, *readFileBytes(path, kTilemapReadCap));
  ASSERT_TRUE(writeTilemap(path, map));
  const auto back = test::readAll(path);
  // The load left a map of 32 x 30, so 960 entries are saved, and the rest of the buffer does not
  // reach the file.
  EXPECT_EQ(back.size(), 1920u);
  EXPECT_EQ(back, std::vector<std::uint8_t>(pattern(1920)));
}

}  // namespace
}  // namespace quillet
