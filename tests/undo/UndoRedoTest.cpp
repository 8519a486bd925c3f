// Undo and redo through the Edit menu: every kind of step goes back and comes again exactly
// (entries, pixels, raw bytes, saved files, what the windows show), a drag is one step, the
// items name the step, and opening a file empties the history.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <vector>

#include "core/EditorState.h"
#include "document/EditHistory.h"
#include "document/EditStep.h"
#include "engine/TileCodec.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "support/HeldMouse.h"
#include "support/TestBytes.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

// Drives the editor's windows with synthetic mouse clicks, drags and keys, then goes back and
// forth with the Edit menu's actions and compares what results. The fixture opens a small bank and
// a map first, so a test begins with an empty history. Most comparisons go through Snapshot
// values: one is taken before an edit and one after it, and undo and redo must land exactly on
// them. A Snapshot holds raw data beside window images, so bytes, decoded pixels and drawing are
// checked together. Modified flags, the current tile and its attributes are not in it; tests that
// care about them read the state directly.
struct Snapshot {
  std::vector<MapEntry> entries;
  // Compared beside the entries because the size keys change these numbers, and the same entries
  // under another width would be another map.
  std::uint16_t cols, rows;
  std::vector<std::uint8_t> tileData;
  std::vector<Color16> bankPixels;
  std::array<Color16, 64> editPixels;
  QImage view, sheet, tile;
  bool operator==(const Snapshot& o) const {
    return entries == o.entries && cols == o.cols && rows == o.rows && tileData == o.tileData &&
           bankPixels == o.bankPixels && editPixels == o.editPixels && view == o.view &&
           sheet == o.sheet && tile == o.tile;
  }
};

// Each test gets its own 32-tile bank in slot 0 and its own 32 x 30 map. State that a test writes
// directly, such as curTile or editPixels, makes no step, so only the simulated input counts in
// the history.
class UndoRedo : public EditorFixture {
 protected:
  // Both opens come before the final check because opening a file empties the history. Tests that
  // expect a step count of 1 after one edit rely on this empty start. If the assertion fails,
  // GoogleTest does not run the test body.
  void SetUp() override {
    EditorFixture::SetUp();
    tilesPath = makeFile("tiles.dat", patternedBank(32));
    openTileFile(0, tilesPath);
    mapPath = makeFile("level.map", countingMap());
    openTilemap(mapPath);
    ASSERT_FALSE(stack().canUndo());
  }

  TileViewerWindow* viewer() { return app->tileViewer.get(); }
  QUndoStack& stack() { return app->document->history().stack(); }

  // The data and what the windows show of it. grab() paints a widget afresh from the buffers,
  // so the hover and cursor frames, which a full repaint hides, are hidden first.
  Snapshot snapshot() {
    const EditorState& s = state();
    mapWindow().repaintAll();
    viewer()->repaintAll();
    tileEditor()->repaintAll();
    return {s.mainMap.entries,
            s.mainMap.cols,
            s.mainMap.rows,
            s.banks[0].tileData,
            s.banks[0].pixels,
            s.editPixels,
            mapWindow().mapView->grab().toImage(),
            viewer()->grab().toImage(),
            tileEditor()->pixelGrid->grab().toImage()};
  }

  // Goes through the menu action and not the stack, so the action's connection and enabled state
  // are exercised as well.
  void undo() { mapWindow().undoAction->trigger(); }
  void redo() { mapWindow().redoAction->trigger(); }

  // Undo gives back `before` and redo `after`, twice over.
  void expectRoundTrip(const Snapshot& before, const Snapshot& after) {
    // Needs exactly the state of `after` on entry, with the step that made it on top of the stack,
    // and leaves that state behind. The second round shows that a step's stored data is still good
    // once it has been undone and redone.
    for (int round = 0; round < 2; ++round) {
      undo();
      EXPECT_TRUE(snapshot() == before) << "after undo, round " << round;
      redo();
      EXPECT_TRUE(snapshot() == after) << "after redo, round " << round;
    }
  }

  // A map cell is 8 pixels wide here and the offsets keep the point inside it: cell (3, 2) gives
  // (27, 20).
  QPoint mapCell(int cx, int cy) { return QPoint(cx * 8 + 3, cy * 8 + 4); }
  // Sheet cells are 16 pixels wide, 16 to a row. Cell (3, 1) gives the point (56, 24) and is tile
  // 1 * 16 + 3 = 19.
  QPoint sheetCell(int c, int r) { return QPoint(16 * c + 8, 16 * r + 8); }
  // The Tile Editor draws each pixel of the tile as a 12-pixel square: pixel (7, 7) has its middle
  // at (90, 90).
  QPoint tilePixel(int x, int y) { return QPoint(12 * x + 6, 12 * y + 6); }

  QString tilesPath, mapPath;
};

TEST_F(UndoRedo, ItemsAreDisabledUntilThereIsAStepAndNameIt) {
  EXPECT_FALSE(mapWindow().undoAction->isEnabled());
  EXPECT_FALSE(mapWindow().redoAction->isEnabled());
  EXPECT_EQ(mapWindow().undoAction->text(), "&Undo");
  EXPECT_EQ(mapWindow().redoAction->text(), "&Redo");

  // Set directly, since choosing the tile with the mouse would put a pick on the history ahead of
  // the placing.
  state().curTile = 5;
  QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, mapCell(3, 2));
  EXPECT_TRUE(mapWindow().undoAction->isEnabled());
  EXPECT_EQ(mapWindow().undoAction->text(), "&Undo Place Tiles");
  EXPECT_FALSE(mapWindow().redoAction->isEnabled());

  undo();
  // The only step has moved to the redo side, so the undo item loses both its enabled state and
  // the step's name.
  EXPECT_FALSE(mapWindow().undoAction->isEnabled());
  EXPECT_EQ(mapWindow().undoAction->text(), "&Undo");
  EXPECT_TRUE(mapWindow().redoAction->isEnabled());
  EXPECT_EQ(mapWindow().redoAction->text(), "&Redo Place Tiles");
}

TEST_F(UndoRedo, PlaceAndBlockStampComeBackExactlyAndTheSavedFileToo) {
  EditorState& s = state();
  const Snapshot before = snapshot();
  s.mainMap.modified = 0;
  // A 3 x 2 block stamped at (30, 28): clipped at the right edge, the Map Value at its corner.
  s.mapBlock = BlockSize{3, 2};
  // The block is indexed row first. Both rows get 0x4014, 0x4015 and 0x4016, as 20 is 0x14.
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 3; ++i) s.entryBlock[j][i] = static_cast<MapEntry>(0x4000 | (20 + i));
  }
  s.curTile = 7;
  s.curAttr = 0x8400;
  // The block would cover columns 30 to 32 of a map 32 wide, so its third column falls away. The
  // corner takes curAttr | curTile, 0x8400 | 7 = 0x8407, in place of the block's 0x4014. Cell (31,
  // 29) is column 1, row 1 of the block and gets 0x4015.
  QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, mapCell(30, 28));
  EXPECT_EQ(s.mainMap.cell(30, 28), 0x8407);
  EXPECT_EQ(s.mainMap.cell(31, 29), 0x4015);
  const Snapshot after = snapshot();
  // Without a visible change the comparisons below would hold even if undo did nothing.
  ASSERT_FALSE(before == after);

  undo();
  EXPECT_EQ(s.mainMap.modified, 0);  // back at the map as opened
  EXPECT_TRUE(snapshot() == before);
  // Saved after the undo, the map's file is the file it was opened from.
  app->tilemaps->save();
  EXPECT_EQ(readAll(mapPath.toStdString()), countingMap());
  // The round trip starts from the edited state, so the step undone above has to be applied again
  // first.
  redo();
  expectRoundTrip(before, after);
}

TEST_F(UndoRedo, ARightButtonDragIsOneStepAndTheNextPressStartsAnother) {
  EditorState& s = state();
  s.curTile = 9;
  const Snapshot before = snapshot();
  QTest::mousePress(mapWindow().mapView, Qt::RightButton, {}, mapCell(0, 5));
  script.right = true;
  // Visits the cells one at a time. With the press on cell 0 this places six cells, which must all
  // join the step that the press began.
  for (int cx = 1; cx < 6; ++cx) moveHolding(mapWindow().mapView, mapCell(cx, 5), script);
  QTest::mouseRelease(mapWindow().mapView, Qt::RightButton, {}, mapCell(5, 5));
  script.right = false;
  for (int cx = 0; cx < 6; ++cx) EXPECT_EQ(s.mainMap.cell(cx, 5), 9) << cx;
  EXPECT_EQ(stack().count(), 1);
  const Snapshot afterFirst = snapshot();

  // A second drag, whose press comes without a release being seen first.
  s.curTile = 10;
  QTest::mousePress(mapWindow().mapView, Qt::RightButton, {}, mapCell(2, 5));
  script.right = true;
  moveHolding(mapWindow().mapView, mapCell(2, 6), script);
  script.right = false;
  // No release has been sent for this drag, yet its step is already counted. The press alone opens
  // a step, and the move to (2, 6) joins it.
  EXPECT_EQ(stack().count(), 2);
  QTest::mousePress(mapWindow().mapView, Qt::RightButton, {}, mapCell(8, 8));
  // Still one step per press: the first drag, the second drag and this single cell. The undos
  // below take them back in the opposite order.
  EXPECT_EQ(stack().count(), 3);

  undo();
  undo();
  EXPECT_TRUE(snapshot() == afterFirst);
  undo();
  EXPECT_TRUE(snapshot() == before);
  EXPECT_FALSE(stack().canUndo());
}

TEST_F(UndoRedo, ADoubleClickThatGoesOnIntoADragIsOneStep) {
  EditorState& s = state();
  s.curTile = 9;
  QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, mapCell(0, 5));
  const Snapshot afterClick = snapshot();
  // The second press of a double-click comes as a double-click event alone.
  s.curTile = 10;
  QTest::mouseDClick(mapWindow().mapView, Qt::RightButton, {}, mapCell(0, 5));
  script.right = true;
  for (int cx = 1; cx < 4; ++cx) moveHolding(mapWindow().mapView, mapCell(cx, 5), script);
  QTest::mouseRelease(mapWindow().mapView, Qt::RightButton, {}, mapCell(3, 5));
  script.right = false;
  for (int cx = 0; cx < 4; ++cx) EXPECT_EQ(s.mainMap.cell(cx, 5), 10) << cx;
  // The first click is one step, the double-click with its drag the other. Had the double-click
  // joined the first click, its undo would also take away the 9 in cell (0, 5), and the map would
  // not match afterClick.
  EXPECT_EQ(stack().count(), 2);
  undo();
  EXPECT_TRUE(snapshot() == afterClick);
}

TEST_F(UndoRedo, SizeKeysAreStepsButLeaveTheModifiedFlag) {
  EditorState& s = state();
  s.mainMap.modified = 0;
  mapWindow().activateWindow();
  // The keys are sent only once the window is active; the test stops here if that does not happen
  // in time.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mapWindow()));
  const Snapshot before = snapshot();
  // Left takes the width from 32 to 31 and Up the height from 30 to 29, each as a step of its own.
  QTest::keyClick(&mapWindow(), Qt::Key_Left);
  QTest::keyClick(&mapWindow(), Qt::Key_Up);
  EXPECT_EQ(mapWindow().undoAction->text(), "&Undo Resize Map");
  const Snapshot after = snapshot();
  // Only the later key is undone: the height is 30 again while the width stays 31.
  undo();
  EXPECT_EQ(s.mainMap.rows, 30);
  EXPECT_EQ(s.mainMap.cols, 31);
  undo();
  EXPECT_TRUE(snapshot() == before);
  EXPECT_EQ(mapWindow().mapSizePanel->text(), "Map Width:  32, Map Height:  30");
  EXPECT_EQ(s.mainMap.modified, 0);
  redo();
  redo();
  EXPECT_TRUE(snapshot() == after);
  EXPECT_EQ(mapWindow().mapSizePanel->text(), "Map Width:  31, Map Height:  29");

  // A key at its limit changes nothing and records nothing.
  while (s.mainMap.rows < kMapMaxRows) QTest::keyClick(&mapWindow(), Qt::Key_Down);
  // Counted at the limit, because the loop above has added steps of its own. The next Down must
  // leave this number as it is.
  const int steps = stack().count();
  QTest::keyClick(&mapWindow(), Qt::Key_Down);
  EXPECT_EQ(stack().count(), steps);
}

struct SheetCell {
  const char* name;
  // Column and row on the sheet; the tile is r * 16 + c, so (15, 1) is tile 31, the last of the
  // bank's 32.
  int c, r;
};
// GoogleTest finds this overload and prints the case's name instead of the bytes of the struct.
void PrintTo(const SheetCell& cell, std::ostream* os) {
  *os << cell.name;
}

class WriteBackSteps : public UndoRedo, public ::testing::WithParamInterface<SheetCell> {};

TEST_P(WriteBackSteps, WriteBackGivesBackTheBanksPixelsBytesAndSavedFile) {
  EditorState& s = state();
  s.banks[0].modified = 0;
  const Snapshot before = snapshot();
  s.editPixels.fill(defaultPalette[1]);
  // Filling editPixels is not a step, so undoing the write-back returns to this state and not to
  // `before`, which still has the old pixels in the Tile Editor.
  const Snapshot edited = snapshot();
  QTest::mouseClick(viewer(), Qt::RightButton, {}, sheetCell(GetParam().c, GetParam().r));
  EXPECT_EQ(mapWindow().undoAction->text(), "&Undo Write Tiles");
  const Snapshot after = snapshot();
  // The write must really change the bank's bytes, or the undo checks below would prove nothing.
  ASSERT_NE(after.tileData, before.tileData);

  undo();
  EXPECT_TRUE(snapshot() == edited);
  EXPECT_EQ(s.banks[0].modified, 0);  // back at the bank as opened
  // The answer is queued ahead of the call, as the save asks its question while it runs.
  script.answer(Answer::Yes);
  app->tileFiles->save();
  EXPECT_EQ(readAll(tilesPath.toStdString()), patternedBank(32));
  redo();
  expectRoundTrip(edited, after);
}

// The bank is 32 NES 1-bitplane tiles: its pixels end with the last tile's.
INSTANTIATE_TEST_SUITE_P(Tiles, WriteBackSteps,
                         ::testing::Values(SheetCell{"AMiddleTile", 3, 1},
                                           SheetCell{"TheBanksLastTile", 15, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Saved under another name, the bank is still the one the step was made on: the undo takes the
// edit back (the bank is changed again against its new file, which keeps the edit until saved).
TEST_F(UndoRedo, AWriteBackIsUndoneAfterTheTilesAreSavedAsAnotherFile) {
  EditorState& s = state();
  s.editPixels.fill(defaultPalette[1]);
  const Snapshot edited = snapshot();
  QTest::mouseClick(viewer(), Qt::RightButton, {}, sheetCell(3, 1));
  const Snapshot after = snapshot();
  const QString copy = QString::fromStdString(dir.file("copy.dat"));
  script.chooseFile(copy);
  mapWindow().saveTileDataAsAction->trigger();
  ASSERT_EQ(s.banks[0].fileName, copy.toStdString());
  ASSERT_EQ(s.banks[0].modified, 0);
  const std::vector<std::uint8_t> savedEdit = readAll(copy.toStdString());
  // Shows that the copy holds the edit, so that its later return to the original bytes means
  // something.
  ASSERT_NE(savedEdit, patternedBank(32));

  undo();
  EXPECT_TRUE(snapshot() == edited);
  EXPECT_EQ(s.banks[0].modified, 1);
  // The undo changes the bank in memory only. The copy on disk changes at the next save.
  EXPECT_EQ(readAll(copy.toStdString()), savedEdit);
  script.answer(Answer::Yes);
  app->tileFiles->save();
  EXPECT_EQ(readAll(copy.toStdString()), patternedBank(32));
  // Neither save went to the first file: the bank has followed the new name since the save under
  // it.
  EXPECT_EQ(readAll(tilesPath.toStdString()), patternedBank(32));
  redo();
  EXPECT_TRUE(snapshot() == after);
}

TEST_F(UndoRedo, ABlockPasteDragIsOneStep) {
  EditorState& s = state();
  // Copy a 2 x 2 block from the top-left corner, then drag-paste it along row 1.
  moveHolding(viewer(), sheetCell(0, 0), script);
  // Moving with Ctrl held stretches the frame from cell (0, 0) to cell (1, 1), which makes the 2 x
  // 2 block checked below.
  script.ctrl = true;
  moveHolding(viewer(), sheetCell(1, 1), script);
  script.ctrl = false;
  ASSERT_EQ(s.viewerBlock, (BlockSize{2, 2}));
  QTest::mouseClick(viewer(), Qt::LeftButton, {}, sheetCell(0, 0));
  const Snapshot before = snapshot();
  // The history is not empty here, so the paste is measured against this count and not against
  // zero.
  const int steps = stack().count();  // the pick's

  // The press and the two moves paste the block at columns 4, 7 and 10. However many places the
  // drag writes, the history grows by one.
  QTest::mousePress(viewer(), Qt::RightButton, {}, sheetCell(4, 0));
  script.right = true;
  moveHolding(viewer(), sheetCell(7, 0), script);
  moveHolding(viewer(), sheetCell(10, 0), script);
  QTest::mouseRelease(viewer(), Qt::RightButton, {}, sheetCell(10, 0));
  script.right = false;
  EXPECT_EQ(stack().count(), steps + 1);
  const Snapshot after = snapshot();
  ASSERT_NE(after.tileData, before.tileData);
  expectRoundTrip(before, after);
}

TEST_F(UndoRedo, WriteBackUndoneAfterAFormatChangeKeepsPixelsAndBytesTogether) {
  EditorState& s = state();
  const std::vector<std::uint8_t> bytesBefore = s.banks[0].tileData;
  s.editPixels.fill(defaultPalette[1]);
  QTest::mouseClick(viewer(), Qt::RightButton, {}, sheetCell(2, 0));
  // The format change reads the bank anew but records no step, so the single undo that follows
  // reaches the write-back.
  mapWindow().formatActions[NesTwoBitplane]->trigger();
  undo();
  EXPECT_EQ(s.banks[0].tileData, bytesBefore);
  // The pixels are the bytes decoded in the bank's new format, not the old format's pixels.
  std::vector<Color16> decoded(s.banks[0].pixels.size(), 0);
  // Builds the expected pixels from the original bytes. A tile takes 8 bytes at one bitplane and
  // 16 at two, so the same 256 bytes are 32 tiles before the change and 16 after it. Pixels kept
  // from before the change would not match. The buffer starts at 0, which covers the pixels beyond
  // the data.
  decodeBank(bytesBefore.data(), s.banks[0].bytes, NesTwoBitplane, s.activePalette, decoded.data());
  EXPECT_EQ(s.banks[0].pixels, decoded);
}

struct TileOperation {
  const char* name;
  // A function and not a pointer to the button, because the cases are built before any window
  // exists. The test calls it with its own Tile Editor.
  QAbstractButton* (*button)(TileEditorWindow&);
  const char* undoText;
};
void PrintTo(const TileOperation& op, std::ostream* os) {
  *os << op.name;
}

class TileEditorSteps : public UndoRedo, public ::testing::WithParamInterface<TileOperation> {};

TEST_P(TileEditorSteps, EachOperationIsOneStep) {
  EditorState& s = state();
  // Pixel (x, y) gets colour (x + y) % 7 + 1, as 8 * y + x leaves the same remainder. Row 0 reads
  // 1 2 3 4 5 6 7 1. No flip, quarter turn or one-pixel shift maps this pattern onto itself, so
  // every operation changes something and the check on editPixels can hold.
  for (int i = 0; i < 64; ++i) s.editPixels[i] = defaultPalette[i % 7 + 1];
  tileEditor()->repaintAll();
  const Snapshot before = snapshot();
  QTest::mouseClick(GetParam().button(*tileEditor()), Qt::LeftButton);
  EXPECT_EQ(mapWindow().undoAction->text(), QString("&Undo ") + GetParam().undoText);
  EXPECT_EQ(stack().count(), 1);
  const Snapshot after = snapshot();
  ASSERT_NE(after.editPixels, before.editPixels);
  expectRoundTrip(before, after);
}

// The step text names the kind of operation, not its direction: both flips expect "Flip Tile" and
// both shifts "Shift Tile".
INSTANTIATE_TEST_SUITE_P(
    Operations, TileEditorSteps,
    ::testing::Values(
        TileOperation{
            "flipTileVerticallyButton",
            [](TileEditorWindow& m) -> QAbstractButton* { return m.flipTileVerticallyButton; },
            "Flip Tile"},
        TileOperation{
            "flipTileHorizontallyButton",
            [](TileEditorWindow& m) -> QAbstractButton* { return m.flipTileHorizontallyButton; },
            "Flip Tile"},
        TileOperation{"Rotate",
                      [](TileEditorWindow& m) -> QAbstractButton* { return m.rotateButton; },
                      "Rotate Tile"},
        TileOperation{"ShiftLeft",
                      [](TileEditorWindow& m) -> QAbstractButton* { return m.shiftLeftButton; },
                      "Shift Tile"},
        TileOperation{"ShiftRight",
                      [](TileEditorWindow& m) -> QAbstractButton* { return m.shiftRightButton; },
                      "Shift Tile"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoRedo, APixelStrokeIsOneStepAndSamplingIsNone) {
  EditorState& s = state();
  s.leftColour = defaultPalette[4];
  const Snapshot before = snapshot();
  QTest::mousePress(tileEditor()->pixelGrid, Qt::LeftButton, {}, tilePixel(0, 0));
  script.left = true;
  for (int x = 1; x < 5; ++x) moveHolding(tileEditor()->pixelGrid, tilePixel(x, x), script);
  QTest::mouseRelease(tileEditor()->pixelGrid, Qt::LeftButton, {}, tilePixel(4, 4));
  script.left = false;
  // The stroke runs down the diagonal, where pixel (x, x) has the index 8 * x + x = 9 * x; the
  // last one, (4, 4), is 36.
  for (int x = 0; x < 5; ++x) EXPECT_EQ(s.editPixels[x * 9], defaultPalette[4]) << x;
  EXPECT_EQ(stack().count(), 1);
  EXPECT_EQ(mapWindow().undoAction->text(), "&Undo Paint Pixels");
  const Snapshot after = snapshot();

  script.ctrl = true;
  // Ctrl with the right button takes a colour from the tile instead of painting. It changes
  // nothing in the snapshot, so the stroke is still the top step for the round trip below.
  QTest::mouseClick(tileEditor()->pixelGrid, Qt::RightButton, {}, tilePixel(7, 7));
  script.ctrl = false;
  EXPECT_EQ(stack().count(), 1);
  expectRoundTrip(before, after);
}

// A pick from the map or from the Tile Viewer, each of a tile whose entry has no attributes.
struct PickSource {
  const char* name;
  // Takes the base fixture because PickIsAStep is declared further down and is itself
  // parameterised on this struct. The lambdas cast back to PickIsAStep, which holds because pick()
  // passes its own object.
  void (*pick)(UndoRedo&, int tile);
};
void PrintTo(const PickSource& p, std::ostream* os) {
  *os << p.name;
}

// The two pickers are public since the lambdas in the list of cases call them from outside the
// class.
class PickIsAStep : public UndoRedo, public ::testing::WithParamInterface<PickSource> {
 public:
  // The tile serves as the column, so it must lie between 0 and 31.
  void pickOnMap(int tile) {  // the counting map's row 0 holds tiles 0 to 31
    QTest::mouseClick(mapWindow().mapView, Qt::LeftButton, {}, mapCell(tile, 0));
  }
  void pickOnSheet(int tile) {
    QTest::mouseClick(viewer(), Qt::LeftButton, {}, sheetCell(tile % 16, tile / 16));
  }

 protected:
  void pick(int tile) {
    GetParam().pick(*this, tile);
    // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    ASSERT_EQ(state().curTile, tile);
  }
  void paintAStroke() {
    state().leftColour = defaultPalette[4];
    QTest::mouseClick(tileEditor()->pixelGrid, Qt::LeftButton, {}, tilePixel(2, 3));
    ASSERT_EQ(mapWindow().undoAction->text(), "&Undo Paint Pixels");
  }
  // Returns a copy of the 64 pixels, so the result does not change with a later write to the bank.
  std::vector<Color16> bankTile(int tile) {
    const auto first = state().banks[0].pixels.begin() + tile * 64;
    return std::vector<Color16>(first, first + 64);
  }
  // The caption names `tile` and the Tile Editor holds and shows that tile's pixels.
  void expectEditorOn(int tile) {
    // The title shows the whole map value, so this form fits only a tile without attributes: tile
    // 5 gives $0005.
    EXPECT_EQ(tileEditor()->windowTitle(), QString::asprintf("Map Value: $%04X", tile));
    const EditorState& s = state();
    EXPECT_EQ(std::vector<Color16>(s.editPixels.begin(), s.editPixels.end()), bankTile(tile));
    tileEditor()->repaintAll();
    const QImage shown = tileEditor()->pixelGrid->grab().toImage();
    for (int i = 0; i < 64; ++i) {
      // Samples the middle of each 12-pixel square, away from its edges.
      ASSERT_EQ(pixelAt(shown, 12 * (i % 8) + 6, 12 * (i / 8) + 6), bankTile(tile)[i]) << i;
    }
  }
  // A write-back now stores the tile the caption names, never the one picked before.
  void expectWriteBackStoresTile(int tile, int intoTile) {
    QTest::mouseClick(viewer(), Qt::RightButton, {}, sheetCell(intoTile % 16, intoTile / 16));
    EXPECT_EQ(bankTile(intoTile), bankTile(tile));
  }
};

TEST_P(PickIsAStep, UndoAfterAPickBringsBackTheTileItsAttributesAndTheUnwrittenPixels) {
  EditorState& s = state();
  // Builds a history of four steps: the placing of tile 3, the pick of tile 1, the stroke and the
  // pick of tile 5. The undos below walk back through exactly these.
  s.curTile = 3;
  QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, mapCell(10, 10));
  pick(1);
  paintAStroke();
  // A copy, because the next pick overwrites editPixels. These pixels were never written to the
  // bank, so only the pick's step can bring them back.
  const std::array<Color16, 64> painted = s.editPixels;
  ASSERT_NE(std::vector<Color16>(painted.begin(), painted.end()), bankTile(1));
  QTest::mouseClick(tileEditor()->hFlipBitButton, Qt::LeftButton);  // the value becomes $4001
  ASSERT_EQ(s.curAttr, kXFlipBit);
  const Snapshot beforePick = snapshot();
  pick(5);
  expectEditorOn(5);
  EXPECT_EQ(s.curAttr, 0);
  EXPECT_EQ(mapWindow().undoAction->text(), "&Undo Pick Tile");

  // The stray pick undone: tile 1 with its flip bit and the stroke not yet written back.
  undo();
  EXPECT_EQ(s.curTile, 1);
  EXPECT_EQ(s.curAttr, kXFlipBit);
  EXPECT_EQ(s.editPixels, painted);
  EXPECT_TRUE(snapshot() == beforePick);
  EXPECT_EQ(tileEditor()->windowTitle(), "Map Value: $4001");
  EXPECT_TRUE(tileEditor()->hFlipBitButton->isChecked());
  // The stroke comes directly under the pick: pressing the flip button left no step of its own.
  EXPECT_EQ(mapWindow().undoAction->text(), "&Undo Paint Pixels");
  EXPECT_EQ(mapWindow().redoAction->text(), "&Redo Pick Tile");
  redo();
  expectEditorOn(5);
  undo();

  // Further back, in order: the stroke, the first pick, the place.
  undo();
  EXPECT_EQ(std::vector<Color16>(s.editPixels.begin(), s.editPixels.end()), bankTile(1));
  EXPECT_EQ(mapWindow().undoAction->text(), "&Undo Pick Tile");
  undo();
  EXPECT_EQ(s.curTile, 3);
  undo();
  // The counting map holds 10 at this cell, so the placed 3 is gone.
  EXPECT_EQ(s.mainMap.cell(10, 10), 10);
  EXPECT_FALSE(mapWindow().undoAction->isEnabled());
  // Three redos bring back the placing, the first pick and the stroke. The pick of tile 5 stays
  // undone, which is why curTile ends at 1.
  for (int i = 0; i < 3; ++i) redo();
  EXPECT_EQ(s.editPixels, painted);
  EXPECT_EQ(s.curTile, 1);
}

TEST_P(PickIsAStep, ARepeatedPickOfTheShownTileIsNoStepAndADragOfPicksIsOne) {
  pick(1);
  ASSERT_EQ(stack().count(), 1);
  pick(1);
  EXPECT_EQ(stack().count(), 1);
  // Left-drag across tiles 2..6: one step whose undo goes back to tile 1.
  const bool onMap = std::string(GetParam().name) == "OnTheMap";
  // The same gesture runs on either widget; the cast gives both branches one pointer type.
  QWidget* target = onMap ? static_cast<QWidget*>(mapWindow().mapView) : viewer();
  const auto at = [&](int tile) { return onMap ? mapCell(tile, 0) : sheetCell(tile % 16, 0); };
  QTest::mousePress(target, Qt::LeftButton, {}, at(2));
  script.left = true;
  for (int tile = 3; tile <= 6; ++tile) moveHolding(target, at(tile), script);
  script.left = false;
  QTest::mouseRelease(target, Qt::LeftButton, {}, at(6));
  expectEditorOn(6);
  // The pick of tile 1 and the whole drag. The undo then passes over tiles 2 to 5 and lands on 1.
  EXPECT_EQ(stack().count(), 2);
  undo();
  expectEditorOn(1);
}

INSTANTIATE_TEST_SUITE_P(
    Picks, PickIsAStep,
    ::testing::Values(
        PickSource{"OnTheMap",
                   [](UndoRedo& t, int tile) { static_cast<PickIsAStep&>(t).pickOnMap(tile); }},
        PickSource{"InTheTileViewer",
                   [](UndoRedo& t, int tile) { static_cast<PickIsAStep&>(t).pickOnSheet(tile); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A step that sets a number: the history's own rules without the work of a window.
class SetNumberStep final : public EditStep {
 public:
  // before_ is read from the number at construction, so a step has to be built after the previous
  // one was pushed. The push applies a step, and the next one then starts from its value.
  SetNumberStep(int& number, int value)
      : EditStep(QStringLiteral("Set Number"), StepTarget::Map, -1),
        number_(number),
        before_(number),
        after_(value) {}
  bool changesSomething() const override { return before_ != after_; }

 protected:
  void apply(bool after) override { number_ = after ? after_ : before_; }
  void absorb(const EditStep&) override {}

 private:
  // Refers to the caller's variable, which must still exist whenever the step is applied.
  int& number_;
  int before_, after_;
};

TEST_F(UndoRedo, TheHistoryKeeps500StepsAndDropsTheOldest) {
  int number = 0;
  // The step from 0 to 1 is the oldest. The 501st push goes over the limit and drops it, so 500
  // undos stop at 1 and cannot reach 0.
  for (int value = 1; value <= 501; ++value) {
    app->document->history().push(std::make_unique<SetNumberStep>(number, value));
  }
  EXPECT_EQ(stack().count(), 500);
  int undone = 0;
  // The bound of 600 ends the loop even if the undo item were never disabled.
  while (mapWindow().undoAction->isEnabled() && undone < 600) {
    undo();
    ++undone;
  }
  EXPECT_EQ(undone, 500);
  EXPECT_EQ(number, 1);  // the first step was dropped: its change stays
}

TEST_F(UndoRedo, StepsOfAllWindowsShareOneHistory) {
  EditorState& s = state();
  // Each row reads 0 to 7, so the horizontal flip below changes the tile and counts as a step.
  for (int i = 0; i < 64; ++i) s.editPixels[i] = defaultPalette[i % 8];
  const Snapshot before = snapshot();
  s.curTile = 3;
  QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, mapCell(1, 1));
  QTest::mouseClick(tileEditor()->flipTileHorizontallyButton, Qt::LeftButton);
  QTest::mouseClick(viewer(), Qt::RightButton, {}, sheetCell(5, 1));
  // One step each from the map, the Tile Editor and the Tile Viewer. The undos must take them in
  // reverse order of time, whichever window they came from.
  EXPECT_EQ(stack().count(), 3);
  EXPECT_EQ(mapWindow().undoAction->text(), "&Undo Write Tiles");
  undo();
  EXPECT_EQ(mapWindow().undoAction->text(), "&Undo Flip Tile");
  undo();
  undo();
  EXPECT_TRUE(snapshot() == before);
}

TEST_F(UndoRedo, TheShortcutsWorkFromTheTileEditorToo) {
  state().curTile = 3;
  QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, mapCell(1, 1));
  // The edit was made in the map window, but the keys go to the Tile Editor: Alt+Backspace undoes
  // there and Alt+Shift+Backspace redoes.
  tileEditor()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(tileEditor()));
  QTest::keyClick(tileEditor(), Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(state().mainMap.cell(1, 1), 1);  // the counting map's entry again
  QTest::keyClick(tileEditor(), Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(state().mainMap.cell(1, 1), 3);
}

TEST_F(UndoRedo, OpeningATilemapOrATileFileEmptiesTheHistory) {
  EditorState& s = state();
  s.curTile = 3;
  QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, mapCell(1, 1));
  // Besides adding a step, this marks the bank as changed, so loading another file into its slot
  // asks a question.
  QTest::mouseClick(viewer(), Qt::RightButton, {}, sheetCell(5, 1));
  ASSERT_EQ(stack().count(), 2);

  // A bank replaced by a load is never written by an old step.
  script.answer(Answer::No);  // the changed bank's question
  openTileFile(0, makeFile("other.dat", patternedBank(4)));
  EXPECT_FALSE(mapWindow().undoAction->isEnabled());
  EXPECT_FALSE(mapWindow().redoAction->isEnabled());
  const std::vector<std::uint8_t> loaded = s.banks[0].tileData;
  // Triggered although the item is disabled: the bytes just loaded must come through unchanged.
  undo();
  EXPECT_EQ(s.banks[0].tileData, loaded);

  QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, mapCell(2, 2));
  ASSERT_TRUE(stack().canUndo());
  script.answer(Answer::No);  // the changed map's question
  openTilemap(mapPath);
  EXPECT_FALSE(stack().canUndo());
  // Stricter than the line above, since steps already undone would still be counted; none may be
  // left on either side.
  EXPECT_EQ(stack().count(), 0);
}

TEST_F(UndoRedo, AFailedOpenKeepsTheHistory) {
  state().curTile = 3;
  QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, mapCell(1, 1));
  // The path names no file, so the load fails. The history may be emptied only once an open has
  // succeeded, or a mistyped name would cost the user every step.
  openTileFile(1, QString::fromStdString(dir.file("missing.dat")));
  EXPECT_TRUE(stack().canUndo());
}

}  // namespace
}  // namespace quillet::test
