// The map view: the buffer at 1:1 and 2:1, the block cursor frame, block sizing, the scale
// with its companion windows, the status line and the keys that reach the window.
#include <gtest/gtest.h>

#include <ostream>

#include <QAction>
#include <QLabel>
#include <QScreen>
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

constexpr Color16 kWhite = 0xFFFF;

class MapView_ : public EditorFixture {
 protected:
  MapWindow& form() { return *app->mapWindow; }
  QImage shot() { return form().mapView->grab().toImage(); }

  void moveMouse(int x, int y) { moveHolding(form().mapView, QPoint(x, y), script); }

  QImage onScreen() { return screenImage(form().mapView); }

  // Every white pixel of the view, as one bounding rectangle (empty when there is none).
  QRect whiteArea() {
    const QImage img = shot();
    QRect r;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        if (pixelAt(img, x, y) == kWhite) r |= QRect(x, y, 1, 1);
      }
    }
    return r;
  }

  // True when the outermost pixels of `r` are white and the pixels just inside are not.
  void expectFrameOn(const QRect& r) {
    const QImage img = shot();
    for (const QPoint& p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(),
                            QPoint(r.center().x(), r.top()), QPoint(r.left(), r.center().y())}) {
      EXPECT_EQ(pixelAt(img, p.x(), p.y()), kWhite) << p.x() << "," << p.y();
    }
    EXPECT_EQ(pixelAt(img, r.left() + 1, r.top() + 1), kMapBackground);
    EXPECT_EQ(pixelAt(img, r.right() - 1, r.bottom() - 1), kMapBackground);
    EXPECT_EQ(whiteArea(), r);
  }
};

TEST_F(MapView_, EachMapPixelIsOneScreenPixelAt1To1AndATwoByTwoBlockAt2To1) {
  EditorState& s = state();
  s.mapBuffer[7 * 320 + 5] = 0xF800;
  s.mapBuffer[7 * 320 + 6] = 0x07E0;
  s.mapBuffer[239 * 320 + 319] = 0x001F;
  form().repaintAll();

  QImage img = shot();
  ASSERT_EQ(img.size(), QSize(320, 240));
  EXPECT_EQ(pixelAt(img, 5, 7), 0xF800);
  EXPECT_EQ(pixelAt(img, 6, 7), 0x07E0);
  EXPECT_EQ(pixelAt(img, 4, 7), kMapBackground);
  EXPECT_EQ(pixelAt(img, 319, 239), 0x001F);

  form().scale2Action->trigger();
  img = shot();
  ASSERT_EQ(img.size(), QSize(640, 480));
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      EXPECT_EQ(pixelAt(img, 10 + dx, 14 + dy), 0xF800);
      EXPECT_EQ(pixelAt(img, 12 + dx, 14 + dy), 0x07E0);
      EXPECT_EQ(pixelAt(img, 638 + dx, 478 + dy), 0x001F);
    }
  }
  EXPECT_EQ(pixelAt(img, 9, 14), kMapBackground);
  EXPECT_EQ(pixelAt(img, 14, 14), kMapBackground);
  EXPECT_EQ(pixelAt(img, 10, 13), kMapBackground);
  EXPECT_EQ(pixelAt(img, 10, 16), kMapBackground);
}

struct ScaleCase {
  int tag;
  int cellPixels;
};
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << "scale tag " << c.tag;
}

class MapCursorAtScale : public MapView_, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(MapCursorAtScale, FrameFollowsTheMouseOnTheOutermostPixelsOfTheCell) {
  const int c = GetParam().cellPixels;
  form().setViewScale(GetParam().tag);
  moveMouse(2 * c + c / 2, 1 * c + 1);
  EXPECT_EQ(state().mapCursor, (CellPos{2, 1}));
  expectFrameOn(QRect(2 * c, 1 * c, c, c));

  // The old frame goes, the new one is drawn at the cell now under the mouse.
  moveMouse(12 * c, 20 * c + c - 1);
  EXPECT_EQ(state().mapCursor, (CellPos{12, 20}));
  expectFrameOn(QRect(12 * c, 20 * c, c, c));

  // A full repaint wipes the frame until the next move.
  form().repaintAll();
  EXPECT_TRUE(whiteArea().isEmpty());
  EXPECT_EQ(state().mapCursor, (CellPos{12, 20}));
  moveMouse(12 * c, 20 * c);
  expectFrameOn(QRect(12 * c, 20 * c, c, c));
}

TEST_P(MapCursorAtScale, FrameStopsAtTheEdgeOfTheMap) {
  const int c = GetParam().cellPixels;
  form().setViewScale(GetParam().tag);
  state().mainMap.cols = 32;
  moveMouse(31 * c, 29 * c);
  EXPECT_EQ(state().mapCursor, (CellPos{31, 29}));
  // Right of the last column: the cursor and its frame stay.
  moveMouse(32 * c + 1, 5 * c);
  EXPECT_EQ(state().mapCursor, (CellPos{31, 29}));
  expectFrameOn(QRect(31 * c, 29 * c, c, c));
  // Negative positions (a held button drags outside the view) are outside the map as well.
  form().mouseMovedTo(-1, 3 * c);
  form().mouseMovedTo(3 * c, -1);
  EXPECT_EQ(state().mapCursor, (CellPos{31, 29}));
}

TEST_P(MapCursorAtScale, CtrlSizesTheBlockFromItsTopLeftCell) {
  const int c = GetParam().cellPixels;
  form().setViewScale(GetParam().tag);
  moveMouse(2 * c, 1 * c);
  script.ctrl = true;
  moveMouse(4 * c + 3, 3 * c + 3);
  EXPECT_EQ(state().mapBlock, (BlockSize{3, 3}));
  EXPECT_EQ(state().mapCursor, (CellPos{2, 1}));
  expectFrameOn(QRect(2 * c, 1 * c, 3 * c, 3 * c));

  // Left of or above the anchor, or past the map's edge: nothing changes.
  state().mainMap.cols = 32;
  for (const QPoint& cell : {QPoint(1, 3), QPoint(4, 0), QPoint(32, 3), QPoint(4, 30)}) {
    form().mouseMovedTo(cell.x() * c, cell.y() * c);
    EXPECT_EQ(state().mapBlock, (BlockSize{3, 3})) << cell.x() << "," << cell.y();
  }
  expectFrameOn(QRect(2 * c, 1 * c, 3 * c, 3 * c));

  // The block moves with the mouse only where it fits: 2 wide on 32 columns stops at 30.
  script.ctrl = false;
  form().mouseMovedTo(2 * c, 1 * c);
  script.ctrl = true;
  form().mouseMovedTo(3 * c, 3 * c);
  script.ctrl = false;
  EXPECT_EQ(state().mapBlock, (BlockSize{2, 3}));
  moveMouse(30 * c, 10 * c);
  EXPECT_EQ(state().mapCursor, (CellPos{30, 10}));
  moveMouse(31 * c, 10 * c);
  EXPECT_EQ(state().mapCursor, (CellPos{30, 10}));
  expectFrameOn(QRect(30 * c, 10 * c, 2 * c, 3 * c));
}

INSTANTIATE_TEST_SUITE_P(BothScales, MapCursorAtScale,
                         ::testing::Values(ScaleCase{0, 8}, ScaleCase{1, 16}));

// A scale change from one size to another, by its menu item.
struct ScaleChange {
  int from;
  int to;
};
void PrintTo(const ScaleChange& c, std::ostream* os) {
  *os << "scale tag " << c.from << " to " << c.to;
}

class CursorFrameOnScaleChange : public MapView_,
                                 public ::testing::WithParamInterface<ScaleChange> {};

TEST_P(CursorFrameOnScaleChange, IsWipedUntilTheNextMouseMove) {
  MapWindow& f = form();
  QAction* const items[3] = {f.scale1Action, f.scale2Action, f.scale4Action};
  const int before = 8 << GetParam().from;
  items[GetParam().from]->trigger();
  moveMouse(3 * before + 1, 2 * before + 1);
  ASSERT_EQ(whiteArea(), QRect(3 * before, 2 * before, before, before));

  items[GetParam().to]->trigger();
  EXPECT_TRUE(whiteArea().isEmpty());
  EXPECT_EQ(onScreen(), shot().convertToFormat(QImage::Format_RGB32));

  const int after = 8 << GetParam().to;
  moveMouse(5 * after, 4 * after);
  expectFrameOn(QRect(5 * after, 4 * after, after, after));
}

INSTANTIATE_TEST_SUITE_P(EachChange, CursorFrameOnScaleChange,
                         ::testing::Values(ScaleChange{0, 1}, ScaleChange{1, 0}, ScaleChange{0, 2},
                                           ScaleChange{2, 1}));

TEST_F(MapView_, ScreenShowsOnlyTheNewFrameAfterMovesPlacesAndSizing) {
  state().mapFileName = dir.file("m.map");
  for (const QPoint& p : {QPoint(20, 20), QPoint(100, 60), QPoint(101, 61), QPoint(300, 230)}) {
    moveMouse(p.x(), p.y());
    EXPECT_EQ(onScreen(), shot().convertToFormat(QImage::Format_RGB32)) << p.x() << "," << p.y();
  }
  script.ctrl = true;
  moveMouse(319, 239);  // the block cannot grow past the map: nothing changes
  moveMouse(20, 20);
  script.ctrl = false;
  form().mouseMovedTo(40, 40);
  script.ctrl = true;
  form().mouseMovedTo(70, 50);
  EXPECT_EQ(state().mapBlock, (BlockSize{4, 2}));
  EXPECT_EQ(onScreen(), shot().convertToFormat(QImage::Format_RGB32));
  script.ctrl = false;
  form().mouseMovedTo(8, 8);
  EXPECT_EQ(onScreen(), shot().convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(whiteArea(), QRect(8, 8, 32, 16));
}

TEST_F(MapView_, CtrlWithoutAFramedCellSizesNothing) {
  script.ctrl = true;
  form().mouseMovedTo(40, 40);
  EXPECT_EQ(state().mapBlock, (BlockSize{1, 1}));
  EXPECT_TRUE(whiteArea().isEmpty());
}

TEST_F(MapView_, CursorLeftOutsideANarrowedMapIsPulledBackAndItsOldFrameGoes) {
  EditorState& s = state();
  s.mapBlock = BlockSize{3, 1};
  form().mouseMovedTo(37 * 8, 5 * 8);
  ASSERT_EQ(s.mapCursor, (CellPos{37, 5}));
  s.mainMap.cols = 36;
  form().mouseMovedTo(10 * 8, 7 * 8);
  EXPECT_EQ(s.mapCursor, (CellPos{10, 7}));
  expectFrameOn(QRect(80, 56, 24, 8));
}

TEST_F(MapView_, ResetCursorForgetsPositionAndBlockAndWipesTheFrame) {
  state().mapBlock = BlockSize{2, 2};
  form().mouseMovedTo(16, 16);
  ASSERT_FALSE(whiteArea().isEmpty());
  form().resetCursor();
  EXPECT_EQ(state().mapBlock, (BlockSize{1, 1}));
  EXPECT_EQ(state().mapCursor, (CellPos{-1, -1}));
  EXPECT_TRUE(whiteArea().isEmpty());
}

TEST_F(MapView_, ScaleSetsTheClientSizeAndPutsTheCompanionsBack) {
  MapWindow& f = form();
  TileViewerWindow& viewer = *app->tileViewer;
  TileEditorWindow& tileEditor = *app->tileEditor;
  const QPoint mainCorner = f.frameGeometry().topLeft();

  viewer.move(700, 600);
  tileEditor.move(5, 700);
  f.scale2Action->trigger();
  EXPECT_EQ(state().viewScale, 1);
  EXPECT_EQ(f.clientSize(), QSize(640, 499));
  EXPECT_EQ(f.mapView->size(), QSize(640, 480));
  EXPECT_EQ(f.frameGeometry().topLeft(), mainCorner);
  QRect main = f.frameGeometry();
  QRect v = viewer.frameGeometry();
  EXPECT_EQ(v.topLeft(), QPoint(main.x() + main.width() + 1, main.y()));
  EXPECT_EQ(tileEditor.frameGeometry().topLeft(), QPoint(v.x(), v.y() + v.height() + 1));

  viewer.move(700, 600);
  f.scale1Action->trigger();
  EXPECT_EQ(state().viewScale, 0);
  EXPECT_EQ(f.clientSize(), QSize(320, 259));
  main = f.frameGeometry();
  EXPECT_EQ(viewer.frameGeometry().topLeft(), QPoint(main.x() + main.width() + 1, main.y()));
  EXPECT_EQ(tileEditor.frameGeometry().topLeft(), QPoint(main.x(), main.y() + main.height() + 1));
  EXPECT_FALSE(f.scale1Action->isChecked());
  EXPECT_FALSE(f.scale2Action->isChecked());
}

class MapWindowKeys : public MapView_ {
 protected:
  void SetUp() override {
    MapView_::SetUp();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  }
};

TEST_F(MapWindowKeys, ArrowKeysReachTheKeyHandlerAndRewriteTheStatusLine) {
  QTest::keyClick(&form(), Qt::Key_Left);
  QTest::keyClick(&form(), Qt::Key_Up);
  QTest::keyClick(&form(), Qt::Key_Up);
  EXPECT_EQ(state().mainMap.cols, 39);
  EXPECT_EQ(state().mainMap.rows, 28);
  EXPECT_EQ(form().mapSizePanel->text(), "Map Width:  39, Map Height:  28");
}

TEST_F(MapWindowKeys, TabSwapsTheTileFilesInsteadOfMovingTheFocus) {
  ASSERT_EQ(state().curBank, 0);
  QTest::keyClick(&form(), Qt::Key_Tab);
  EXPECT_EQ(state().curBank, 1);
  QTest::keyClick(form().mapView, Qt::Key_Tab);
  EXPECT_EQ(state().curBank, 0);
}

TEST_F(MapWindowKeys, MenuShortcutsComeBeforeTheKeyHandler) {
  QTest::keyClick(&form(), Qt::Key_2, Qt::AltModifier);
  EXPECT_EQ(state().viewScale, 1);
  EXPECT_EQ(form().clientSize(), QSize(640, 499));
  QTest::keyClick(&form(), Qt::Key_1, Qt::AltModifier);
  EXPECT_EQ(state().viewScale, 0);

  // Ctrl+E reaches its menu item although the key handler consumes keys while Ctrl is held.
  script.ctrl = true;
  QTest::keyClick(&form(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_FALSE(state().paletteSupport);
  EXPECT_FALSE(form().paletteSupportAction->isChecked());
  QTest::keyClick(&form(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(state().paletteSupport);
  EXPECT_TRUE(form().paletteSupportAction->isChecked());
}

}  // namespace
}  // namespace quillet::test
