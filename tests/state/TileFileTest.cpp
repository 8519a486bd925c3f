#include "state/TileFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Allocation.h"
#include "core/EditorState.h"
#include "core/StateLifecycle.h"
#include "state/TileWindow.h"
#include "storage/FileIO.h"
#include "support/TempDir.h"

namespace quillet {
namespace {

std::vector<std::uint8_t> pattern(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + 1);
  return bytes;
}

std::size_t ceilDiv(std::size_t a, std::size_t b) {
  return (a + b - 1) / b;
}

class TileFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(setUpEditorState(state_, dir.path()), SetUpResult::Ok); }
  void TearDown() override { failAllocationAfter(-1); }

  EditorState& state() { return state_; }
  EditorState state_;

  // Loads `bytes` into bank b in `format` and checks every buffer against the sizes the bank
  // must have, whatever the format: room for the densest one (8 bytes per tile).
  void loadAndCheck(int b, TileFormat format, const std::vector<std::uint8_t>& bytes) {
    EditorState& s = state();
    s.banks[b].format = format;
    ASSERT_EQ(loadBank(s, b, bytes, dir.file("tiles.dat")), BankLoadResult::Ok);
    const std::size_t n = std::min<std::size_t>(bytes.size(), 65536);
    const TileMap& bank = s.banks[b];
    EXPECT_EQ(s.banks[b].bytes, static_cast<std::int32_t>(n));
    EXPECT_TRUE(s.bankLoaded(b));
    EXPECT_EQ(s.banks[b].fileName, dir.file("tiles.dat"));
    ASSERT_EQ(bank.tileData.size(), std::max(2 * n, n + 64));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + n, bank.tileData.begin()));
    EXPECT_TRUE(std::all_of(bank.tileData.begin() + n, bank.tileData.end(),
                            [](std::uint8_t v) { return v == 0; }));
    EXPECT_EQ(s.banks[b].pixels.size(), 64 * ceilDiv(n, 8));
    EXPECT_EQ(s.banks[b].pixelCount,
              static_cast<std::int32_t>(64 * ceilDiv(n, tileFormat(format).bytesPerTile)));
    EXPECT_EQ(bank.entries.size(), 16 * ((n / 8) / 16));
    EXPECT_EQ(bank.cols, 16);
    EXPECT_EQ(bank.rows, (n / tileFormat(format).bytesPerTile) / 16);
    for (std::size_t i = 0; i < bank.rows * 16u; ++i) ASSERT_EQ(bank.entries[i], i);
    EXPECT_EQ(bank.format, format);
  }

  test::TempDir dir;
};

TEST_F(TileFileTest, A4096ByteFileHasTheRowsOfEachFormat) {
  const int rows[kTileFormatCount] = {32, 16, 16, 8, 4, 4};
  for (int f = 0; f < kTileFormatCount; ++f) {
    SCOPED_TRACE(f);
    loadAndCheck(0, static_cast<TileFormat>(f), pattern(4096));
    EXPECT_EQ(state().banks[0].rows, rows[f]);
  }
}

// A full 65536-byte bank: its tiles (pixelCount / 64) and sheet rows, as literal numbers.
TEST_F(TileFileTest, AFullBankHasTheTilesAndRowsOfEachFormat) {
  const struct {
    TileFormat format;
    int tiles;
    int rows;
  } cases[] = {
      {NesOneBitplane, 8192, 512},   {NesTwoBitplane, 4096, 256},   {SnesTwoBitplane, 4096, 256},
      {SnesFourBitplane, 2048, 128}, {SnesEightBitplane, 1024, 64}, {SnesMode7, 1024, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.format));
    loadAndCheck(0, c.format, pattern(65536));
    EXPECT_EQ(state().banks[0].pixelCount, 64 * c.tiles);
    EXPECT_EQ(state().banks[0].rows, c.rows);
  }
}

// 100 bytes are 13 tiles of 8 bytes (the last one half file bytes, half zeros), 7 of 16, 4 of
// 32 and 2 of 64, and no whole sheet row in any format.
TEST_F(TileFileTest, AnyLengthLoadsInEveryFormatWithoutLeavingItsBuffers) {
  for (std::size_t n : {0u, 1u, 7u, 100u, 4097u, 65535u, 65536u, 70000u}) {
    for (int f = 0; f < kTileFormatCount; ++f) {
      SCOPED_TRACE(::testing::Message() << n << " bytes, format " << f);
      loadAndCheck(f % 2, static_cast<TileFormat>(f), pattern(n));
    }
  }
  loadAndCheck(0, NesOneBitplane, pattern(100));
  EXPECT_EQ(state().banks[0].pixelCount, 13 * 64);
}

TEST_F(TileFileTest, DecodesThroughTheActivePaletteAndClearsTheSheet) {
  EditorState& s = state();
  std::fill(s.sheetBuffer.begin(), s.sheetBuffer.end(), Color16{0x1234});
  std::vector<std::uint8_t> bytes(16, 0x00);
  std::fill(bytes.begin(), bytes.begin() + 8, 0xFF);  // tile 0 all index 1, tile 1 all index 0
  loadAndCheck(1, NesOneBitplane, bytes);
  EXPECT_TRUE(std::all_of(s.sheetBuffer.begin(), s.sheetBuffer.end(),
                          [](Color16 c) { return c == kSheetBackground; }));
  for (int i = 0; i < 64; ++i) ASSERT_EQ(s.banks[1].pixels[i], defaultPalette[1]);
  for (int i = 64; i < 128; ++i) ASSERT_EQ(s.banks[1].pixels[i], defaultPalette[0]);
}

TEST_F(TileFileTest, AChangeOfFormatRearrangesTheSheetInTheSameBuffer) {
  EditorState& s = state();
  loadAndCheck(0, NesOneBitplane, pattern(4096));
  const MapEntry* before = s.banks[0].entries.data();
  s.banks[0].format = SnesFourBitplane;
  arrangeSheet(s, 0);
  EXPECT_EQ(s.banks[0].rows, 8);
  EXPECT_EQ(s.banks[0].entries.data(), before);
  EXPECT_EQ(s.banks[0].entries.size(), 512u);
}

// Only the first 65536 bytes become the bank; the rest of a game file goes back unchanged.
TEST_F(TileFileTest, SavingALongFileWritesTheBankThenTheRestOfTheFileUnchanged) {
  EditorState& s = state();
  const auto bytes = pattern(256 * 1024);
  const std::string path = dir.write("game.dat", bytes);
  const FileRead read = readWholeTileFile(path);
  ASSERT_EQ(read.status, ReadStatus::Ok);
  ASSERT_EQ(loadBank(s, 0, read.bytes, path), BankLoadResult::Ok);
  EXPECT_EQ(s.banks[0].bytes, 65536);
  std::fill_n(s.banks[0].tileData.begin(), 8, 0xEE);  // tile 0

  ASSERT_TRUE(writeBank(path, s, 0));
  auto expected = bytes;
  std::fill_n(expected.begin(), 8, 0xEE);
  EXPECT_EQ(test::readAll(path), expected);

  // A later, shorter file in the same bank brings nothing of the old one.
  const std::string shorter = dir.write("short.dat", pattern(100));
  ASSERT_EQ(loadBank(s, 0, readWholeTileFile(shorter).bytes, shorter), BankLoadResult::Ok);
  EXPECT_EQ(s.banks[0].file, pattern(100));
  ASSERT_TRUE(writeBank(shorter, s, 0));
  EXPECT_EQ(test::readAll(shorter), pattern(100));
}

// Files up to 64 MiB open; a longer one is refused on its size, before any of it is read.
TEST_F(TileFileTest, AFileOverSixtyFourMebibytesIsRefusedAtOnce) {
  for (std::uintmax_t length : {std::uintmax_t{kTileFileLimit} + 1, std::uintmax_t{1} << 30}) {
    SCOPED_TRACE(length);
    const std::string path = dir.write("huge.sfc", {});
    std::filesystem::resize_file(path, length);
    EXPECT_EQ(readWholeTileFile(path).status, ReadStatus::TooLarge);
  }
  EXPECT_EQ(readWholeTileFile(dir.file("missing.sfc")).status, ReadStatus::Unreadable);
  const FileRead read = readWholeTileFile(dir.write("game.sfc", pattern(300000)));
  EXPECT_EQ(read.status, ReadStatus::Ok);
  EXPECT_EQ(read.bytes, pattern(300000));
}

TEST_F(TileFileTest, SavingWritesExactlyTheBankBytesWithTheirEdits) {
  EditorState& s = state();
  const std::string path = dir.write("odd.dat", pattern(100));
  ASSERT_EQ(loadBank(s, 1, *readFileBytes(path, kTileFileReadCap), path), BankLoadResult::Ok);
  s.banks[1].tileData[99] = 0xEE;
  s.banks[1].tileData[100] = 0xEE;  // padding past the file: not written
  ASSERT_TRUE(writeBank(path, s, 1));
  auto expected = pattern(100);
  expected[99] = 0xEE;
  EXPECT_EQ(test::readAll(path), expected);

  ASSERT_EQ(loadBank(s, 0, {}, dir.write("empty.dat", {})), BankLoadResult::Ok);
  ASSERT_TRUE(writeBank(dir.file("empty.dat"), s, 0));
  EXPECT_TRUE(test::readAll(dir.file("empty.dat")).empty());
}

TEST_F(TileFileTest, ABankThatWasNeverLoadedHasNothingToWrite) {
  EXPECT_FALSE(writeBank(dir.file("none.16b"), state(), 0));
  EXPECT_FALSE(std::filesystem::exists(dir.file("none.16b")));
}

// A failed allocation reports which buffer failed and leaves the bank as it was, window and
// held file included, so that the shutdown that follows still finds a loaded bank complete (or
// an empty one still empty). Bytes handed over are the caller's again after a failure.
TEST_F(TileFileTest, AFailedAllocationLeavesTheBankAsItWas) {
  const struct {
    int after;
    BankLoadResult result;
    bool handOver;  // the bytes taken over instead of copied: no allocation for the held file
  } cases[] = {
      // 1 the pixels, 2 their indices.
      {0, BankLoadResult::TileDataFailed, false}, {1, BankLoadResult::PixelsFailed, false},
      {2, BankLoadResult::PixelsFailed, false},   {3, BankLoadResult::EntriesFailed, false},
      {4, BankLoadResult::TileDataFailed, false}, {0, BankLoadResult::TileDataFailed, true},
      {1, BankLoadResult::PixelsFailed, true},    {2, BankLoadResult::PixelsFailed, true},
      {3, BankLoadResult::EntriesFailed, true},
  };
  EditorState& s = state();
  const std::vector<std::uint8_t> other = pattern(70000);
  auto load = [&](int b, bool handOver) {
    if (!handOver) return loadBank(s, b, other, dir.file("other.dat"));
    std::vector<std::uint8_t> given = other;
    const BankLoadResult r = loadBank(s, b, std::move(given), dir.file("other.dat"));
    EXPECT_EQ(given, other) << "a failed load keeps the caller's bytes";
    return r;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.after << (c.handOver ? " handed over" : " copied"));
    loadAndCheck(0, SnesFourBitplane, pattern(65536 + 2048));
    ASSERT_TRUE(moveBankWindow(s, 0, 1024));
    const TileMap before = s.banks[0];
    const std::vector<Color16> pixelsBefore = s.banks[0].pixels;
    const std::vector<std::uint8_t> indicesBefore = s.banks[0].indices;
    const std::vector<std::uint8_t> fileBefore = s.banks[0].file;
    ASSERT_EQ(fileBefore, pattern(65536 + 2048));

    failAllocationAfter(c.after);
    EXPECT_EQ(load(0, c.handOver), c.result);
    EXPECT_EQ(s.banks[0].fileName, dir.file("tiles.dat"));
    EXPECT_EQ(s.banks[0].bytes, 65536);
    EXPECT_EQ(s.banks[0].offset, 1024u);
    EXPECT_EQ(s.banks[0].pixelCount, 64 * 2048);
    EXPECT_EQ(s.banks[0].tileData, before.tileData);
    EXPECT_EQ(s.banks[0].entries, before.entries);
    EXPECT_EQ(s.banks[0].rows, before.rows);
    EXPECT_EQ(s.banks[0].pixels, pixelsBefore);
    EXPECT_EQ(s.banks[0].indices, indicesBefore);
    EXPECT_EQ(s.banks[0].file, fileBefore);

    failAllocationAfter(c.after);
    EXPECT_EQ(load(1, c.handOver), c.result);
    EXPECT_FALSE(s.bankLoaded(1));
    EXPECT_TRUE(s.banks[1].tileData.empty());
    EXPECT_TRUE(s.banks[1].pixels.empty());
    EXPECT_TRUE(s.banks[1].indices.empty());
    EXPECT_TRUE(s.banks[1].file.empty());
    failAllocationAfter(-1);
  }
  // Handed over, a file is held without a copy.
  std::vector<std::uint8_t> given = other;
  const std::uint8_t* bytes = given.data();
  ASSERT_EQ(loadBank(s, 1, std::move(given), dir.file("other.dat")), BankLoadResult::Ok);
  EXPECT_EQ(s.banks[1].file.data(), bytes);
}

}  // namespace
}  // namespace quillet
