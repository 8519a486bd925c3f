#include "state/TilemapFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Allocation.h"
#include "core/EditorState.h"
#include "storage/FileIO.h"
#include "support/TempDir.h"

namespace quillet {
namespace {

constexpr MapEntry kOld = 0xABCD;

TileMap mapOf(int cols, int rows, MapEntry fill = kOld) {
  TileMap map;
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
// byte, low byte first, and every entry past them is 0, never the map opened before.
TEST(LoadTilemapBytes, CopiesAtMostTheWholeBufferAndZeroesTheRest) {
  for (std::size_t n : {0u, 1u, 5u, 1920u, 2400u, 12799u, 12800u, 13000u, 70000u}) {
    SCOPED_TRACE(n);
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
      MapEntry expected = 0;
      if (2 * k + 1 < used) {
        expected = static_cast<MapEntry>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
      } else if (2 * k < used) {
        expected = bytes[2 * k];  // odd last byte
      }
      ASSERT_EQ(map.entries[k], expected) << "entry " << k;
    }
  }
}

TEST(LoadTilemapBytes, NeverWritesPastAnUndersizedBuffer) {
  TileMap map;
  map.entries.assign(10, kOld);
  loadTilemapBytes(map, pattern(100));
  EXPECT_EQ(map.entries.size(), 10u);
  EXPECT_EQ(map.entries[9], static_cast<MapEntry>(pattern(20)[18] | (pattern(20)[19] << 8)));
}

TEST(TilemapBytes, RowsRunsOfColsEntriesLowByteFirst) {
  TileMap map = mapOf(3, 2, 0);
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
  EXPECT_EQ(opened.cell(0, 1), saved.cell(32, 0));  // row 1 of the 32-wide view
  EXPECT_EQ(opened.entries[1200], 0);               // past the file: 0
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
  EXPECT_EQ(back.size(), 1920u);
  EXPECT_EQ(back, std::vector<std::uint8_t>(pattern(1920)));
}

// Opening and saving without a change of size writes the whole 32 x 30 map: a file at least as
// long comes back exactly as it was read (the bytes past the map after it, those past the buffer
// too); a shorter one (short, odd, not whole rows) comes back as the map shows it, its bytes
// and then zeros up to 1920 bytes.
TEST(TilemapSave, UnchangedSizeWritesTheWholeMapAndALongerFilesRest) {
  for (std::size_t n : {0u, 1u, 5u, 100u, 101u, 1919u, 1920u, 1921u, 2048u, 2500u, 12799u, 12800u,
                        12801u, 13000u, 70000u}) {
    SCOPED_TRACE(n);
    TileMap map = mapOf(40, 30);
    TilemapLoadRecord record;
    const auto bytes = pattern(n);
    ASSERT_TRUE(loadTilemap(map, record, bytes));
    EXPECT_EQ(map.cols, 32);
    EXPECT_EQ(map.rows, 30);
    std::vector<std::uint8_t> expected = bytes;
    if (expected.size() < 1920) expected.resize(1920, 0);
    EXPECT_EQ(tilemapSaveBytes(map, record), expected);
  }
}

// In a file shorter than the map every edit is written in its place, also one past the file's
// end that writes the value the cell already showed (0), and the file is the map's length.
TEST(TilemapSave, EditsOfAShortFileAreWrittenInTheirPlaces) {
  const auto bytes = pattern(101);  // 50 entries and the low byte of entry 50
  TileMap map = mapOf(40, 30);
  TilemapLoadRecord record;
  ASSERT_TRUE(loadTilemap(map, record, bytes));
  auto expected = bytes;
  expected.resize(1920, 0);
  EXPECT_EQ(tilemapSaveBytes(map, record), expected);

  map.cell(3, 1) = 0x1234;  // entry 35: bytes 70 and 71
  expected[70] = 0x34;
  expected[71] = 0x12;
  map.entries[50] = 0x7777;  // across the file's end
  expected[100] = 0x77;
  expected[101] = 0x77;
  map.cell(31, 29) = 0xBEEF;  // the map's last cell
  expected[1918] = 0xEF;
  expected[1919] = 0xBE;
  map.cell(5, 5) = 0;  // placed, and what the cell showed
  EXPECT_EQ(tilemapSaveBytes(map, record), expected);
  EXPECT_EQ(tilemapSaveBytes(map, record), tilemapBytes(map));
}

// After a change of size a file of up to 12800 bytes is written as the map now is, rows x cols
// entries; a longer one keeps its length and every byte past the map, the bytes past 12800
// unchanged.
TEST(TilemapSave, ChangedSizeWritesTheMapAndKeepsALongerFilesRest) {
  {
    TileMap map = mapOf(40, 30);
    TilemapLoadRecord record;
    ASSERT_TRUE(loadTilemap(map, record, pattern(2500)));
    ASSERT_EQ(map.rows, 30);
    map.cols = 40;
    EXPECT_EQ(tilemapSaveBytes(map, record), pattern(2400));
    map.cols = 32;
    map.rows = 39;
    EXPECT_EQ(tilemapSaveBytes(map, record), pattern(2496));
    map.rows = 30;  // back to the size it opened with
    EXPECT_EQ(tilemapSaveBytes(map, record), pattern(2500));
  }
  for (std::size_t n : {12801u, 70000u}) {
    SCOPED_TRACE(n);
    TileMap map = mapOf(40, 30);
    TilemapLoadRecord record;
    const auto bytes = pattern(n);
    ASSERT_TRUE(loadTilemap(map, record, bytes));
    EXPECT_EQ(map.rows, 30);
    map.cols = 64;
    map.rows = 64;
    map.cell(63, 63) = 0xBEEF;  // entry 4095
    auto expected = bytes;
    expected[8190] = 0xEF;
    expected[8191] = 0xBE;
    EXPECT_EQ(tilemapSaveBytes(map, record), expected);
  }
}

// Every file opens 32 x 30. At a size set with the keys the save writes rows x cols entries:
// the 2400 bytes of a 40 x 30 map widened back to 40 columns are that file again, and a file
// of the whole buffer saved at 40 x 30 is its first 2400 bytes. Past the file's end the map
// holds zeros, not what the buffer held before (kOld).
TEST(TilemapSave, EveryFileOpensThirtyTwoByThirtyAndASizeSetWritesRowsTimesCols) {
  const struct {
    std::size_t length;
    int cols;
    int rows;
  } cases[] = {{0, 40, 30},     {100, 40, 30},   {1920, 40, 30}, {2400, 40, 30},
               {2400, 33, 30},  {2400, 40, 29},  {2400, 32, 31}, {4096, 40, 30},
               {12800, 40, 30}, {12800, 80, 80}, {12800, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.length << " bytes at " << c.cols << " x " << c.rows);
    TileMap map = mapOf(40, 12);
    TilemapLoadRecord record;
    const auto bytes = pattern(c.length);
    ASSERT_TRUE(loadTilemap(map, record, bytes));
    EXPECT_EQ(map.cols, 32);
    EXPECT_EQ(map.rows, 30);
    map.cols = static_cast<std::uint16_t>(c.cols);
    map.rows = static_cast<std::uint16_t>(c.rows);
    const std::size_t written = static_cast<std::size_t>(c.cols) * c.rows * 2;
    std::vector<std::uint8_t> expected = pattern(std::min(c.length, written));
    expected.resize(written, 0);
    EXPECT_EQ(tilemapSaveBytes(map, record), expected);
  }
}

// Nothing opened yet: the save writes the map as it is, as writeTilemap(path, map) does.
TEST(TilemapSave, WithoutAnOpenedFileWritesTheMap) {
  test::TempDir dir;
  const TileMap map = mapOf(40, 30, 0);
  const TilemapLoadRecord none;
  EXPECT_EQ(tilemapSaveBytes(map, none), tilemapBytes(map));
  ASSERT_TRUE(writeTilemap(dir.file("start.map"), map, none));
  EXPECT_EQ(test::readAll(dir.file("start.map")), std::vector<std::uint8_t>(2400, 0));
}

TEST(TilemapFile, WholeFileReadOpensAndSavesBackTheSameBytes) {
  test::TempDir dir;
  const auto bytes = pattern(20001);
  const std::string path = dir.write("screens.map", bytes);
  FileRead read = readWholeTilemapFile(path);
  ASSERT_EQ(read.status, ReadStatus::Ok);
  TileMap map = mapOf(40, 30);
  TilemapLoadRecord record;
  ASSERT_TRUE(loadTilemap(map, record, read.bytes));
  ASSERT_TRUE(writeTilemap(path, map, record));
  EXPECT_EQ(test::readAll(path), bytes);

  std::filesystem::resize_file(path, kTilemapFileLimit + 1);
  EXPECT_EQ(readWholeTilemapFile(path).status, ReadStatus::TooLarge);
}

// When the bytes past the buffer cannot be held, nothing of the map or the record changes.
TEST(TilemapFile, AFailedAllocationLeavesMapAndRecordAsTheyWere) {
  TileMap map = mapOf(40, 30);
  TilemapLoadRecord record;
  ASSERT_TRUE(loadTilemap(map, record, pattern(100)));
  const TileMap mapBefore = map;
  failAllocationAfter(0);
  EXPECT_FALSE(loadTilemap(map, record, pattern(20000)));
  failAllocationAfter(-1);
  EXPECT_EQ(map.entries, mapBefore.entries);
  EXPECT_EQ(map.rows, 30);
  EXPECT_EQ(record.length, 100u);
  EXPECT_EQ(tilemapFileBytes(map, record), pattern(100));
}

}  // namespace
}  // namespace quillet
