// A map larger than the view: the view from its first visible cell against the reference
// renderer, the scroll bars, the wheel and the scroll keys, the status line, and pick, place,
// blocks and the cursor frame in map cells wherever the view is scrolled.
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "commands/CommandTest.h"
#include "core/EditorState.h"
#include "core/StatusText.h"
#include "state/MapViewRendering.h"
#include "support/ReferenceEngine.h"
#include "support/ScreenGrab.h"

namespace quillet::test {
namespace {

// Entry k of the file is k: every cell of a map of any width shows another tile and palette.
std::vector<std::uint8_t> countingEntries(int count) {
  std::vector<std::uint8_t> bytes;
  for (int k = 0; k < count; ++k) {
    bytes.push_back(static_cast<std::uint8_t>(k & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((k >> 8) & 0x1F));
  }
  return bytes;
}

class MapScrolling : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    openTileFile(0, makeFile("tiles.dat", countingBytes(8192, 7)));
    openTilemap(makeFile("big.map", countingEntries(6400)));  // 12800 bytes, opened 32 x 30
    app->document->resizeMap(32, 200);                        // the size the keys can set
  }

  EditorDocument& document() { return *app->document; }

  // Every pixel of the view at 1:1 against the reference renderer from `origin`.
  void expectViewFrom(CellPos origin) {
    std::vector<Color16> expected(kMapBufferPixels, kMapBackground);
    renderMapViewReference(expected.data(), state().mainMap, kMapBufferWidth, tileSourceOf(state()),
                           origin);
    const QImage shot = mapView();
    ASSERT_EQ(shot.size(), QSize(kMapBufferWidth, kMapBufferHeight));
    for (int y = 0; y < kMapBufferHeight; ++y) {
      for (int x = 0; x < kMapBufferWidth; ++x) {
        ASSERT_EQ(pixelAt(shot, x, y), expected[y * kMapBufferWidth + x])
            << "view pixel " << x << "," << y << " from " << origin.col << "," << origin.row;
      }
    }
  }

  QImage onScreen() { return screenImage(mapWindow().mapView); }

  // The screen against the reference from `origin`, with the grid's lines where it has them.
  void expectScreenFrom(CellPos origin) {
    std::vector<Color16> expected(kMapBufferPixels, kMapBackground);
    renderMapViewReference(expected.data(), state().mainMap, kMapBufferWidth, tileSourceOf(state()),
                           origin);
    const QImage screen = onScreen();
    const QImage drawn = mapView();  // grab(): the paint handler's own picture, grid included
    for (int y = 0; y < kMapBufferHeight; ++y) {
      for (int x = 0; x < kMapBufferWidth; ++x) {
        ASSERT_EQ(screen.pixel(x, y), drawn.pixel(x, y)) << "screen pixel " << x << "," << y;
        if (!state().showGrid) {
          ASSERT_EQ(pixelAt(screen, x, y), expected[y * kMapBufferWidth + x]) << x << "," << y;
        }
      }
    }
  }

  void wheel(QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF at(10, 10);
    QWheelEvent event(at, mapWindow().mapView->mapToGlobal(at), QPoint(), angle, Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(mapWindow().mapView, &event);
  }
};

TEST_F(MapScrolling, ATallMapShowsItsTopAndTheBarThatScrollsIt) {
  EXPECT_EQ(state().mainMap.cols, 32);
  EXPECT_EQ(state().mainMap.rows, 200);
  EXPECT_EQ(state().mapScroll.row, 0);
  EXPECT_FALSE(mapWindow().mapRowsScrollBar->isHidden());
  EXPECT_TRUE(mapWindow().mapColsScrollBar->isHidden()) << "32 columns fit the view";
  EXPECT_EQ(mapWindow().mapRowsScrollBar->maximum(), 170);
  EXPECT_EQ(mapWindow().firstCellPanel->text(), "0,0");
  expectViewFrom({0, 0});
}

// Each way of scrolling through the real widgets, each compared with the reference.
TEST_F(MapScrolling, BarsWheelAndKeysScrollTheViewToTheCellTheyName) {
  document().resizeMap(80, 80);
  EXPECT_FALSE(mapWindow().mapColsScrollBar->isHidden());

  mapWindow().mapRowsScrollBar->setValue(17);
  expectViewFrom({0, 17});
  mapWindow().mapColsScrollBar->setValue(40);
  expectViewFrom({40, 17});
  EXPECT_EQ(mapWindow().firstCellPanel->text(), "40,17");

  wheel(QPoint(0, -120));  // one notch down: as many rows as the desktop scrolls lines
  const int lines = QApplication::wheelScrollLines();
  EXPECT_EQ(state().mapScroll.row, 17 + lines);
  wheel(QPoint(0, 120), Qt::ShiftModifier);  // Shift: across, back to the left
  EXPECT_EQ(state().mapScroll.col, 40 - lines);
  expectViewFrom({40 - lines, 17 + lines});

  state().mapScroll = {0, 0};
  document().scrollMap({10, 10});
  QTest::keyClick(&mapWindow(), Qt::Key_PageDown);
  QTest::keyClick(&mapWindow(), Qt::Key_End);
  QTest::keyClick(&mapWindow(), Qt::Key_End);
  EXPECT_EQ(state().mapScroll.col, 12);
  EXPECT_EQ(state().mapScroll.row, 11);
  QTest::keyClick(&mapWindow(), Qt::Key_PageUp);
  QTest::keyClick(&mapWindow(), Qt::Key_Home);
  expectViewFrom({11, 10});
  EXPECT_EQ(mapWindow().mapRowsScrollBar->value(), 10) << "the bars follow the keys";
  EXPECT_EQ(mapWindow().mapColsScrollBar->value(), 11);
  EXPECT_EQ(state().mainMap.cols, 80) << "the scroll keys leave the size alone";
}

// A scroll moves the pixels on screen and paints only the cells it uncovers: the screen must
// still show exactly the map from the new first cell, the old cursor frame gone, the grid in
// place, also after edits and scrolls one after the other in both directions.
TEST_F(MapScrolling, TheScreenAfterScrollsShowsTheMapFromTheNewCellAndNoOldFrame) {
  document().resizeMap(80, 80);
  QCoreApplication::processEvents();
  mapWindow().mouseMovedTo(5 * 8, 5 * 8);
  QCoreApplication::processEvents();
  ASSERT_TRUE(mapWindow().mapView->frame().has_value());
  QTest::keyClick(&mapWindow(), Qt::Key_PageDown);
  expectScreenFrom({0, 1});
  EXPECT_FALSE(mapWindow().mapView->frame().has_value());

  mapWindow().mouseMovedTo(10 * 8, 3 * 8);
  document().setCurrentValue(9, 0);
  mapWindow().mousePressedAt(Qt::RightButton, 10 * 8, 3 * 8);
  wheel(QPoint(0, -120));
  const int lines = QApplication::wheelScrollLines();
  QTest::keyClick(&mapWindow(), Qt::Key_End);
  QTest::keyClick(&mapWindow(), Qt::Key_End);
  QTest::keyClick(&mapWindow(), Qt::Key_Home);
  expectScreenFrom({1, 1 + lines});

  mapWindow().showGridAction->trigger();
  QTest::keyClick(&mapWindow(), Qt::Key_PageUp);
  mapWindow().mapColsScrollBar->setValue(37);
  expectScreenFrom({37, lines});
}

TEST_F(MapScrolling, ScrollingStopsAtTheMapsEdgesAndAShrunkMapPullsTheViewBack) {
  document().scrollMap({500, 500});
  EXPECT_EQ(state().mapScroll.col, 0);
  EXPECT_EQ(state().mapScroll.row, 170) << "the view's last row is the map's last";
  expectViewFrom({0, 170});

  // Up shrinks the map by a row; the view keeps to it.
  QTest::keyClick(&mapWindow(), Qt::Key_Up);
  EXPECT_EQ(state().mainMap.rows, 199);
  EXPECT_EQ(state().mapScroll.row, 169);
  expectViewFrom({0, 169});

  document().resizeMap(40, 30);
  EXPECT_EQ(state().mapScroll.row, 0);
  EXPECT_TRUE(mapWindow().mapRowsScrollBar->isHidden());
  EXPECT_TRUE(mapWindow().firstCellPanel->text().isEmpty())
      << "a map that fits shows no first cell";
}

// The bars go outside the view: the view keeps its size at every scale, the window grows by a
// bar while it is shown, and the companions follow the window's new frame.
TEST_F(MapScrolling, TheBarsGrowTheWindowOutsideTheViewAndTheCompanionsFollow) {
  for (int scale : {0, 1, 2}) {
    SCOPED_TRACE(scale);
    mapWindow().setViewScale(scale);
    const QSize view(kMapBufferWidth << scale, kMapBufferHeight << scale);
    document().resizeMap(32, 30);
    EXPECT_EQ(mapWindow().mapView->size(), view);
    EXPECT_EQ(mapWindow().clientSize(), view + QSize(0, MapWindow::kStatusHeight));

    document().resizeMap(80, 80);
    const int bar = mapWindow().mapRowsScrollBar->width();
    EXPECT_GT(bar, 0);
    EXPECT_EQ(mapWindow().mapView->size(), view);
    EXPECT_EQ(mapWindow().clientSize(),
              view + QSize(bar, MapWindow::kStatusHeight + mapWindow().mapColsScrollBar->height()));
    EXPECT_EQ(mapWindow().mapRowsScrollBar->geometry().left(), view.width());
    EXPECT_EQ(mapWindow().mapColsScrollBar->geometry().top(), view.height());
    const QRect main = mapWindow().frameGeometry();
    EXPECT_EQ(app->tileViewer->frameGeometry().left(), main.right() + 2);
  }
}

TEST_F(MapScrolling, TheStatusLineKeepsOneFontWhetherTheFirstCellShowsOrNot) {
  const auto fonts = [this] {
    const QFont size = mapWindow().mapSizePanel->font();
    EXPECT_EQ(mapWindow().firstCellPanel->font(), size);
    EXPECT_EQ(mapWindow().pointerPanel->font(), size);
    return size;
  };
  // The first visible cell's field is shown for the 32 x 200 map.
  ASSERT_TRUE(mapWindow().firstCellPanel->isVisible());
  const QFont shown = fonts();
  document().resizeMap(32, 30);
  ASSERT_FALSE(mapWindow().firstCellPanel->isVisible());
  EXPECT_EQ(fonts(), shown);
  QCoreApplication::processEvents();  // the line lays out its fields again
  // The widest text of each field fits it in that font.
  const QFontMetrics metrics(shown);
  EXPECT_LE(metrics.horizontalAdvance("Map Width: 000, Map Height: 000"),
            mapWindow().mapSizePanel->width());
  EXPECT_LE(metrics.horizontalAdvance("88,170"), mapWindow().firstCellPanel->width());
  mapWindow().pointerReadoutAction->trigger();  // the readout of the status line on
  EXPECT_EQ(fonts(), shown);
  EXPECT_LE(metrics.horizontalAdvance(kWidestCellStatus), mapWindow().pointerPanel->width());
}

TEST_F(MapScrolling, PickAndPlaceWorkOnTheMapCellsTheScrolledViewShows) {
  document().resizeMap(80, 80);
  document().scrollMap({35, 47});
  // View cell (3, 2) shows map cell (38, 49).
  const int index = 49 * 80 + 38;
  const MapEntry shown = state().mainMap.entries[index];
  mapWindow().mousePressedAt(Qt::LeftButton, 3 * 8 + 4, 2 * 8 + 4);
  EXPECT_EQ(state().curTile, shown & kTileMask);
  EXPECT_EQ(state().curAttr, shown & kAttrMask);

  document().setCurrentValue(5, 0);
  mapWindow().mousePressedAt(Qt::RightButton, 39 * 8, 29 * 8);  // the view's bottom-right cell
  EXPECT_EQ(state().mainMap.entries[(47 + 29) * 80 + 35 + 39], 5);
  EXPECT_EQ(state().mainMap.entries[29 * 80 + 39], 29 * 80 + 39) << "not the unscrolled cell";
  expectViewFrom({35, 47});

  // A drag past the view's edge places into no hidden cell.
  const std::vector<MapEntry> before = state().mainMap.entries;
  mapWindow().mousePressedAt(Qt::RightButton, 40 * 8 + 2, 10);
  mapWindow().mousePressedAt(Qt::RightButton, 10, 30 * 8 + 2);
  EXPECT_EQ(state().mainMap.entries, before);
}

TEST_F(MapScrolling, BlocksAndTheCursorFrameKeepToMapCells) {
  mapWindow().pointerReadoutAction->trigger();  // the readout of the status line on
  document().resizeMap(80, 80);
  document().scrollMap({20, 30});
  mapWindow().mouseMovedTo(2 * 8, 3 * 8);  // map cell (22, 33)
  EXPECT_TRUE(mapWindow().pointerPanel->text().startsWith("22,33 $"))
      << "the map cell, not the view's";
  EXPECT_EQ(state().mapCursor.col, 22);
  EXPECT_EQ(state().mapCursor.row, 33);
  ASSERT_TRUE(mapWindow().mapView->frame().has_value());
  EXPECT_EQ(*mapWindow().mapView->frame(), QRect(16, 24, 8, 8));

  // Ctrl and a move to view cell (4, 4): a 3 x 2 block from map cell (22, 33).
  script.ctrl = true;
  mapWindow().mouseMovedTo(4 * 8, 4 * 8);
  script.ctrl = false;
  EXPECT_EQ(state().mapBlock.width, 3);
  EXPECT_EQ(state().mapBlock.height, 2);
  EXPECT_EQ(*mapWindow().mapView->frame(), QRect(16, 24, 24, 16));

  // Copied at view cell (2, 3), stamped after a scroll at view cell (0, 0): map cell (30, 40).
  mapWindow().mousePressedAt(Qt::LeftButton, 2 * 8, 3 * 8);
  document().scrollMap({30, 40});
  mapWindow().mousePressedAt(Qt::RightButton, 0, 0);
  const auto& e = state().mainMap.entries;
  EXPECT_EQ(e[40 * 80 + 30], state().mapValue()) << "the top-left cell gets the Map Value";
  EXPECT_EQ(e[40 * 80 + 31], 33 * 80 + 23);
  EXPECT_EQ(e[41 * 80 + 32], 34 * 80 + 24);
  expectViewFrom({30, 40});
}

}  // namespace
}  // namespace quillet::test
