// The 4:1 view: its menu item and shortcut, the window and companion layout, and every cell
// computation that uses the shift 3 + viewScale (cursor, pick, place, frame, painting).
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include "core/EditorState.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "support/HeldMouse.h"
#include "support/ScreenGrab.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

class ScaleFour : public EditorFixture {
 protected:
  MapWindow& form() { return *app->mapWindow; }

  // A 32 x 30 map whose entry in cell (c, r) is r * 32 + c, over a NES 1-bitplane bank.
  void openCountingMap() {
    std::vector<std::uint8_t> tiles(1024 * 8);
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i] = static_cast<std::uint8_t>(i * 29);
    openTileFile(0, makeFile("tiles.dat", tiles));
    std::vector<std::uint8_t> map(1920);
    for (int i = 0; i < 960; ++i) {
      map[2 * i] = static_cast<std::uint8_t>(i & 0xFF);
      map[2 * i + 1] = static_cast<std::uint8_t>(i >> 8);
    }
    openTilemap(makeFile("level.map", map));
  }
};

TEST_F(ScaleFour, AltFourSetsTheScaleTheClientSizeAndTheCompanionsAsForTwoToOne) {
  MapWindow& f = form();
  TileViewerWindow& viewer = *app->tileViewer;
  TileEditorWindow& tileEditor = *app->tileEditor;
  const QPoint mainCorner = f.frameGeometry().topLeft();
  EXPECT_EQ(f.scale4Action->data().toInt(), 2);
  EXPECT_FALSE(f.scale4Action->isCheckable());

  viewer.move(700, 600);
  tileEditor.move(5, 700);
  // Shortcuts reach the active window.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::keyClick(&f, Qt::Key_4, Qt::AltModifier);
  EXPECT_EQ(state().viewScale, 2);
  EXPECT_EQ(f.clientSize(), QSize(1280, 979));
  EXPECT_EQ(f.mapView->size(), QSize(1280, 960));
  EXPECT_EQ(f.frameGeometry().topLeft(), mainCorner);
  const QRect main = f.frameGeometry();
  const QRect v = viewer.frameGeometry();
  EXPECT_EQ(v.topLeft(), QPoint(main.x() + main.width() + 1, main.y()));
  EXPECT_EQ(tileEditor.frameGeometry().topLeft(), QPoint(v.x(), v.y() + v.height() + 1));

  // Back to 1:1 from 4:1 by its own shortcut.
  QTest::keyClick(&f, Qt::Key_1, Qt::AltModifier);
  EXPECT_EQ(state().viewScale, 0);
  EXPECT_EQ(f.clientSize(), QSize(320, 259));
}

TEST_F(ScaleFour, ViewPointFortySeventyTwoIsCellOneTwoForCursorPickAndPlace) {
  openCountingMap();
  EditorState& s = state();
  form().scale4Action->trigger();
  MapView* view = form().mapView;

  moveHolding(view, QPoint(40, 72), script);
  EXPECT_EQ(s.mapCursor, (CellPos{1, 2}));
  EXPECT_EQ(view->frame(), QRect(32, 64, 32, 32));

  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(40, 72));
  EXPECT_EQ(s.curTile, 2 * 32 + 1);

  s.curTile = 5;
  s.curAttr = 0;
  QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, QPoint(40, 72));
  EXPECT_EQ(s.mainMap.cell(1, 2), 5);
  EXPECT_EQ(s.mainMap.cell(0, 2), 2 * 32);
  EXPECT_EQ(s.mainMap.cell(1, 1), 32 + 1);

  // The last pixel of the cell is still cell (1, 2); the next one is not.
  moveHolding(view, QPoint(63, 95), script);
  EXPECT_EQ(s.mapCursor, (CellPos{1, 2}));
  moveHolding(view, QPoint(64, 95), script);
  EXPECT_EQ(s.mapCursor, (CellPos{2, 2}));
}

// Cells far right and down lie beyond the headless screen, so the handler is called directly.
TEST_F(ScaleFour, FrameAndBlockSizingUseThirtyTwoPixelCellsUpToTheMapEdge) {
  openCountingMap();
  EditorState& s = state();
  form().scale4Action->trigger();
  MapView* view = form().mapView;
  form().mouseMovedTo(31 * 32 + 31, 29 * 32);
  EXPECT_EQ(s.mapCursor, (CellPos{31, 29}));
  EXPECT_EQ(view->frame(), QRect(992, 928, 32, 32));
  form().mouseMovedTo(32 * 32, 5 * 32);  // right of the 32-column map
  EXPECT_EQ(s.mapCursor, (CellPos{31, 29}));

  form().mouseMovedTo(2 * 32, 32);
  script.ctrl = true;
  form().mouseMovedTo(4 * 32 + 31, 3 * 32 + 31);
  script.ctrl = false;
  EXPECT_EQ(s.mapBlock, (BlockSize{3, 3}));
  EXPECT_EQ(view->frame(), QRect(64, 32, 96, 96));
  const QImage img = screenImage(view);
  for (QPoint p : {QPoint(64, 32), QPoint(159, 32), QPoint(64, 127), QPoint(159, 127)}) {
    EXPECT_EQ(pixelAt(img, p.x(), p.y()), 0xFFFF) << p.x() << "," << p.y();
  }
}

TEST_F(ScaleFour, EachMapPixelIsAFourByFourBlockOnScreen) {
  EditorState& s = state();
  s.mapBuffer[7 * 320 + 5] = 0xF800;
  s.mapBuffer[7 * 320 + 6] = 0x07E0;
  s.mapBuffer[239 * 320 + 319] = 0x001F;
  form().setViewScale(2);
  form().repaintAll();
  for (const QImage& img : {form().mapView->grab().toImage(), screenImage(form().mapView)}) {
    ASSERT_EQ(img.size(), QSize(1280, 960));
    for (int dy = 0; dy < 4; ++dy) {
      for (int dx = 0; dx < 4; ++dx) {
        EXPECT_EQ(pixelAt(img, 20 + dx, 28 + dy), 0xF800);
        EXPECT_EQ(pixelAt(img, 24 + dx, 28 + dy), 0x07E0);
        EXPECT_EQ(pixelAt(img, 1276 + dx, 956 + dy), 0x001F);
      }
    }
    EXPECT_EQ(pixelAt(img, 19, 28), kMapBackground);
    EXPECT_EQ(pixelAt(img, 28, 28), kMapBackground);
    EXPECT_EQ(pixelAt(img, 20, 27), kMapBackground);
    EXPECT_EQ(pixelAt(img, 20, 32), kMapBackground);
  }
}

}  // namespace
}  // namespace quillet::test
