/*
 * Follows an EditorState from its start values through set-up, a set-up cut short by a forced
 * allocation failure, and release. Each test gets its own state from the fixture, while the
 * failure countdown set by failAllocationAfter is held outside it and has to be switched off
 * separately. Tests of the full buffers call setUpEditorState first, since a new state has none.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Allocation.h"
#include "core/EditorState.h"
#include "core/StateLifecycle.h"

namespace quillet {
namespace {

class EditorStateTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends a test early, so that an armed failure can't reach the next
  // test's allocations.
  void TearDown() override { failAllocationAfter(-1); }
  EditorState s;
};

// A state made anew, or assigned a fresh one, holds the start values of a process.
TEST_F(EditorStateTest, AFreshStateHasTheStartValues) {
  // Values unlike the start ones, among them a palette pointer into the state itself, so that the
  // assignment has something to reset.
  s.mainMap.rows = 3;
  s.curTile = 7;
  s.activePalette = s.loadedPalette.data();
  s.banks[1].fileName = "x.dat";
  s = EditorState{};

  EXPECT_EQ(s.mainMap.rows, 30);
  EXPECT_EQ(s.mainMap.cols, 40);
  EXPECT_EQ(s.mainMap.modified, 0);
  for (int b = 0; b < 2; ++b) {
    EXPECT_EQ(s.banks[b].rows, 16);
    EXPECT_EQ(s.banks[b].cols, 16);
    EXPECT_EQ(s.banks[b].format, NesOneBitplane);
    EXPECT_TRUE(s.banks[b].tileData.empty());
    // The byte count is already 0x20000 while tileData is empty, so a nonzero size doesn't mean
    // that a bank is loaded.
    EXPECT_EQ(s.banks[b].bytes, 0x20000);
    EXPECT_TRUE(s.banks[b].pixels.empty());
    EXPECT_EQ(s.banks[b].pixelCount, 0);
    EXPECT_FALSE(s.bankLoaded(b));
  }
  EXPECT_EQ(s.curBank, 0);
  EXPECT_TRUE(s.usingDefaultPalette());
  EXPECT_TRUE(s.paletteSupport);
  EXPECT_TRUE(std::all_of(s.loadedPalette.begin(), s.loadedPalette.end(),
                          [](Color16 c) { return c == 0; }));
  EXPECT_EQ(s.mapValue(), 0);
  EXPECT_EQ(s.sheetScroll, 0);
  EXPECT_EQ(s.mapCursor, (CellPos{-1, -1}));
  EXPECT_EQ(s.mapBlock, (BlockSize{1, 1}));
  EXPECT_EQ(s.viewScale, 0);
}

TEST_F(EditorStateTest, MapValueCombinesTileAndAttributes) {
  // The low ten bits hold the tile and the upper six the attributes. The two masks don't overlap,
  // so together they give 0xFFFF.
  s.curTile = 0x03FF;
  s.curAttr = 0xFC00;
  EXPECT_EQ(s.mapValue(), 0xFFFF);
}

TEST_F(EditorStateTest, SetUpAllocatesAndFillsEveryBuffer) {
  ASSERT_EQ(setUpEditorState(s, "/start"), SetUpResult::Ok);
  EXPECT_EQ(s.startDir, "/start");
  // Room for the largest map, not the current one: 40 x 30 needs only 1200 entries.
  ASSERT_EQ(s.mainMap.entries.size(), 6400u);
  EXPECT_TRUE(std::all_of(s.mainMap.entries.begin(), s.mainMap.entries.end(),
                          [](MapEntry e) { return e == 0; }));
  for (const Bank& bank : s.banks) {
    ASSERT_EQ(bank.entries.size(), 1024u);
    for (int i = 0; i < 1024; ++i) ASSERT_EQ(bank.entries[i], i);
  }
  // One pixel per screen dot of the start sizes at 8 x 8 per cell: 40 x 30 cells here, 16 x 16
  // tiles for the sheet below.
  ASSERT_EQ(s.mapBuffer.size(), 320u * 240u);
  EXPECT_TRUE(
      std::all_of(s.mapBuffer.begin(), s.mapBuffer.end(), [](Color16 c) { return c == 0x738E; }));
  ASSERT_EQ(s.sheetBuffer.size(), 128u * 128u);
  EXPECT_TRUE(
      std::all_of(s.sheetBuffer.begin(), s.sheetBuffer.end(), [](Color16 c) { return c == 0; }));
  ASSERT_EQ(s.tileBlock.size(), 65536u);
  EXPECT_TRUE(
      std::all_of(s.tileBlock.begin(), s.tileBlock.end(), [](Color16 c) { return c == 0; }));
  EXPECT_TRUE(s.usingDefaultPalette());
  EXPECT_EQ(s.banks[0].bytes, 0x20000);
  EXPECT_EQ(s.banks[1].bytes, 0x20000);
}

// Allocations in order: map entries, bank 0 entries, bank 1 entries, mapBuffer, sheetBuffer,
// tileBlock. The one that fails and every later one stay unallocated.
TEST_F(EditorStateTest, EachFailedAllocationStopsTheSetUp) {
  // `failing` is the number of allocations that succeed first. With 2, the map's and bank 0's
  // entries are made and bank 1's fail, which gives the same result as a failure at bank 0.
  const struct {
    int failing;
    SetUpResult result;
  } cases[] = {{0, SetUpResult::MapEntriesFailed},  {1, SetUpResult::BankEntriesFailed},
               {2, SetUpResult::BankEntriesFailed}, {3, SetUpResult::BuffersFailed},
               {4, SetUpResult::BuffersFailed},     {5, SetUpResult::BuffersFailed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failing);
    // Drops the buffers the previous case got, which would otherwise count as allocated in this
    // one.
    s = EditorState{};
    failAllocationAfter(c.failing);
    EXPECT_EQ(setUpEditorState(s, "/start"), c.result);
    const bool allocated[6] = {!s.mainMap.entries.empty(),  !s.banks[0].entries.empty(),
                               !s.banks[1].entries.empty(), !s.mapBuffer.empty(),
                               !s.sheetBuffer.empty(),      !s.tileBlock.empty()};
    // With failing = 3, buffers 0 to 2 must be there and 3 to 5 empty.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(allocated[k], k < c.failing) << "buffer " << k;
    failAllocationAfter(-1);
  }
}

TEST_F(EditorStateTest, ReleaseFreesEveryBuffer) {
  ASSERT_EQ(setUpEditorState(s, "/start"), SetUpResult::Ok);
  // Set-up doesn't fill these two, so they get contents by hand; otherwise finding them empty
  // after the release would prove nothing.
  for (int b = 0; b < 2; ++b) {
    s.banks[b].tileData.assign(128, 1);
    s.banks[b].pixels.assign(64, 1);
  }
  releaseEditorBuffers(s);
  EXPECT_TRUE(s.mainMap.entries.empty());
  EXPECT_TRUE(s.mapBuffer.empty());
  EXPECT_TRUE(s.sheetBuffer.empty());
  EXPECT_TRUE(s.tileBlock.empty());
  for (int b = 0; b < 2; ++b) {
    EXPECT_TRUE(s.banks[b].entries.empty());
    EXPECT_TRUE(s.banks[b].tileData.empty());
    EXPECT_TRUE(s.banks[b].pixels.empty());
  }
  releaseEditorBuffers(s);  // releasing twice is harmless
  EXPECT_TRUE(s.mapBuffer.empty());
}

}  // namespace
}  // namespace quillet
