// The document's signals say what changed, and an undo step's push makes its edit.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/EditorState.h"
#include "document/EditHistory.h"
#include "document/EditorDocument.h"
#include "undo/MapSteps.h"

namespace quillet::test {
namespace {

class EditorDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EditorState& s = state();
    s.mainMap.cols = 10;
    s.mainMap.rows = 6;
    s.mainMap.entries.assign(kMapEntryCapacity, 0);
  }

  EditorState& state() { return document.state(); }
  EditorDocument document;
};

TEST_F(EditorDocumentTest, WrittenEntriesAreAnnouncedAsTheRectangleAroundThemAndMarkTheMap) {
  QSignalSpy cells(&document, &EditorDocument::mapCellsChanged);
  QSignalSpy modified(&document, &EditorDocument::modifiedChanged);
  // (2, 1), (4, 1) and (3, 3); an index past the entries is skipped, not written.
  document.writeMapEntries({{12, 5}, {14, 6}, {33, 7}, {kMapEntryCapacity, 9}});
  ASSERT_EQ(cells.count(), 1);
  const auto r = cells.front().front().value<CellRect>();
  EXPECT_EQ(r.col, 2);
  EXPECT_EQ(r.row, 1);
  EXPECT_EQ(r.cols, 3);
  EXPECT_EQ(r.rows, 3);
  EXPECT_EQ(state().mainMap.cell(3, 3), 7);
  EXPECT_EQ(state().mainMap.modified, 1);
  EXPECT_EQ(modified.count(), 1);
}

TEST_F(EditorDocumentTest, PushingAStepMakesItsEditAndUndoTakesItBack) {
  EditHistory& history = document.history();
  QSignalSpy cells(&document, &EditorDocument::mapCellsChanged);
  auto step = std::make_unique<PlaceTilesStep>(document);
  step->write(1, 2, 0x0042);
  // Planned, not made.
  EXPECT_EQ(state().mainMap.cell(1, 2), 0);
  history.push(std::move(step));
  EXPECT_EQ(state().mainMap.cell(1, 2), 0x0042);
  EXPECT_EQ(history.stack().count(), 1);
  history.undo();
  EXPECT_EQ(state().mainMap.cell(1, 2), 0);
  EXPECT_EQ(cells.count(), 2);
}

TEST_F(EditorDocumentTest, AStepThatChangesNothingIsMadeButNotKept) {
  EditHistory& history = document.history();
  auto step = std::make_unique<PlaceTilesStep>(document);
  step->write(0, 0, 0);
  history.push(std::move(step));
  // As a place of the same value always has: the map counts as modified.
  EXPECT_EQ(state().mainMap.modified, 1);
  EXPECT_EQ(history.stack().count(), 0);
}

}  // namespace
}  // namespace quillet::test
