// "Show Grid": checker lines between the cells of the map view and between the tiles of the
// Tile Viewer, on screen only. The buffers and the exported picture never contain them.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include "core/EditorState.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "support/HeldMouse.h"
#include "support/ScreenGrab.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

constexpr Color16 kWhite = 0xFFFF;
constexpr Color16 kBlack = 0x0000;

// Compares a window's picture with `buffer` (`width` pixels a row) enlarged `factor` times, with
// grid lines on the first pixel column and row of every cell but the first, where a line pixel
// (x, y) is white for even x + y and black for odd.
void expectPictureWithGrid(const QImage& img, const Color16* buffer, int width, int factor,
                           int cellPixels, bool grid) {
  const int cols = img.width() / cellPixels;
  const int rows = img.height() / cellPixels;
  int wrong = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const bool onLine = grid && ((x % cellPixels == 0 && x > 0 && x / cellPixels < cols) ||
                                   (y % cellPixels == 0 && y > 0 && y / cellPixels < rows));
      const Color16 expected =
          onLine ? ((x + y) % 2 == 0 ? kWhite : kBlack) : buffer[(y / factor) * width + x / factor];
      if (pixelAt(img, x, y) != expected && wrong++ == 0) {
        ADD_FAILURE() << "first wrong pixel at " << x << "," << y << (onLine ? " (line)" : "");
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

class Grid : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    std::vector<std::uint8_t> tiles(512 * 8);
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i] = static_cast<std::uint8_t>(i * 53);
    openTileFile(0, makeFile("tiles.dat", tiles));
    std::vector<std::uint8_t> map(1920);
    for (int i = 0; i < 960; ++i) map[2 * i] = static_cast<std::uint8_t>(i * 7);
    openTilemap(makeFile("level.map", map));
  }

  MapView* view() { return mapWindow().mapView; }
  TileViewerWindow* viewer() { return app->tileViewer.get(); }

  void expectMapView(bool grid) {
    const EditorState& s = state();
    const int factor = 1 << s.viewScale;
    expectPictureWithGrid(screenImage(view()), s.mapBuffer.data(), 320, factor, 8 * factor, grid);
  }
  void expectViewer(bool grid) {
    expectPictureWithGrid(screenImage(viewer()), state().sheetBuffer.data(), 128, 2, 16, grid);
  }
};

TEST_F(Grid, UncheckedAtStartAndNothingDrawn) {
  EXPECT_TRUE(mapWindow().showGridAction->isCheckable());
  EXPECT_FALSE(mapWindow().showGridAction->isChecked());
  EXPECT_FALSE(state().showGrid);
  expectMapView(false);
  expectViewer(false);
}

TEST_F(Grid, CtrlGDrawsLinesAtTheCellBordersOfBothWindowsAtEveryScaleAndLeavesTheBuffers) {
  EditorState& s = state();
  const std::vector<Color16> map = s.mapBuffer;
  const std::vector<Color16> sheet = s.sheetBuffer;
  // The shortcut reaches the active window.
  mapWindow().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mapWindow()));
  QTest::keyClick(&mapWindow(), Qt::Key_G, Qt::ControlModifier);
  ASSERT_TRUE(mapWindow().showGridAction->isChecked());
  EXPECT_TRUE(s.showGrid);
  for (int scale : {0, 1, 2}) {
    SCOPED_TRACE(scale);
    mapWindow().setViewScale(scale);
    expectMapView(true);
  }
  expectViewer(true);
  EXPECT_EQ(s.mapBuffer, map);
  EXPECT_EQ(s.sheetBuffer, sheet);

  QTest::keyClick(&mapWindow(), Qt::Key_G, Qt::ControlModifier);
  EXPECT_FALSE(s.showGrid);
  expectMapView(false);
  expectViewer(false);
}

TEST_F(Grid, LinesStayWholeAcrossPartialRepaintsOfPlacesAndWriteBacks) {
  EditorState& s = state();
  mapWindow().showGridAction->trigger();
  mapWindow().setViewScale(1);
  screenImage(view());
  s.curTile = 300;
  script.right = true;
  for (QPoint p : {QPoint(40, 40), QPoint(57, 40), QPoint(300, 200)})
    moveHolding(view(), p, script);
  script.right = false;
  mapWindow().repaintAll();  // the frame only; the view is compared without it
  expectMapView(true);

  s.editPixels.fill(kWhite);
  QTest::mouseClick(viewer(), Qt::RightButton, Qt::NoModifier, QPoint(5 * 16 + 8, 3 * 16 + 8));
  expectViewer(true);
}

TEST_F(Grid, TheExportedMapHasNoLines) {
  const EditorState& s = state();
  mapWindow().showGridAction->trigger();
  const QString path = QString::fromStdString(dir.path()) + "/map.png";
  script.chooseFile(path);
  app->exports->exportMapPng();
  const QImage png(path);
  ASSERT_EQ(png.size(), QSize(256, 240));
  int wrong = 0;
  for (int y = 0; y < png.height(); ++y) {
    for (int x = 0; x < png.width(); ++x) wrong += pixelAt(png, x, y) != s.mapBuffer[y * 320 + x];
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace quillet::test
