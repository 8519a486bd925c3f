// Map editing: picking and placing with the mouse, blocks, drags and the size keys.
#include <gtest/gtest.h>

#include <ostream>

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include "core/EditorState.h"
#include "document/EditHistory.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "tileeditor/TileEditorWindow.h"

namespace quillet::test {
namespace {

// A NES 1-bitplane bank of two tiles: tile 0 all colour index 0, tile 1 all index 1.
std::vector<std::uint8_t> twoTiles() {
  std::vector<std::uint8_t> bytes(16, 0);
  // Eight bytes make one 8 x 8 tile, one bit for each pixel, so bytes 8 to 15 are the whole of
  // tile 1. The bank then decodes to 2 * 64 = 128 pixels, the count SetUp checks.
  for (int i = 8; i < 16; ++i) bytes[i] = 0xFF;
  return bytes;
}

class MapEditing : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    openTileFile(0, makeFile("tiles.dat", twoTiles()));
    // 32 * 30 entries of two bytes are 1920 bytes.
    openTilemap(makeFile("level.map", std::vector<std::uint8_t>(1920, 0)));
    ASSERT_EQ(state().mainMap.cols, 32);
    ASSERT_EQ(state().mainMap.rows, 30);
    ASSERT_EQ(state().banks[0].pixelCount, 128);
  }

  void click(Qt::MouseButton button, int cx, int cy) {
    QTest::mouseClick(mapWindow().mapView, button, {}, QPoint(cx * 8 + 3, cy * 8 + 5));
  }
  // The colour the view shows in the middle of cell (cx, cy).
  Color16 cellColour(int cx, int cy) {
    return pixelAt(mapWindow().mapView->grab().toImage(), cx * 8 + 4, cy * 8 + 4);
  }
  MapEntry& entry(int i) { return state().mainMap.entries[i]; }
};

TEST_F(MapEditing, PlaceWritesTheEntryOfTheCellAndTheMapReflowsWithItsWidth) {
  EditorState& s = state();
  s.curTile = 1;
  click(Qt::RightButton, 3, 2);
  EXPECT_EQ(entry(67), 1);  // 2 * 32 + 3
  EXPECT_EQ(s.mainMap.modified, 1);
  EXPECT_EQ(cellColour(3, 2), defaultPalette[1]);
  EXPECT_EQ(cellColour(4, 2), defaultPalette[0]);

  mapWindow().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mapWindow()));
  QTest::keyClick(&mapWindow(), Qt::Key_Left);
  EXPECT_EQ(s.mainMap.cols, 31);
  EXPECT_EQ(s.mainMap.cell(5, 2), 1);  // 2 * 31 + 5 = 67
  EXPECT_EQ(cellColour(5, 2), defaultPalette[1]);
  EXPECT_EQ(cellColour(3, 2), defaultPalette[0]);
  // The column given up shows the background; the size keys do not modify the map.
  EXPECT_EQ(cellColour(31, 2), kMapBackground);
  EXPECT_EQ(mapWindow().mapSizePanel->text(), "Map Width:  31, Map Height:  30");
}

TEST_F(MapEditing, MiddleButtonPlacesAndAtTwoToOneCellsAreSixteenPixels) {
  mapWindow().scale2Action->trigger();
  state().curTile = 1;
  QTest::mouseClick(mapWindow().mapView, Qt::MiddleButton, {}, QPoint(17, 40));  // cell (1, 2)
  EXPECT_EQ(state().mainMap.cell(1, 2), 1);
  const QImage img = mapWindow().mapView->grab().toImage();
  EXPECT_EQ(pixelAt(img, 16, 32), defaultPalette[1]);
  EXPECT_EQ(pixelAt(img, 31, 47), defaultPalette[1]);
  EXPECT_EQ(pixelAt(img, 32, 47), defaultPalette[0]);
}

TEST_F(MapEditing, PickSetsTheMapValueButtonsCaptionAndTile) {
  EditorState& s = state();
  s.mainMap.cell(4, 6) = 0xC7FF;  // tile 1023 wraps to tile 1 of the two decoded ones
  click(Qt::LeftButton, 4, 6);
  // The low ten bits of 0xC7FF are the tile, 0x03FF, and the upper six are the attributes, 0xC400:
  // both flips set, priority clear, palette 1. The tile number is kept unwrapped; only the pixels
  // use tile 1023 % 2 = 1.
  EXPECT_EQ(s.curTile, 0x03FF);
  EXPECT_EQ(s.curAttr, 0xC400);
  TileEditorWindow& m = *app->tileEditor;
  EXPECT_TRUE(m.vFlipBitButton->isChecked());
  EXPECT_TRUE(m.hFlipBitButton->isChecked());
  EXPECT_FALSE(m.priorityBitButton->isChecked());
  EXPECT_FALSE(m.paletteBit4Button->isChecked());
  EXPECT_FALSE(m.paletteBit2Button->isChecked());
  EXPECT_TRUE(m.paletteBit1Button->isChecked());
  EXPECT_EQ(m.windowTitle(), "Map Value: $C7FF");
  // Palette 1 of a 1-bitplane bank: index 1 becomes 1 * 2 + 1.
  for (Color16 p : s.editPixels) EXPECT_EQ(p, defaultPalette[3]);
  // A pick changes neither the map nor its flag.
  EXPECT_EQ(s.mainMap.cell(4, 6), 0xC7FF);
  EXPECT_EQ(s.mainMap.modified, 0);
}

// Both tiles are a single colour index throughout, so one expected colour describes the whole
// picked tile.
struct RecolourCase {
  MapEntry entry;
  bool paletteSupport;
  Color16 expected;
};
// gtest finds this by argument-dependent lookup and uses it to describe the parameter, so it has
// to stay in the namespace of the type.
void PrintTo(const RecolourCase& c, std::ostream* os) {
  *os << "entry " << c.entry << (c.paletteSupport ? " palettes on" : " palettes off");
}

// MapEditing is already a gtest fixture, so only the parameter interface is added here rather than
// TestWithParam.
class PickRecolour : public MapEditing, public ::testing::WithParamInterface<RecolourCase> {};

TEST_P(PickRecolour, PickedTileTakesTheColoursTheMapShows) {
  EditorState& s = state();
  s.paletteSupport = GetParam().paletteSupport;
  s.mainMap.cell(0, 0) = GetParam().entry;
  click(Qt::LeftButton, 0, 0);
  for (Color16 p : s.editPixels) ASSERT_EQ(p, GetParam().expected);
  // The renderer draws that cell in the same colour.
  mapWindow().renderMap();
  EXPECT_EQ(s.mapBuffer[3 * 320 + 3], GetParam().expected);
}

// The palette is bits 10 to 12 of the entry and holds two colours for a 1-bitplane bank. For
// 0x1C03 that is palette 7 and tile 3 % 2 = 1, so 7 * 2 + 1 = 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickRecolour,
    ::testing::Values(RecolourCase{0x0001, true, defaultPalette[1]},   // palette 0
                      RecolourCase{0x0C01, true, defaultPalette[7]},   // palette 3: 3 * 2 + 1
                      RecolourCase{0x0C00, true, defaultPalette[6]},   // index 0: 3 * 2 + 0
                      RecolourCase{0x0C01, false, defaultPalette[1]},  // support off
                      RecolourCase{0x1C03, true, defaultPalette[15]}   // tile 3 wraps to 1
                      ));

TEST_F(MapEditing, PickWithNoTilesInTheBankInUseKeepsTheEditorPixels) {
  EditorState& s = state();
  // SetUp fills bank 0 only, so the pick finds no tile pixels here. It still takes over the tile,
  // attributes, buttons and caption; the 0x1234 fill shows that the pixels stay untouched.
  s.curBank = 1;
  s.editPixels.fill(0x1234);
  s.mainMap.cell(2, 2) = 0x8001;
  click(Qt::LeftButton, 2, 2);
  EXPECT_EQ(s.curTile, 1);
  EXPECT_EQ(s.curAttr, 0x8000);
  EXPECT_TRUE(app->tileEditor->vFlipBitButton->isChecked());
  EXPECT_EQ(app->tileEditor->windowTitle(), "Map Value: $8001");
  for (Color16 p : s.editPixels) EXPECT_EQ(p, 0x1234);
}

TEST_F(MapEditing, PickResetsTheViewerBlockOnlyWhenItIsLarger) {
  EditorState& s = state();
  s.viewerBlock = BlockSize{2, 2};
  s.viewerCursor = CellPos{3, 3};
  click(Qt::LeftButton, 0, 0);
  EXPECT_EQ(s.viewerBlock, (BlockSize{1, 1}));
  EXPECT_EQ(s.viewerCursor, (CellPos{-1, -1}));

  // The block is 1 x 1 by now, so this pick has nothing to reset and must leave the viewer cursor
  // alone.
  s.viewerCursor = CellPos{4, 4};
  click(Qt::LeftButton, 0, 0);
  EXPECT_EQ(s.viewerCursor, (CellPos{4, 4}));
}

TEST_F(MapEditing, BlockPickIsClippedAtTheMapEdgeAndTheStampEndsWithTheCurrentValue) {
  EditorState& s = state();
  s.mapBlock = BlockSize{3, 2};
  for (auto& row : s.entryBlock) {
    for (MapEntry& e : row) e = 0x7777;
  }
  s.mainMap.cell(30, 29) = 0x0101;
  s.mainMap.cell(31, 29) = 0x0202;
  mapWindow().mousePressedAt(Qt::LeftButton, 30 * 8, 29 * 8);
  EXPECT_EQ(s.entryBlock[0][0], 0x0101);
  EXPECT_EQ(s.entryBlock[0][1], 0x0202);
  EXPECT_EQ(s.entryBlock[0][2], 0x7777);
  EXPECT_EQ(s.entryBlock[1][0], 0x7777);
  EXPECT_EQ(s.entryBlock[1][1], 0x7777);

  s.curAttr = 0x4000;  // the current value now differs from the block's corner
  mapWindow().mousePressedAt(Qt::RightButton, 0, 0);
  EXPECT_EQ(s.mainMap.cell(0, 0), 0x4101);
  EXPECT_EQ(s.mainMap.cell(1, 0), 0x0202);
  EXPECT_EQ(s.mainMap.cell(2, 0), 0x7777);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.mainMap.cell(i, 1), 0x7777);
  EXPECT_EQ(s.mainMap.cell(3, 0), 0);
  EXPECT_EQ(s.mainMap.cell(0, 2), 0);

  // A stamp at the edge writes only what lies inside the map.
  mapWindow().mousePressedAt(Qt::RightButton, 31 * 8, 29 * 8);
  EXPECT_EQ(s.mainMap.cell(31, 29), 0x4101);
  EXPECT_EQ(s.mainMap.cell(30, 29), 0x0101);
  EXPECT_EQ(entry(30 * 32), 0);  // the entry after the last cell
}

TEST_F(MapEditing, RightDragPlacesOnEveryCellUnderEachMove) {
  EditorState& s = state();
  s.curTile = 1;
  script.right = true;
  for (int x = 0; x < 10 * 8; x += 8) mapWindow().mouseMovedTo(x + 2, 5 * 8 + 2);
  script.right = false;
  for (int c = 0; c < 10; ++c) EXPECT_EQ(s.mainMap.cell(c, 5), 1) << c;
  EXPECT_EQ(s.mainMap.cell(10, 5), 0);
  EXPECT_EQ(s.mainMap.cell(0, 4), 0);
  EXPECT_EQ(s.mapCursor, (CellPos{9, 5}));
  EXPECT_EQ(cellColour(9, 5), defaultPalette[1]);
  // The frame is drawn over the last cell after the repaint of the place.
  EXPECT_EQ(pixelAt(mapWindow().mapView->grab().toImage(), 9 * 8, 5 * 8), 0xFFFF);

  // A move with no button held only moves the cursor.
  mapWindow().mouseMovedTo(20 * 8, 5 * 8);
  EXPECT_EQ(s.mainMap.cell(20, 5), 0);
}

TEST_F(MapEditing, LeftDragPicksAndCtrlDragNeitherPicksNorPlaces) {
  EditorState& s = state();
  s.mainMap.cell(6, 1) = 0x0001;
  script.left = true;
  mapWindow().mouseMovedTo(6 * 8, 8);
  EXPECT_EQ(s.curTile, 1);
  script.left = false;

  script.right = true;
  script.ctrl = true;
  mapWindow().mouseMovedTo(7 * 8, 8);
  EXPECT_EQ(s.mainMap.cell(7, 1), 0);
  EXPECT_EQ(s.mainMap.modified, 0);
}

TEST_F(MapEditing, CtrlArrowChangesNoSizeAndOtherKeysAreConsumed) {
  EditorState& s = state();
  script.ctrl = true;
  EXPECT_FALSE(mapWindow().keyPressed(Qt::Key_Left));
  EXPECT_EQ(s.mainMap.cols, 32);
  script.ctrl = false;

  EXPECT_FALSE(mapWindow().keyPressed(Qt::Key_A));
  EXPECT_TRUE(mapWindow().keyPressed(Qt::Key_Right));
  EXPECT_EQ(s.mainMap.cols, 33);
}

// The size before the key and the size expected after it; they are equal where a limit stops the
// key.
struct SizeKeyCase {
  int key;
  int startCols, startRows;
  int cols, rows;
};
void PrintTo(const SizeKeyCase& c, std::ostream* os) {
  *os << "key " << c.key << " at " << c.startCols << "x" << c.startRows;
}

class SizeKeys : public MapEditing, public ::testing::WithParamInterface<SizeKeyCase> {};

// The keys give sizes from 1 x 1 up to the view's 40 x 30; a larger map (as the layout dialog
// sets) they only make smaller. Each key re-renders the view and tells the size, and only a
// key that changed the size is an undo step.
TEST_P(SizeKeys, ArrowKeysSetTheSizeWithinItsLimitsAndAlwaysRedraw) {
  EditorState& s = state();
  app->document->resizeMap(static_cast<std::uint16_t>(GetParam().startCols),
                           static_cast<std::uint16_t>(GetParam().startRows));
  QUndoStack& history = app->document->history().stack();
  const int steps = history.count();
  s.mapBuffer[0] = 0xF800;  // not what the map draws: the key must re-render
  mapWindow().mapSizePanel->setText(QString());
  mapWindow().keyPressed(GetParam().key);
  EXPECT_EQ(s.mainMap.cols, GetParam().cols);
  EXPECT_EQ(s.mainMap.rows, GetParam().rows);
  EXPECT_EQ(s.mapBuffer[0], defaultPalette[0]);
  EXPECT_EQ(mapWindow().mapSizePanel->text(),
            QString::asprintf("Map Width: %3d, Map Height: %3d", GetParam().cols, GetParam().rows));
  EXPECT_EQ(s.mainMap.modified, 0);
  const bool changed =
      GetParam().cols != GetParam().startCols || GetParam().rows != GetParam().startRows;
  EXPECT_EQ(history.count(), steps + (changed ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SizeKeys,
    ::testing::Values(
        SizeKeyCase{Qt::Key_Right, 40, 30, 40, 30}, SizeKeyCase{Qt::Key_Down, 40, 30, 40, 30},
        SizeKeyCase{Qt::Key_Right, 39, 30, 40, 30}, SizeKeyCase{Qt::Key_Down, 40, 29, 40, 30},
        SizeKeyCase{Qt::Key_Right, 40, 5, 40, 5}, SizeKeyCase{Qt::Key_Down, 3, 30, 3, 30},
        SizeKeyCase{Qt::Key_Right, 80, 30, 80, 30}, SizeKeyCase{Qt::Key_Down, 32, 200, 32, 200},
        SizeKeyCase{Qt::Key_Right, 41, 10, 41, 10}, SizeKeyCase{Qt::Key_Down, 10, 31, 10, 31},
        SizeKeyCase{Qt::Key_Left, 80, 80, 79, 80}, SizeKeyCase{Qt::Key_Up, 32, 200, 32, 199},
        SizeKeyCase{Qt::Key_Left, 1, 1, 1, 1}, SizeKeyCase{Qt::Key_Up, 1, 1, 1, 1},
        SizeKeyCase{Qt::Key_Left, 2, 5, 1, 5}, SizeKeyCase{Qt::Key_Up, 2, 5, 2, 4},
        SizeKeyCase{Qt::Key_Down, 2, 5, 2, 6}, SizeKeyCase{Qt::Key_Right, 2, 5, 3, 5}));

TEST_F(MapEditing, ClicksOutsideTheMapAreIgnored) {
  EditorState& s = state();
  s.curTile = 1;
  for (const QPoint& p : {QPoint(32 * 8, 0), QPoint(0, 30 * 8), QPoint(-1, 0), QPoint(0, -1)}) {
    mapWindow().mousePressedAt(Qt::RightButton, p.x(), p.y());
  }
  EXPECT_EQ(s.mainMap.modified, 0);
  for (int i = 0; i < kMapEntryCapacity; ++i) ASSERT_EQ(entry(i), 0) << i;
}

TEST_F(MapEditing, ATileNumberBeyondTheEntryFieldIsPlacedWithinItAndTheCaptionSaysSo) {
  EditorState& s = state();
  s.curTile = 1029;  // 0x405: bit 10 would read as palette 1
  s.curAttr = 0x8000;
  click(Qt::RightButton, 1, 1);
  // 1029 & 0x3FF is 5, and the attribute 0x8000 makes it 0x8005. curTile itself keeps the full
  // number.
  EXPECT_EQ(s.mainMap.cell(1, 1), 0x8005);
  EXPECT_EQ(s.curTile, 1029);
  // The caption shows the entry just written, not the tile number's spilled bit.
  EXPECT_EQ(app->tileEditor->windowTitle(), "Map Value: $8005");
}

using MapEditingBeforeAMap = EditorFixture;

TEST_F(MapEditingBeforeAMap, ClicksAreIgnoredUntilATilemapPathExists) {
  EditorState& s = state();
  s.curTile = 7;
  // The entry and curTile differ, so either click would show: a place would write 7 and a pick
  // would set 3.
  s.mainMap.cell(0, 0) = 0x0003;
  QTest::mouseClick(app->mapWindow->mapView, Qt::RightButton, {}, QPoint(2, 2));
  QTest::mouseClick(app->mapWindow->mapView, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(s.mainMap.cell(0, 0), 0x0003);
  EXPECT_EQ(s.curTile, 7);
  EXPECT_EQ(s.mainMap.modified, 0);
  // The size keys work without a map.
  app->mapWindow->keyPressed(Qt::Key_Left);
  // Without a map the width starts at 40, and Left takes one column off.
  EXPECT_EQ(s.mainMap.cols, 39);
}

}  // namespace
}  // namespace quillet::test
