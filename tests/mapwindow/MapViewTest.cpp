// The map view at each scale (1:1, 2:1 and 4:1, cells of 8 << viewScale pixels): the buffer, the
// block cursor frame, picking, placing and block sizing, the scale items with the companion
// windows, the status line and the keys that reach the window.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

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
  QImage shot() { return mapWindow().mapView->grab().toImage(); }

  void moveMouse(int x, int y) { moveHolding(mapWindow().mapView, QPoint(x, y), script); }

  QImage onScreen() { return screenImage(mapWindow().mapView); }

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

struct ScaleCase {
  int scale;
  int cellPixels;
};
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << "scale " << c.scale;
}

class MapCursorAtScale : public MapView_, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(MapCursorAtScale, EachMapPixelIsABlockOfTheScaleOnScreen) {
  const int n = GetParam().cellPixels / 8;
  EditorState& s = state();
  s.mapBuffer[7 * 320 + 5] = 0xF800;
  s.mapBuffer[7 * 320 + 6] = 0x07E0;
  s.mapBuffer[239 * 320 + 319] = 0x001F;
  mapWindow().setViewScale(GetParam().scale);
  mapWindow().repaintAll();
  for (const QImage& img : {shot(), onScreen()}) {
    ASSERT_EQ(img.size(), QSize(320 * n, 240 * n));
    for (int dy = 0; dy < n; ++dy) {
      for (int dx = 0; dx < n; ++dx) {
        EXPECT_EQ(pixelAt(img, 5 * n + dx, 7 * n + dy), 0xF800);
        EXPECT_EQ(pixelAt(img, 6 * n + dx, 7 * n + dy), 0x07E0);
        EXPECT_EQ(pixelAt(img, 319 * n + dx, 239 * n + dy), 0x001F);
      }
    }
    EXPECT_EQ(pixelAt(img, 5 * n - 1, 7 * n), kMapBackground);
    EXPECT_EQ(pixelAt(img, 7 * n, 7 * n), kMapBackground);
    EXPECT_EQ(pixelAt(img, 5 * n, 7 * n - 1), kMapBackground);
    EXPECT_EQ(pixelAt(img, 5 * n, 8 * n), kMapBackground);
  }
}

TEST_P(MapCursorAtScale, CursorPickAndPlaceUseTheCellUnderTheMouse) {
  const int c = GetParam().cellPixels;
  openCountingMap();
  EditorState& s = state();
  mapWindow().setViewScale(GetParam().scale);
  MapView* view = mapWindow().mapView;
  const QPoint inCellOneTwo(c + c / 4, 2 * c + c / 4);  // (40, 72) at 4:1

  moveMouse(inCellOneTwo.x(), inCellOneTwo.y());
  EXPECT_EQ(s.mapCursor, (CellPos{1, 2}));
  EXPECT_EQ(view->frame(), QRect(c, 2 * c, c, c));

  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, inCellOneTwo);
  EXPECT_EQ(s.curTile, 2 * 32 + 1);

  s.curTile = 5;
  s.curAttr = 0;
  QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, inCellOneTwo);
  EXPECT_EQ(s.mainMap.cell(1, 2), 5);
  EXPECT_EQ(s.mainMap.cell(0, 2), 2 * 32);
  EXPECT_EQ(s.mainMap.cell(1, 1), 32 + 1);

  // The last pixel of the cell is still cell (1, 2); the next one is not.
  moveMouse(2 * c - 1, 3 * c - 1);
  EXPECT_EQ(s.mapCursor, (CellPos{1, 2}));
  moveMouse(2 * c, 3 * c - 1);
  EXPECT_EQ(s.mapCursor, (CellPos{2, 2}));
}

TEST_P(MapCursorAtScale, FrameFollowsTheMouseOnTheOutermostPixelsOfTheCell) {
  const int c = GetParam().cellPixels;
  mapWindow().setViewScale(GetParam().scale);
  moveMouse(2 * c + c / 2, 1 * c + 1);
  EXPECT_EQ(state().mapCursor, (CellPos{2, 1}));
  expectFrameOn(QRect(2 * c, 1 * c, c, c));

  // The old frame goes, the new one is drawn at the cell now under the mouse.
  moveMouse(12 * c, 20 * c + c - 1);
  EXPECT_EQ(state().mapCursor, (CellPos{12, 20}));
  expectFrameOn(QRect(12 * c, 20 * c, c, c));

  // A full repaint wipes the frame until the next move.
  mapWindow().repaintAll();
  EXPECT_TRUE(whiteArea().isEmpty());
  EXPECT_EQ(state().mapCursor, (CellPos{12, 20}));
  moveMouse(12 * c, 20 * c);
  expectFrameOn(QRect(12 * c, 20 * c, c, c));
}

TEST_P(MapCursorAtScale, FrameStopsAtTheEdgeOfTheMap) {
  const int c = GetParam().cellPixels;
  mapWindow().setViewScale(GetParam().scale);
  state().mainMap.cols = 32;
  // At 4:1 the last cells lie beyond the headless screen, so the handler is called directly.
  mapWindow().mouseMovedTo(31 * c, 29 * c);
  EXPECT_EQ(state().mapCursor, (CellPos{31, 29}));
  // Right of the last column: the cursor and its frame stay.
  mapWindow().mouseMovedTo(32 * c + 1, 5 * c);
  EXPECT_EQ(state().mapCursor, (CellPos{31, 29}));
  expectFrameOn(QRect(31 * c, 29 * c, c, c));
  // Negative positions (a held button drags outside the view) are outside the map as well.
  mapWindow().mouseMovedTo(-1, 3 * c);
  mapWindow().mouseMovedTo(3 * c, -1);
  EXPECT_EQ(state().mapCursor, (CellPos{31, 29}));
}

TEST_P(MapCursorAtScale, CtrlSizesTheBlockFromItsTopLeftCell) {
  const int c = GetParam().cellPixels;
  mapWindow().setViewScale(GetParam().scale);
  moveMouse(2 * c, 1 * c);
  script.ctrl = true;
  moveMouse(4 * c + 3, 3 * c + 3);
  EXPECT_EQ(state().mapBlock, (BlockSize{3, 3}));
  EXPECT_EQ(state().mapCursor, (CellPos{2, 1}));
  expectFrameOn(QRect(2 * c, 1 * c, 3 * c, 3 * c));
  EXPECT_EQ(onScreen(), shot().convertToFormat(QImage::Format_RGB32));

  // Left of or above the anchor, or past the map's edge: nothing changes.
  state().mainMap.cols = 32;
  for (const QPoint& cell : {QPoint(1, 3), QPoint(4, 0), QPoint(32, 3), QPoint(4, 30)}) {
    mapWindow().mouseMovedTo(cell.x() * c, cell.y() * c);
    EXPECT_EQ(state().mapBlock, (BlockSize{3, 3})) << cell.x() << "," << cell.y();
  }
  expectFrameOn(QRect(2 * c, 1 * c, 3 * c, 3 * c));

  // The block moves with the mouse only where it fits: 2 wide on 32 columns stops at 30.
  script.ctrl = false;
  mapWindow().mouseMovedTo(2 * c, 1 * c);
  script.ctrl = true;
  mapWindow().mouseMovedTo(3 * c, 3 * c);
  script.ctrl = false;
  EXPECT_EQ(state().mapBlock, (BlockSize{2, 3}));
  moveMouse(30 * c, 10 * c);
  EXPECT_EQ(state().mapCursor, (CellPos{30, 10}));
  moveMouse(31 * c, 10 * c);
  EXPECT_EQ(state().mapCursor, (CellPos{30, 10}));
  expectFrameOn(QRect(30 * c, 10 * c, 2 * c, 3 * c));
}

INSTANTIATE_TEST_SUITE_P(EachScale, MapCursorAtScale,
                         ::testing::Values(ScaleCase{0, 8}, ScaleCase{1, 16}, ScaleCase{2, 32}));

// A scale change from one size to another, by its menu item.
struct ScaleChange {
  int from;
  int to;
};
void PrintTo(const ScaleChange& c, std::ostream* os) {
  *os << "scale " << c.from << " to " << c.to;
}

class CursorFrameOnScaleChange : public MapView_,
                                 public ::testing::WithParamInterface<ScaleChange> {};

TEST_P(CursorFrameOnScaleChange, IsWipedUntilTheNextMouseMove) {
  MapWindow& f = mapWindow();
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
  mapWindow().mouseMovedTo(40, 40);
  script.ctrl = true;
  mapWindow().mouseMovedTo(70, 50);
  EXPECT_EQ(state().mapBlock, (BlockSize{4, 2}));
  EXPECT_EQ(onScreen(), shot().convertToFormat(QImage::Format_RGB32));
  script.ctrl = false;
  mapWindow().mouseMovedTo(8, 8);
  EXPECT_EQ(onScreen(), shot().convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(whiteArea(), QRect(8, 8, 32, 16));
}

TEST_F(MapView_, CtrlWithoutAFramedCellSizesNothing) {
  script.ctrl = true;
  mapWindow().mouseMovedTo(40, 40);
  EXPECT_EQ(state().mapBlock, (BlockSize{1, 1}));
  EXPECT_TRUE(whiteArea().isEmpty());
}

TEST_F(MapView_, CursorLeftOutsideANarrowedMapIsPulledBackAndItsOldFrameGoes) {
  EditorState& s = state();
  s.mapBlock = BlockSize{3, 1};
  mapWindow().mouseMovedTo(37 * 8, 5 * 8);
  ASSERT_EQ(s.mapCursor, (CellPos{37, 5}));
  s.mainMap.cols = 36;
  mapWindow().mouseMovedTo(10 * 8, 7 * 8);
  EXPECT_EQ(s.mapCursor, (CellPos{10, 7}));
  expectFrameOn(QRect(80, 56, 24, 8));
}

// A larger scale by its menu item's shortcut, then back to 1:1 by its own.
struct ScaleItemCase {
  int scale;
  Qt::Key key;
  QSize clientSize;
  QSize viewSize;
};
void PrintTo(const ScaleItemCase& c, std::ostream* os) {
  *os << "scale " << c.scale;
}

class ScaleItem : public MapView_, public ::testing::WithParamInterface<ScaleItemCase> {};

TEST_P(ScaleItem, SetsTheClientSizeAndPutsTheCompanionsBack) {
  MapWindow& f = mapWindow();
  QAction* const items[3] = {f.scale1Action, f.scale2Action, f.scale4Action};
  TileViewerWindow& viewer = *app->tileViewer;
  TileEditorWindow& tileEditor = *app->tileEditor;
  const QPoint mainCorner = f.frameGeometry().topLeft();
  EXPECT_EQ(items[GetParam().scale]->data().toInt(), GetParam().scale);
  EXPECT_FALSE(items[GetParam().scale]->isCheckable());

  viewer.move(700, 600);
  tileEditor.move(5, 700);
  // Shortcuts reach the active window.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::keyClick(&f, GetParam().key, Qt::AltModifier);
  EXPECT_EQ(state().viewScale, GetParam().scale);
  EXPECT_EQ(f.clientSize(), GetParam().clientSize);
  EXPECT_EQ(f.mapView->size(), GetParam().viewSize);
  EXPECT_EQ(f.frameGeometry().topLeft(), mainCorner);
  QRect main = f.frameGeometry();
  const QRect v = viewer.frameGeometry();
  EXPECT_EQ(v.topLeft(), QPoint(main.x() + main.width() + 1, main.y()));
  EXPECT_EQ(tileEditor.frameGeometry().topLeft(), QPoint(v.x(), v.y() + v.height() + 1));

  viewer.move(700, 600);
  QTest::keyClick(&f, Qt::Key_1, Qt::AltModifier);
  EXPECT_EQ(state().viewScale, 0);
  EXPECT_EQ(f.clientSize(), QSize(320, 259));
  main = f.frameGeometry();
  EXPECT_EQ(viewer.frameGeometry().topLeft(), QPoint(main.x() + main.width() + 1, main.y()));
  EXPECT_EQ(tileEditor.frameGeometry().topLeft(), QPoint(main.x(), main.y() + main.height() + 1));
  for (QAction* item : items) EXPECT_FALSE(item->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    EachLargerScale, ScaleItem,
    ::testing::Values(ScaleItemCase{1, Qt::Key_2, QSize(640, 499), QSize(640, 480)},
                      ScaleItemCase{2, Qt::Key_4, QSize(1280, 979), QSize(1280, 960)}));

class MapWindowKeys : public MapView_ {
 protected:
  void SetUp() override {
    MapView_::SetUp();
    mapWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mapWindow()));
  }
};

TEST_F(MapWindowKeys, ArrowKeysReachTheKeyHandlerAndRewriteTheStatusLine) {
  QTest::keyClick(&mapWindow(), Qt::Key_Left);
  QTest::keyClick(&mapWindow(), Qt::Key_Up);
  QTest::keyClick(&mapWindow(), Qt::Key_Up);
  EXPECT_EQ(state().mainMap.cols, 39);
  EXPECT_EQ(state().mainMap.rows, 28);
  EXPECT_EQ(mapWindow().mapSizePanel->text(), "Map Width:  39, Map Height:  28");
}

TEST_F(MapWindowKeys, TabSwapsTheTileFilesInsteadOfMovingTheFocus) {
  ASSERT_EQ(state().curBank, 0);
  QTest::keyClick(&mapWindow(), Qt::Key_Tab);
  EXPECT_EQ(state().curBank, 1);
  QTest::keyClick(mapWindow().mapView, Qt::Key_Tab);
  EXPECT_EQ(state().curBank, 0);
}

TEST_F(MapWindowKeys, MenuShortcutsComeBeforeTheKeyHandler) {
  QTest::keyClick(&mapWindow(), Qt::Key_2, Qt::AltModifier);
  EXPECT_EQ(state().viewScale, 1);
  EXPECT_EQ(mapWindow().clientSize(), QSize(640, 499));
  QTest::keyClick(&mapWindow(), Qt::Key_1, Qt::AltModifier);
  EXPECT_EQ(state().viewScale, 0);

  // Ctrl+E reaches its menu item although the key handler consumes keys while Ctrl is held.
  script.ctrl = true;
  QTest::keyClick(&mapWindow(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_FALSE(state().paletteSupport);
  EXPECT_FALSE(mapWindow().paletteSupportAction->isChecked());
  QTest::keyClick(&mapWindow(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(state().paletteSupport);
  EXPECT_TRUE(mapWindow().paletteSupportAction->isChecked());
}

}  // namespace
}  // namespace quillet::test
