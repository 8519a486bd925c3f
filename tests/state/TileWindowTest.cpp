#include "state/TileWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "core/Allocation.h"
#include "core/EditorState.h"
#include "core/StateLifecycle.h"
#include "state/BankCoding.h"
#include "state/TileFile.h"
#include "storage/FileStamps.h"
#include "support/TempDir.h"
#include "support/TestBytes.h"

namespace quillet {
namespace {

using test::randomBytes;
using test::readAll;

class TileWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(setUpEditorState(state_, dir.path()), SetUpResult::Ok); }
  void TearDown() override { failAllocationAfter(-1); }

  EditorState& state() { return state_; }
  EditorState state_;

  // Writes `bytes` as a file and loads it into bank b in `format`; returns its path.
  std::string open(int b, TileFormat format, const std::vector<std::uint8_t>& bytes,
                   const std::string& name = "game.sfc") {
    const std::string path = dir.write(name, bytes);
    s.banks[b].format = format;
    const FileRead read = readWholeTileFile(path);
    EXPECT_EQ(loadBank(s, b, read.bytes, path, read.stamp), BankLoadResult::Ok);
    return path;
  }

  test::TempDir dir;
  EditorState& s = state();
};

bool allZero(const std::uint8_t* from, const std::uint8_t* to) {
  return std::all_of(from, to, [](std::uint8_t v) { return v == 0; });
}

// A window moved to any offset holds, sheets and decodes exactly what a file of just those
// bytes opened fresh would: same bank length, data, rows, sheet entries and pixels, and nothing
// of the earlier window after it.
TEST_F(TileWindowTest, AMovedWindowIsWhatAFreshLoadOfItsBytesGives) {
  const auto file = randomBytes(300000, 14);
  const std::uint64_t offsets[] = {1, 32, 65536, 100001, 299900, 299999, 1u << 30, 0};
  for (int f = 0; f < kTileFormatCount; ++f) {
    const auto format = static_cast<TileFormat>(f);
    open(0, format, file);
    for (std::uint64_t wanted : offsets) {
      SCOPED_TRACE(::testing::Message() << "format " << f << ", offset " << wanted);
      const std::size_t at = std::min<std::uint64_t>(wanted, file.size() - 1);
      const bool moves = at != s.banks[0].offset;
      EXPECT_EQ(moveBankWindow(s, 0, wanted), moves);
      ASSERT_EQ(s.banks[0].offset, at);

      const std::size_t n = std::min<std::size_t>(file.size() - at, 65536);
      const std::vector<std::uint8_t> part(file.begin() + at, file.begin() + at + n);
      s.banks[1].format = format;
      ASSERT_EQ(loadBank(s, 1, part, dir.file("part.dat")), BankLoadResult::Ok);

      const TileMap& moved = s.banks[0];
      const TileMap& fresh = s.banks[1];
      ASSERT_EQ(s.banks[0].bytes, static_cast<std::int32_t>(n));
      EXPECT_TRUE(std::equal(part.begin(), part.end(), moved.tileData.begin()));
      EXPECT_TRUE(
          allZero(moved.tileData.data() + n, moved.tileData.data() + moved.tileData.size()));
      EXPECT_EQ(moved.rows, fresh.rows);
      EXPECT_TRUE(std::equal(fresh.entries.begin(), fresh.entries.begin() + fresh.rows * 16,
                             moved.entries.begin()));
      ASSERT_EQ(s.banks[0].pixelCount, s.banks[1].pixelCount);
      const auto count = static_cast<std::size_t>(s.banks[0].pixelCount);
      EXPECT_TRUE(std::equal(s.banks[1].pixels.begin(), s.banks[1].pixels.begin() + count,
                             s.banks[0].pixels.begin()));
      EXPECT_TRUE(std::all_of(s.banks[0].pixels.begin() + count, s.banks[0].pixels.end(),
                              [](Color16 c) { return c == 0; }));
    }
  }
}

// Steps by a byte, a tile and a whole window stop at the file's first and last bytes.
TEST_F(TileWindowTest, StepsAreClampedToTheFile) {
  open(0, SnesFourBitplane, randomBytes(200000, 3));
  const struct {
    std::int64_t delta;
    std::size_t offset;
    bool moves;
  } steps[] = {
      {-1, 0, false},
      {1, 1, true},
      {32, 33, true},
      {-kMaxBankBytes, 0, true},
      {kMaxBankBytes, 65536, true},
      {kMaxBankBytes, 131072, true},
      {kMaxBankBytes, 196608, true},
      {kMaxBankBytes, 199999, true},  // the last byte: a window always shows some of the file
      {1, 199999, false},
      {std::numeric_limits<std::int64_t>::max(), 199999, false},
      {std::numeric_limits<std::int64_t>::min(), 0, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.delta);
    EXPECT_EQ(moveBankWindowBy(s, 0, step.delta), step.moves);
    EXPECT_EQ(s.banks[0].offset, step.offset);
    EXPECT_EQ(s.banks[0].bytes, windowLength(200000, step.offset));
  }
  EXPECT_EQ(windowLength(200000, 196608), 3392);
  EXPECT_EQ(windowLength(200000, 199999), 1);
}

// The last window that still holds a whole bank, where a move by whole windows stops.
TEST(LastWholeWindowOffset, TheFileLessOneBankAndNoneForAFileOfOneBankOrLess) {
  const std::pair<std::size_t, std::size_t> cases[] = {
      {0, 0}, {4096, 0}, {65535, 0}, {65536, 0}, {65537, 1}, {65586, 50}, {1 << 20, 983040}};
  for (const auto& [length, offset] : cases) {
    EXPECT_EQ(lastWholeWindowOffset(length), offset) << length;
  }
}

// Edits are written back into the held file before the window moves, and the save writes the
// whole file: only the edited bytes differ, the length is the file's.
TEST_F(TileWindowTest, EditsSurviveMovesAndTheSaveChangesOnlyThem) {
  const auto original = randomBytes(256 * 1024, 5);
  const std::string path = open(0, SnesFourBitplane, original);
  auto expected = original;

  // Tile 3 of the first window repainted in colour 1, as the Tile Viewer writes tiles back.
  std::fill_n(s.banks[0].pixels.begin() + 3 * 64, 64, s.activePalette[1]);
  encodeBankTiles(s, 0, 3, 1);
  std::copy_n(s.banks[0].tileData.begin() + 3 * 32, 32, expected.begin() + 3 * 32);

  // A window off the tile grid, edited there, then the window at the end of the file.
  ASSERT_TRUE(moveBankWindow(s, 0, 0x20001));
  EXPECT_TRUE(std::equal(original.begin() + 0x20001, original.begin() + 0x30001,
                         s.banks[0].tileData.begin()));
  s.banks[0].tileData[0] = static_cast<std::uint8_t>(~original[0x20001]);
  expected[0x20001] = s.banks[0].tileData[0];
  ASSERT_TRUE(moveBankWindowBy(s, 0, 1 << 20));
  s.banks[0].tileData[0] = static_cast<std::uint8_t>(~original.back());
  expected.back() = s.banks[0].tileData[0];

  ASSERT_TRUE(moveBankWindow(s, 0, 0));
  EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 65536, s.banks[0].tileData.begin()))
      << "the first window shows its edit again";
  ASSERT_TRUE(moveBankWindow(s, 0, 0x20000));

  EXPECT_EQ(bankFileBytes(s, 0), expected) << "the window's own bytes need no flush";
  ASSERT_TRUE(writeBank(path, s, 0, &s.banks[0].stamp));
  EXPECT_EQ(readAll(path), expected);
  EXPECT_EQ(diskStateOf(s.banks[0].stamp), DiskState::Unchanged);
}

// An empty file is a bank without tiles whose window cannot move; its save writes no bytes.
TEST_F(TileWindowTest, AnEmptyFileHasAnEmptyWindowThatStaysAtZero) {
  const std::string path = open(1, SnesFourBitplane, {}, "empty.dat");
  EXPECT_TRUE(s.bankLoaded(1));
  EXPECT_EQ(s.banks[1].bytes, 0);
  EXPECT_EQ(s.banks[1].pixelCount, 0);
  EXPECT_FALSE(moveBankWindow(s, 1, 5));
  EXPECT_FALSE(moveBankWindowBy(s, 1, 1));
  EXPECT_EQ(s.banks[1].offset, 0u);
  EXPECT_EQ(bankFileBytes(s, 1), std::vector<std::uint8_t>{});
  ASSERT_TRUE(writeBank(path, s, 1));
  EXPECT_TRUE(readAll(path).empty());
}

// A file that ends inside a tile: the partial tile is decoded and edited with zeros after the
// file's bytes, but the save keeps the file's length, and a move leaves no encoded bytes past
// the window.
TEST_F(TileWindowTest, AFileEndingInsideATileKeepsItsLength) {
  const auto original = randomBytes(100, 8);
  const std::string path = open(0, NesOneBitplane, original, "odd.dat");
  EXPECT_EQ(s.banks[0].pixelCount, 13 * 64);
  std::fill_n(s.banks[0].indices.begin() + 12 * 64, 64, 1);  // all index 1
  encodeBankTiles(s, 0, 12, 1);
  EXPECT_EQ(s.banks[0].tileData[100], 0xFF) << "the codec writes the whole last tile";

  ASSERT_TRUE(moveBankWindow(s, 0, 97));
  EXPECT_EQ(s.banks[0].bytes, 3);
  EXPECT_EQ(s.banks[0].pixelCount, 64);
  EXPECT_EQ(s.banks[0].rows, 0);
  const auto& data = s.banks[0].tileData;
  EXPECT_EQ(std::vector<std::uint8_t>(data.begin(), data.begin() + 3),
            std::vector<std::uint8_t>(3, 0xFF));
  EXPECT_TRUE(allZero(data.data() + 3, data.data() + data.size()));

  auto expected = original;
  std::fill(expected.begin() + 96, expected.end(), 0xFF);
  ASSERT_TRUE(writeBank(path, s, 0));
  EXPECT_EQ(readAll(path), expected);
}

TEST_F(TileWindowTest, TileOffsetsCountFromTheWindowsStart) {
  open(0, SnesFourBitplane, randomBytes(4096, 1));
  EXPECT_EQ(tileFileOffset(s, 0, 0), 0u);
  ASSERT_TRUE(moveBankWindow(s, 0, 5));
  EXPECT_EQ(tileFileOffset(s, 0, 2), 5u + 2 * 32);
  s.banks[0].format = SnesMode7;
  EXPECT_EQ(tileFileOffset(s, 0, 3), 5u + 3 * 64);
}

// A file whose bytes on disk are no longer those loaded (or last saved) was written by
// something else, whatever its length.
TEST_F(TileWindowTest, TellsWhenTheFileOnDiskChanged) {
  EXPECT_EQ(diskStateOf(s.banks[0].stamp), DiskState::Unchanged) << "no bank loaded";
  const std::string path = open(0, NesOneBitplane, randomBytes(5000, 2));
  EXPECT_EQ(diskStateOf(s.banks[0].stamp), DiskState::Unchanged);
  test::writeFile(path, randomBytes(5000, 3));
  EXPECT_EQ(diskStateOf(s.banks[0].stamp), DiskState::Changed) << "same length";
  test::writeFile(path, randomBytes(5000, 2));
  EXPECT_EQ(diskStateOf(s.banks[0].stamp), DiskState::Unchanged) << "the same bytes again";
  test::writeFile(path, randomBytes(5001, 2));
  EXPECT_EQ(diskStateOf(s.banks[0].stamp), DiskState::Changed);
  std::filesystem::remove(path);
  EXPECT_EQ(diskStateOf(s.banks[0].stamp), DiskState::Gone);
  ASSERT_TRUE(writeBank(path, s, 0, &s.banks[0].stamp));
  EXPECT_EQ(diskStateOf(s.banks[0].stamp), DiskState::Unchanged);
}

TEST_F(TileWindowTest, ABankNotLoadedHasNoWindowToMoveOrSave) {
  EXPECT_FALSE(moveBankWindow(s, 0, 10));
  EXPECT_FALSE(moveBankWindowBy(s, 1, 10));
  EXPECT_FALSE(moveBankWindow(s, 2, 10));
  EXPECT_FALSE(bankFileBytes(s, 0).has_value());
  EXPECT_EQ(s.banks[0].offset, 0u);
}

}  // namespace
}  // namespace quillet
