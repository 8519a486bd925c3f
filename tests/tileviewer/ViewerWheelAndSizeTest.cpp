// The Tile Viewer's wheel, a row of the sheet a notch within the scroll keys' limits, and View >
// "Tile Viewer 2 : 1", which shows the same sheet at twice its size and takes the mouse there.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QWheelEvent>
#include <string>

#include "core/EditorState.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "support/TestBytes.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

constexpr Color16 kWhite = 0xFFFF;

class ViewerWheelAndSize : public EditorFixture {
 protected:
  TileViewerWindow& viewer() { return *app->tileViewer; }
  void wheel(int delta) {
    const QPointF at(40, 40);
    QWheelEvent event(at, viewer().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&viewer(), &event);
  }
  Color16 bankPixel(int tile, int i) { return state().banks[0].pixels[tile * 64 + i]; }
};

TEST_F(ViewerWheelAndSize, TheWheelScrollsARowANotchWithinTheKeysLimits) {
  // 40 rows of SNES 2-bitplane tiles.
  const int rows = 40;
  state().banks[0].format = SnesTwoBitplane;
  openTileFile(0, makeFile("tiles.dat", patternedBank(rows * 16 * 2)));
  ASSERT_EQ(state().banks[0].rows, rows);
  struct Case {
    int start;
    std::vector<int> turns;  // away from the user is positive: back towards row 0
    int expected;
  };
  const Case cases[] = {
      {3, {120}, 2},
      {3, {-120}, 4},
      {0, {120}, 0},
      {rows - 1, {-120}, rows - 1},
      {5, {-360}, 8},
      {2, {360}, 0},
      {rows - 3, {-600}, rows - 1},
      {7, {-60}, 7},
      {7, {-60, -60}, 8},
      {7, {-90, -90, -60}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.start) + ", " + std::to_string(c.turns.size()) +
                 " turns of " + std::to_string(c.turns[0]));
    app->document->scrollSheet(c.start);
    for (int t : c.turns) wheel(t);
    EXPECT_EQ(state().sheetScroll, c.expected);
    // The sheet shows the rows from there: the first pixel of the top row's tile 5.
    EXPECT_EQ(pixelAt(viewer().grab().toImage(), 80, 0), bankPixel(c.expected * 16 + 5, 0));
    // What a case left short of a notch is turned back, so that it does not reach the next.
    int sum = 0;
    for (int t : c.turns) sum += t;
    if (sum % 120 != 0) wheel(-(sum % 120));
    EXPECT_EQ(state().sheetScroll, c.expected);
  }
}

TEST_F(ViewerWheelAndSize, TwiceTheSizeShowsAndTakesEachTileAt32Pixels) {
  openTileFile(0, makeFile("tiles.dat", patternedBank(256)));
  MapWindow& f = *app->mapWindow;
  QAction* item = f.viewerDoubleSizeAction;
  ASSERT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(viewer().size(), QSize(256, 256));

  item->trigger();
  EXPECT_TRUE(viewer().doubleSize());
  EXPECT_EQ(viewer().size(), QSize(512, 512));
  // Each sheet pixel is a 4 x 4 block: tile 37 (cell 5 of row 2) at (160, 64).
  const QImage shown = viewer().grab().toImage();
  for (int i = 0; i < 64; ++i) {
    const int x = 160 + 4 * (i % 8);
    const int y = 64 + 4 * (i / 8);
    ASSERT_EQ(pixelAt(shown, x, y), bankPixel(37, i)) << i;
    ASSERT_EQ(pixelAt(shown, x + 3, y + 3), bankPixel(37, i)) << i;
  }
  // The mouse works in 32-pixel cells: the frame, a pick.
  QTest::mouseMove(&viewer(), QPoint(32 * 9 + 20, 32 * 3 + 20));
  EXPECT_EQ(state().viewerCursor.col, 9);
  EXPECT_EQ(state().viewerCursor.row, 3);
  const QImage framed = viewer().grab().toImage();
  EXPECT_EQ(pixelAt(framed, 32 * 9, 32 * 3), kWhite);
  EXPECT_EQ(pixelAt(framed, 32 * 10 - 1, 32 * 4 - 1), kWhite);
  QTest::mouseClick(&viewer(), Qt::LeftButton, Qt::NoModifier, QPoint(32 * 9 + 20, 32 * 3 + 20));
  EXPECT_EQ(state().curTile, 3 * 16 + 9);
  // The grid and the veil of the unused tiles follow the larger cells. A grid line begins each
  // 32-pixel cell and none lies inside one.
  const QImage before = viewer().grab().toImage();
  f.showGridAction->trigger();
  const QImage gridded = viewer().grab().toImage();
  int changedOnLines = 0;
  for (int y = 1; y < 512; y += 3) {
    if (y % 32 == 0) continue;  // a line across
    changedOnLines += pixelAt(gridded, 64, y) != pixelAt(before, 64, y);
    EXPECT_EQ(pixelAt(gridded, 48, y), pixelAt(before, 48, y)) << y;
    EXPECT_EQ(pixelAt(gridded, 65, y), pixelAt(before, 65, y)) << y;
  }
  EXPECT_GT(changedOnLines, 40);
  f.showGridAction->trigger();
  // The map's cells all use tile 0: tile 37 is veiled to its last pixel, tile 0 is not.
  f.showUnusedTilesAction->trigger();
  const QImage veiled = viewer().grab().toImage();
  EXPECT_NE(pixelAt(veiled, 160 + 31, 64 + 31), bankPixel(37, 63));
  EXPECT_EQ(pixelAt(veiled, 31, 31), bankPixel(0, 63));
  f.showUnusedTilesAction->trigger();

  // Unchecked, the window the Part gives: 256 x 256 of 16-pixel cells.
  item->trigger();
  EXPECT_EQ(viewer().size(), QSize(256, 256));
  QTest::mouseClick(&viewer(), Qt::LeftButton, Qt::NoModifier, QPoint(16 * 2 + 8, 16 * 1 + 8));
  EXPECT_EQ(state().curTile, 1 * 16 + 2);
  EXPECT_EQ(pixelAt(viewer().grab().toImage(), 80, 32), bankPixel(37, 0));
}

TEST_F(ViewerWheelAndSize, TheTileEditorBelowTheLargerViewerMovesAlongUnlessMoved) {
  MapWindow& f = *app->mapWindow;
  TileEditorWindow& tileEditor = *app->tileEditor;
  f.scale2Action->trigger();  // at 2:1 the editor sits below the viewer
  f.viewerDoubleSizeAction->trigger();
  QRect v = viewer().frameGeometry();
  EXPECT_EQ(tileEditor.frameGeometry().topLeft(), QPoint(v.x(), v.bottom() + 2));

  tileEditor.move(tileEditor.pos() + QPoint(30, 30));
  const QPoint moved = tileEditor.frameGeometry().topLeft();
  f.viewerDoubleSizeAction->trigger();
  EXPECT_EQ(tileEditor.frameGeometry().topLeft(), moved);
}

}  // namespace
}  // namespace quillet::test
