// Tiles by selection in the Tile Viewer through the Edit menu: copy and paste through the system
// clipboard, flips, rotation and clearing of the block at the framed cell, each one undo step,
// checked against the bank's bytes, its pixels and the window's.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QUndoStack>
#include <vector>

#include "core/EditorState.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "support/HeldMouse.h"
#include "support/TestBytes.h"
#include "tileviewer/TileSelectionEdits.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

QPoint cellCentre(int c, int r) {
  return QPoint(16 * c + 8, 16 * r + 8);
}

// A picture of w x h tiles, 8 w pixels a row.
struct Picture {
  int w = 0, h = 0;
  std::vector<Color16> px;
  Color16 at(int x, int y) const { return px[y * w * 8 + x]; }
  bool operator==(const Picture&) const = default;
};

class TileSelectionTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    original = patternedBank(40);  // NES 1-bitplane: 8 bytes a tile, 2.5 sheet rows
    openTileFile(0, makeFile("tiles.dat", original));
    ASSERT_TRUE(state().bankLoaded(0));
  }
  TileViewerWindow* viewer() { return app->tileViewer.get(); }
  QUndoStack& stack() { return app->document->history().stack(); }
  void run(const char* action) {
    auto* a = app->mapWindow->findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
  }
  // Frames cell (c, r) and, with Ctrl, sizes the block to w x h.
  void select(int c, int r, int w, int h) {
    // Sent to the viewer itself, wherever the windows of earlier tests left the pointer.
    QMouseEvent move(QEvent::MouseMove, cellCentre(c, r), viewer()->mapToGlobal(cellCentre(c, r)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewer(), &move);
    script.ctrl = true;  // a Ctrl move onto the framed cell itself gives 1 x 1
    moveHolding(viewer(), cellCentre(c + w - 1, r + h - 1), script);
    script.ctrl = false;
    ASSERT_EQ(state().viewerCursor, (CellPos{c, r}));
    ASSERT_EQ(state().viewerBlock, (BlockSize{w, h}));
  }
  Picture picture(int c, int r, int w, int h) {
    Picture p{w, h, std::vector<Color16>(w * h * 64)};
    for (int i = 0; i < h; ++i) {
      for (int j = 0; j < w; ++j) {
        const int tile = (r + i) * 16 + c + j;
        for (int k = 0; k < 64; ++k) {
          p.px[(i * 8 + k / 8) * w * 8 + j * 8 + k % 8] = state().banks[0].pixels[tile * 64 + k];
        }
      }
    }
    return p;
  }
  std::vector<std::uint8_t> tileBytes(int tile) {
    const auto& d = state().banks[0].tileData;
    return std::vector<std::uint8_t>(d.begin() + tile * 8, d.begin() + tile * 8 + 8);
  }
  // The bank's bytes as the file holds them (the buffer goes on past them).
  std::vector<std::uint8_t> bankBytes() {
    const auto& d = state().banks[0].tileData;
    return std::vector<std::uint8_t>(d.begin(), d.begin() + static_cast<long>(original.size()));
  }
  std::vector<std::uint8_t> original;
};

TEST_F(TileSelectionTest, FlipsAndTheRotationTurnTheBlockAsOnePictureInOneStep) {
  struct Case {
    const char* action;
    int w, h;
    // Where the turned picture's pixel (x, y) comes from in the picture before.
    QPoint (*from)(const Picture& before, int x, int y);
  } cases[] = {
      {"flipTilesHorizontallyAction", 3, 2,
       [](const Picture& b, int x, int y) { return QPoint(b.w * 8 - 1 - x, y); }},
      {"flipTilesVerticallyAction", 3, 2,
       [](const Picture& b, int x, int y) { return QPoint(x, b.h * 8 - 1 - y); }},
      {"rotateTilesAction", 2, 2,
       [](const Picture& b, int x, int y) { return QPoint(y, b.h * 8 - 1 - x); }},
      // A 2 x 1 block turns into 1 x 2 at the same cell.
      {"rotateTilesAction", 2, 1,
       [](const Picture& b, int x, int y) { return QPoint(y, b.h * 8 - 1 - x); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
    stack().clear();
    select(2, 0, c.w, c.h);
    const Picture before = picture(2, 0, c.w, c.h);
    const bool rotate = std::string(c.action) == "rotateTilesAction";
    const int w = rotate ? c.h : c.w, h = rotate ? c.w : c.h;
    run(c.action);
    ASSERT_EQ(stack().count(), 1);
    const Picture after = picture(2, 0, w, h);
    for (int y = 0; y < h * 8; ++y) {
      for (int x = 0; x < w * 8; ++x) {
        const QPoint f = c.from(before, x, y);
        ASSERT_EQ(after.at(x, y), before.at(f.x(), f.y())) << x << "," << y;
      }
    }
    // The Tile Viewer shows it at 2:1.
    viewer()->repaintAll();
    const QImage shown = viewer()->grab().toImage();
    for (int y = 0; y < h * 8; y += 3) {
      for (int x = 0; x < w * 8; x += 5) {
        ASSERT_EQ(pixelAt(shown, 32 + 2 * x, 2 * y), after.at(x, y)) << x << "," << y;
      }
    }
    EXPECT_TRUE(state().banks[0].modified);
    app->mapWindow->undoAction->trigger();
    EXPECT_EQ(bankBytes(), original);
  }
}

TEST_F(TileSelectionTest, ClearWritesIndexZeroIntoTheBlockOnly) {
  select(15, 1, 1, 2);  // tiles 31 and 47; 47 is past the bank's 40 tiles
  run("clearTilesAction");
  EXPECT_EQ(tileBytes(31), std::vector<std::uint8_t>(8, 0));
  std::vector<std::uint8_t> expected = original;
  std::fill(expected.begin() + 31 * 8, expected.begin() + 32 * 8, 0);
  EXPECT_EQ(bankBytes(), expected);
  EXPECT_EQ(app->mapWindow->undoAction->text(), "&Undo Clear Tiles");
}

TEST_F(TileSelectionTest,
       CopyPutsAPictureAndTheRawBytesOnTheClipboardAndPasteWritesAtTheFramedCell) {
  select(0, 0, 3, 2);
  run("copyTilesAction");
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasImage());
  const QImage image = qvariant_cast<QImage>(data->imageData());
  ASSERT_EQ(image.size(), QSize(24, 16));
  const Picture copied = picture(0, 0, 3, 2);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 24; ++x) {
      ASSERT_EQ(pixelAt(image, x, y), copied.at(x, y)) << x << "," << y;
    }
  }
  const QByteArray raw = data->data(QString::fromLatin1(kTileBytesMimeType));
  ASSERT_EQ(raw.size(), 7 + 6 * 8);
  EXPECT_EQ(raw.left(4), QByteArray("QTIL"));
  EXPECT_EQ(std::vector<std::uint8_t>(raw.begin() + 7, raw.begin() + 15), tileBytes(0));
  EXPECT_EQ(stack().count(), 0);  // a copy changes no data

  // Pasted with its top-left at (14, 1): the columns past the sheet's right edge and the row
  // past the bank's end (tiles 46, 47) are left out; tiles 30, 31 get tiles 0, 1.
  select(14, 1, 1, 1);
  run("pasteTilesAction");
  std::vector<std::uint8_t> expected = original;
  std::copy(original.begin(), original.begin() + 16, expected.begin() + 30 * 8);
  EXPECT_EQ(bankBytes(), expected);
  EXPECT_EQ(stack().count(), 1);
  EXPECT_EQ(app->mapWindow->undoAction->text(), "&Undo Paste Tiles");
  app->mapWindow->undoAction->trigger();
  EXPECT_EQ(bankBytes(), original);
}

TEST_F(TileSelectionTest, APasteFromAnotherEditorTakesTheIndicesIntoThisBanksFormat) {
  // Two SNES 2-bitplane tiles (16 bytes each) whose indices use only 0 and 1, as another
  // running editor puts them on the clipboard.
  QByteArray raw("QTIL");
  raw.append(char(SnesTwoBitplane)).append(char(2)).append(char(1));
  for (int t = 0; t < 2; ++t) {
    for (int row = 0; row < 8; ++row) raw.append(char(0x81 >> t)).append(char(0));
  }
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kTileBytesMimeType), raw);
  QGuiApplication::clipboard()->setMimeData(data);
  select(4, 0, 1, 1);
  run("pasteTilesAction");
  EXPECT_EQ(tileBytes(4), std::vector<std::uint8_t>(8, 0x81));
  EXPECT_EQ(tileBytes(5), std::vector<std::uint8_t>(8, 0x40));

  // Bytes that are no tile block change nothing.
  for (const QByteArray& bad : {QByteArray("QTIL\x09\x01\x01"),
                                QByteArray("QTIL\x00\x01\x01"
                                           "abc",
                                           10),
                                QByteArray("nothing")}) {
    auto* d = new QMimeData;
    d->setData(QString::fromLatin1(kTileBytesMimeType), bad);
    QGuiApplication::clipboard()->setMimeData(d);
    run("pasteTilesAction");
  }
  EXPECT_EQ(stack().count(), 1);
}

TEST_F(TileSelectionTest, SwapExchangesTwoTilesAndTheMapCellsThatUseThemKeepTheirPicture) {
  // Cells of tiles 3 and 17 with flips, priority and palette bits, and one of another tile.
  EditorState& s = state();
  const MapEntry cells[] = {0x0003, 0x4011, 0xC403, 0x2811, 0x0005};
  for (int i = 0; i < 5; ++i) s.mainMap.cell(i, 0) = cells[i];
  app->mapWindow->renderMap();
  app->mapWindow->repaintAll();
  const QImage mapBefore = app->mapWindow->mapView->grab().toImage();
  QTest::mouseClick(viewer(), Qt::LeftButton, {}, cellCentre(3, 0));  // the current tile: 3
  select(1, 1, 1, 1);                                                 // framed: tile 17
  stack().clear();
  run("swapTilesAction");
  EXPECT_EQ(tileBytes(3),
            std::vector<std::uint8_t>(original.begin() + 17 * 8, original.begin() + 18 * 8));
  EXPECT_EQ(tileBytes(17),
            std::vector<std::uint8_t>(original.begin() + 3 * 8, original.begin() + 4 * 8));
  const MapEntry swapped[] = {0x0011, 0x4003, 0xC411, 0x2803, 0x0005};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.mainMap.cell(i, 0), swapped[i]) << i;
  app->mapWindow->renderMap();
  app->mapWindow->repaintAll();
  EXPECT_EQ(app->mapWindow->mapView->grab().toImage(), mapBefore);
  // One step takes both back.
  EXPECT_EQ(stack().count(), 1);
  EXPECT_EQ(app->mapWindow->undoAction->text(), "&Undo Swap Tiles");
  app->mapWindow->undoAction->trigger();
  EXPECT_EQ(bankBytes(), original);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.mainMap.cell(i, 0), cells[i]) << i;
  // The framed tile itself, or one past the bank's end, is no swap.
  select(3, 0, 1, 1);
  run("swapTilesAction");
  select(12, 2, 1, 1);  // tile 44 of 40
  run("swapTilesAction");
  EXPECT_EQ(bankBytes(), original);
}

TEST_F(TileSelectionTest, SwapInAMapReadWithATileBaseRenamesTheCellsFromTheBase) {
  // Map tile numbers 16 and on name bank tiles 0 and on: 19 is bank tile 3, 33 bank tile 17;
  // 3 and 17 lie below the base and draw the background, so they name neither. The file holds
  // the first 6 cells of the 8 x 1 map; the last two draw the background.
  const std::vector<std::uint8_t> file = {19, 0x40, 33, 0x00, 3, 0x00, 17, 0x04, 5, 0, 33, 0x2C};
  openTilemap(makeFile("based.map", file));
  script.setMapLayout({8, 1, 2, MapOrder::Rows, 16});
  app->mapWindow->mapLayoutAction->trigger();
  ASSERT_TRUE(script.notices.empty()) << script.notices.front().toStdString();
  ASSERT_EQ(state().mainMap.cols, 8);
  QTest::mouseClick(viewer(), Qt::LeftButton, {}, cellCentre(3, 0));  // the current tile: 3
  select(1, 1, 1, 1);                                                 // framed: tile 17
  stack().clear();
  run("swapTilesAction");
  const MapEntry swapped[] = {0x4021, 0x0013, 0x0003, 0x0411, 0x0005, 0x2C13, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(state().mainMap.cell(i, 0), swapped[i]) << i;
  EXPECT_EQ(stack().count(), 1);
  app->mapWindow->saveTilemapAction->trigger();
  EXPECT_EQ(
      readAll(dir.file("based.map")),
      (std::vector<std::uint8_t>{0x21, 0x40, 0x13, 0x00, 3, 0x00, 17, 0x04, 5, 0, 0x13, 0x2C}))
      << "the cells the file does not hold stay out of it";
}

}  // namespace
}  // namespace quillet::test
