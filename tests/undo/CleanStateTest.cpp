// Undo and redo keep each file's modified flag true to its content: back at what was last saved
// (or opened) the flag clears, away from it the flag is set, and the exit asks only about files
// that differ from their disk.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <memory>

#include "core/EditorState.h"
#include "document/EditHistory.h"
#include "document/EditStep.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "support/HeldMouse.h"
#include "support/TestBytes.h"
#include "tileviewer/TileViewerWindow.h"
#include "undo/ImportSteps.h"

namespace quillet::test {
namespace {

class CleanState : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    openTileFile(0, makeFile("tiles.dat", patternedBank(32)));
    openTilemap(makeFile("level.map", countingMap()));
  }

  void place(int tile, int cx, int cy) {
    state().curTile = static_cast<std::uint16_t>(tile);
    QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, QPoint(cx * 8 + 3, cy * 8 + 4));
  }
  void writeBack(int c, int r) {
    QTest::mouseClick(app->tileViewer.get(), Qt::RightButton, {}, QPoint(16 * c + 8, 16 * r + 8));
  }
  void undo() { mapWindow().undoAction->trigger(); }
  void redo() { mapWindow().redoAction->trigger(); }
  bool mapModified() { return state().mainMap.modified != 0; }
  bool bankModified() { return state().banks[0].modified != 0; }
};

TEST_F(CleanState, UndoToTheSavedMapClearsTheFlagAndRedoSetsIt) {
  place(5, 1, 1);
  app->tilemaps->save();
  ASSERT_FALSE(mapModified());
  place(6, 2, 2);
  EXPECT_TRUE(mapModified());
  undo();
  EXPECT_FALSE(mapModified());
  undo();  // before the save: not what is on disk
  EXPECT_TRUE(mapModified());
  redo();
  EXPECT_FALSE(mapModified());
  redo();
  EXPECT_TRUE(mapModified());
}

TEST_F(CleanState, EachFileHasItsOwnCleanPlace) {
  writeBack(3, 0);
  place(5, 1, 1);
  EXPECT_TRUE(bankModified());
  EXPECT_TRUE(mapModified());
  undo();  // the map is back as opened; the bank still holds the write
  EXPECT_FALSE(mapModified());
  EXPECT_TRUE(bankModified());
  undo();
  EXPECT_FALSE(bankModified());
  redo();
  EXPECT_TRUE(bankModified());
  EXPECT_FALSE(mapModified());
  // A save of the bank moves its clean place; the map's stays at the opening.
  script.answer(Answer::Yes);
  app->tileFiles->save();
  ASSERT_FALSE(bankModified());
  undo();
  EXPECT_TRUE(bankModified());
  redo();
  EXPECT_FALSE(bankModified());
  EXPECT_FALSE(mapModified());
}

TEST_F(CleanState, ExitAsksNothingAfterUndoingBackToTheSavedFiles) {
  writeBack(3, 0);
  place(5, 1, 1);
  undo();
  undo();
  EXPECT_TRUE(mapWindow().close());
  EXPECT_TRUE(script.questions.empty());
}

TEST_F(CleanState, ANewStepAfterUndoLeavesTheSavedContentBehind) {
  place(5, 1, 1);
  app->tilemaps->save();
  undo();
  EXPECT_TRUE(mapModified());
  place(7, 4, 4);  // the saved step is gone from the history
  EXPECT_TRUE(mapModified());
  undo();
  EXPECT_TRUE(mapModified());
}

// A save in the middle of a drag: the cells placed after it join the drag's step, so the map
// differs from the file at the step's end, also once undone and redone, and the exit asks.
TEST_F(CleanState, CellsPlacedAfterASaveDuringADragLeaveTheMapModified) {
  state().curTile = 9;
  const auto cell = [](int cx) { return QPoint(cx * 8 + 3, 5 * 8 + 4); };
  QTest::mousePress(mapWindow().mapView, Qt::RightButton, {}, cell(0));
  script.right = true;
  moveHolding(mapWindow().mapView, cell(1), script);
  app->tilemaps->save();
  ASSERT_FALSE(mapModified());
  moveHolding(mapWindow().mapView, cell(2), script);
  QTest::mouseRelease(mapWindow().mapView, Qt::RightButton, {}, cell(2));
  script.right = false;
  ASSERT_EQ(app->document->history().stack().count(), 1);
  EXPECT_TRUE(mapModified());
  undo();
  EXPECT_TRUE(mapModified());
  redo();
  EXPECT_TRUE(mapModified());
  script.answer(Answer::Cancel);
  EXPECT_FALSE(mapWindow().close());
  ASSERT_EQ(script.questions.size(), 1u);
  EXPECT_EQ(script.questions[0].text, "MAP file '" + QString::fromStdString(dir.file("level.map")) +
                                          "' not saved.\nSave this file?");
}

// Opening a tile file empties the history with the map's placed cell kept: undoing the steps
// after it does not take the map back to its file.
TEST_F(CleanState, UndoingBackToAnEmptiedHistoryKeepsTheMapModified) {
  place(5, 1, 1);
  openTileFile(1, makeFile("more.dat", patternedBank(16)));
  ASSERT_EQ(app->document->history().stack().count(), 0);
  ASSERT_TRUE(mapModified());
  place(6, 2, 2);
  undo();
  EXPECT_EQ(state().mainMap.cell(1, 1), 5);
  EXPECT_TRUE(mapModified());
}

TEST_F(CleanState, ASizeKeyOrAPaletteLoadLeavesTheMapClean) {
  mapWindow().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mapWindow()));
  QTest::keyClick(&mapWindow(), Qt::Key_Left);
  std::array<Color16, 256> colours{};
  colours.fill(0x1234);
  app->document->history().push(std::make_unique<LoadPaletteStep>(*app->document, colours));
  ASSERT_EQ(app->document->history().stack().count(), 2);
  EXPECT_FALSE(mapModified());
  undo();
  undo();
  EXPECT_FALSE(mapModified());
}

// A step of a chosen target that changes a number.
class CountStep final : public EditStep {
 public:
  CountStep(StepTarget target, int& number)
      : EditStep(QStringLiteral("Count"), target, -1), number_(number), value_(number + 1) {}
  bool changesSomething() const override { return true; }

 protected:
  void apply(bool after) override { number_ = after ? value_ : value_ - 1; }
  void absorb(const EditStep&) override {}

 private:
  int& number_;
  int value_;
};

TEST_F(CleanState, AMapStepThatLeavesTheBottomOfTheHistoryKeepsTheMapModified) {
  place(5, 1, 1);  // the oldest step, on the map
  int number = 0;
  for (int i = 0; i < EditHistory::kUndoLimit; ++i) {
    app->document->history().push(std::make_unique<CountStep>(StepTarget::TileEditor, number));
  }
  while (mapWindow().undoAction->isEnabled()) undo();
  EXPECT_EQ(state().mainMap.cell(1, 1), 5);  // the dropped step's change stays
  EXPECT_TRUE(mapModified());
}

// A tile swap is one undo step of two (a macro: the bank's tiles and the map's cells), the only
// kind of step with parts.
TEST_F(CleanState, UndoOfATileSwapBringsBackBothFilesAndRedoChangesBoth) {
  state().curTile = 3;
  state().viewerCursor = {1, 1};  // framed: tile 17
  state().viewerBlock = {1, 1};
  auto* swap = mapWindow().findChild<QAction*>(QStringLiteral("swapTilesAction"));
  ASSERT_NE(swap, nullptr);
  swap->trigger();
  ASSERT_EQ(app->document->history().stack().count(), 1);
  EXPECT_TRUE(bankModified());
  EXPECT_TRUE(mapModified());
  undo();
  EXPECT_FALSE(bankModified());
  EXPECT_FALSE(mapModified());
  redo();
  EXPECT_TRUE(bankModified());
  EXPECT_TRUE(mapModified());
  // The swap leaves the bottom of the history applied: both files keep it.
  int number = 0;
  for (int i = 0; i < EditHistory::kUndoLimit; ++i) {
    app->document->history().push(std::make_unique<CountStep>(StepTarget::TileEditor, number));
  }
  while (mapWindow().undoAction->isEnabled()) undo();
  EXPECT_TRUE(bankModified());
  EXPECT_TRUE(mapModified());
}

TEST_F(CleanState, AChangeOutsideTheHistoryIsNeverTakenForTheSavedContent) {
  place(5, 1, 1);
  undo();
  ASSERT_FALSE(mapModified());
  app->document->setMapModified(true);  // as a change no step records
  redo();
  undo();
  EXPECT_TRUE(mapModified());
}

}  // namespace
}  // namespace quillet::test
