// The map window draws from the bank in use, so whatever the Tile Viewer writes into that bank
// (a write-back, a block paste, a right drag) and every undo and redo of it must show on the
// map at once: the screen's map view is compared with the bank's pixels, not with mapBuffer.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <functional>
#include <initializer_list>
#include <ostream>

#include "core/EditorState.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "support/HeldMouse.h"
#include "support/ScreenGrab.h"
#include "support/TestBytes.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

class MapFollowsBank : public EditorFixture {
 public:
  TileViewerWindow* viewer() { return app->tileViewer.get(); }

  void clickSheet(Qt::MouseButton b, int c, int r) {
    QTest::mouseClick(viewer(), b, Qt::NoModifier, QPoint(16 * c + 8, 16 * r + 8));
  }
  void moveOnSheet(int c, int r) { moveHolding(viewer(), QPoint(16 * c + 8, 16 * r + 8), script); }

  // A tile unlike every tile of the bank: alternate columns of its two colours.
  void stripeTheEditorsTile() {
    for (int i = 0; i < 64; ++i) state().editPixels[i] = defaultPalette[(i % 8) & 1];
  }

  // Sizes the Tile Viewer's block with Ctrl from cell (c0, r0) to cell (c1, r1).
  void sizeSheetBlock(int c0, int r0, int c1, int r1) {
    moveOnSheet(c0, r0);
    script.ctrl = true;
    moveOnSheet(c1, r1);
    script.ctrl = false;
  }

  // A right-button drag through the sheet cells of `path`, press to release.
  void rightDrag(std::initializer_list<QPoint> path) {
    const auto at = [](QPoint cell) { return QPoint(16 * cell.x() + 8, 16 * cell.y() + 8); };
    QTest::mousePress(viewer(), Qt::RightButton, Qt::NoModifier, at(*path.begin()));
    script.right = true;
    for (QPoint cell : path) moveOnSheet(cell.x(), cell.y());
    script.right = false;
    QTest::mouseRelease(viewer(), Qt::RightButton, Qt::NoModifier, at(*(path.end() - 1)));
  }

 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    openTileFile(0, makeFile("tiles.dat", patternedBank(64)));
    openTilemap(makeFile("level.map", countingMap()));
    screenImage(mapWindow().mapView);
  }

  // Every map cell on the screen shows the pixels of its entry's tile in the bank in use (the
  // counting map uses tiles 0 to 31, palette 0 and no flips, so these are the bank's pixels).
  void expectMapShowsBank(const char* when) {
    const EditorState& s = state();
    const QImage img = screenImage(mapWindow().mapView);
    const int scale = s.viewScale;
    int wrong = 0;
    for (int y = 0; y < (s.mainMap.rows * 8) << scale; ++y) {
      for (int x = 0; x < (s.mainMap.cols * 8) << scale; ++x) {
        const int mx = x >> scale;
        const int my = y >> scale;
        const int tile = s.mainMap.entries[(my / 8) * s.mainMap.cols + mx / 8] & kTileMask;
        const Color16 expected = s.banks[s.curBank].pixels[tile * 64 + (my % 8) * 8 + mx % 8];
        if (pixelAt(img, x, y) != expected && wrong++ == 0) {
          ADD_FAILURE() << when << ": first stale pixel at " << x << "," << y << " (tile " << tile
                        << ")";
        }
      }
    }
    EXPECT_EQ(wrong, 0) << when;
  }
};

struct BankEdit {
  const char* name;
  std::function<void(MapFollowsBank&)> run;
};
void PrintTo(const BankEdit& e, std::ostream* os) {
  *os << e.name;
}

class MapFollowsBankAfter : public MapFollowsBank,
                            public ::testing::WithParamInterface<BankEdit> {};

TEST_P(MapFollowsBankAfter, TheEditItsUndoAndItsRedo) {
  const std::vector<Color16> before = state().banks[0].pixels;
  GetParam().run(*this);
  const std::vector<Color16> after = state().banks[0].pixels;
  ASSERT_NE(after, before) << "the edit changed no tile";
  expectMapShowsBank("after the edit");
  mapWindow().undoAction->trigger();
  ASSERT_EQ(state().banks[0].pixels, before);
  expectMapShowsBank("after undo");
  mapWindow().redoAction->trigger();
  ASSERT_EQ(state().banks[0].pixels, after);
  expectMapShowsBank("after redo");
}

INSTANTIATE_TEST_SUITE_P(
    TileViewer, MapFollowsBankAfter,
    ::testing::Values(BankEdit{"WriteBack",
                               [](MapFollowsBank& t) {
                                 t.stripeTheEditorsTile();
                                 t.clickSheet(Qt::RightButton, 5, 0);
                               }},
                      BankEdit{"WriteBackAtTwoToOne",
                               [](MapFollowsBank& t) {
                                 t.mapWindow().scale2Action->trigger();
                                 screenImage(t.mapWindow().mapView);
                                 t.stripeTheEditorsTile();
                                 t.clickSheet(Qt::MiddleButton, 7, 1);  // tile 23
                               }},
                      BankEdit{"BlockPaste",
                               [](MapFollowsBank& t) {
                                 // Tiles 0, 1, 16 and 17 pasted onto 4, 5, 20 and 21.
                                 t.sizeSheetBlock(0, 0, 1, 1);
                                 t.clickSheet(Qt::LeftButton, 0, 0);
                                 t.clickSheet(Qt::RightButton, 4, 0);
                               }},
                      BankEdit{"RightDrag",
                               [](MapFollowsBank& t) {
                                 t.stripeTheEditorsTile();
                                 t.rightDrag({QPoint(8, 0), QPoint(9, 0), QPoint(10, 1)});
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapFollowsBank, AnUndoOfABankOutOfUseLeavesTheMapOnTheBankInUse) {
  openTileFile(1, makeFile("second.dat", patternedBank(48)));
  ASSERT_EQ(state().curBank, 1);
  mapWindow().swapTileFilesAction->trigger();
  ASSERT_EQ(state().curBank, 0);
  stripeTheEditorsTile();
  clickSheet(Qt::RightButton, 2, 0);
  expectMapShowsBank("after the write-back");

  // With bank #2 in use the undo changes bank #1 only; the map keeps showing bank #2.
  mapWindow().swapTileFilesAction->trigger();
  const QImage shown = screenImage(mapWindow().mapView);
  mapWindow().undoAction->trigger();
  EXPECT_EQ(screenImage(mapWindow().mapView), shown);
  mapWindow().swapTileFilesAction->trigger();
  expectMapShowsBank("back on bank #1");
}

}  // namespace
}  // namespace quillet::test
