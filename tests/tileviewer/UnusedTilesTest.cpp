// View > "Show unused tiles" and the use counts of the Tile Viewer's status line, driven like a
// user: the menu item, the pointer over the sheet, places and undo on the map window, checked
// against the pixels of the Tile Viewer (grab() and what the screen shows) and the status line.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <vector>

#include "core/EditorState.h"
#include "formats/MapLayout.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "platform/StatusField.h"
#include "support/EditorFixture.h"
#include "support/ScreenGrab.h"
#include "support/TestBytes.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

// A 64-tile NES 1-bitplane bank under the counting map: tiles 0-31 are drawn by 30 cells each,
// tiles 32-63 by none. The sheet shows them in its first four rows.
class UnusedTiles : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    openTileFile(0, makeFile("tiles.dat", patternedBank(64)));
    openTilemap(makeFile("level.map", countingMap()));
  }

  TileViewerWindow* viewer() { return app->tileViewer.get(); }
  QString pointerText() { return mapWindow().pointerPanel->text(); }
  void pointAtTile(int tile) {
    QTest::mouseMove(viewer(), QPoint(16 * (tile % 16) + 8, 16 * (tile / 16) + 8));
  }
  void placeOnMap(int c, int r) {
    QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, QPoint(c * 8 + 3, r * 8 + 4));
  }

  // How many of tile `tile`'s 256 window pixels in `image` differ from the sheet's own colours.
  int shadedPixels(const QImage& image, int tile) {
    const EditorState& s = state();
    int differ = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const int wx = 16 * (tile % 16) + x, wy = 16 * (tile / 16) + y;
        if (pixelAt(image, wx, wy) != s.sheetBuffer[(wy / 2) * kSheetWidth + wx / 2]) ++differ;
      }
    }
    return differ;
  }
  int shadedOnScreen(int tile) { return shadedPixels(screenImage(viewer()), tile); }
};

TEST_F(UnusedTiles, TheViewItemShadesEveryPixelOfTheUnusedTilesOnlyWhileChecked) {
  QAction* item = mapWindow().showUnusedTilesAction;
  const QMenu* view = mapWindow().findChild<QMenu*>(QStringLiteral("viewMenu"));
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->actions().contains(item));
  EXPECT_EQ(item->text(), "Show unused tiles");
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(shadedPixels(viewer()->grab().toImage(), 40), 0) << "off at start";

  item->trigger();
  const QImage shaded = viewer()->grab().toImage();
  for (const int used : {0, 5, 31}) EXPECT_EQ(shadedPixels(shaded, used), 0) << used;
  for (const int unused : {32, 40, 63}) EXPECT_EQ(shadedPixels(shaded, unused), 256) << unused;
  // What the screen shows, too: the cells were repainted when the item was checked.
  EXPECT_EQ(shadedOnScreen(40), 256);
  EXPECT_EQ(shadedOnScreen(5), 0);

  item->trigger();
  EXPECT_EQ(shadedOnScreen(40), 0);
}

TEST_F(UnusedTiles, ThePlaceAndItsUndoAndRedoShadeAndUnshadeTheTileOnTheScreen) {
  mapWindow().showUnusedTilesAction->trigger();
  ASSERT_EQ(shadedOnScreen(40), 256);
  // Pick tile 40 on the sheet, then place it over one of tile 7's 30 cells.
  QTest::mouseClick(viewer(), Qt::LeftButton, {}, QPoint(16 * 8 + 8, 16 * 2 + 8));
  ASSERT_EQ(state().curTile, 40);
  placeOnMap(7, 3);
  ASSERT_EQ(state().mainMap.entries[3 * 32 + 7] & kTileMask, 40);
  EXPECT_EQ(shadedOnScreen(40), 0);
  EXPECT_EQ(shadedOnScreen(7), 0) << "29 cells still draw it";

  mapWindow().undoAction->trigger();
  EXPECT_EQ(shadedOnScreen(40), 256);
  mapWindow().redoAction->trigger();
  EXPECT_EQ(shadedOnScreen(40), 0);
}

TEST_F(UnusedTiles, TheStatusLineTellsHowManyMapCellsDrawTheTileUnderThePointer) {
  mapWindow().pointerReadoutAction->trigger();  // the readout of the status line on
  pointAtTile(5);
  EXPECT_EQ(pointerText(), "tile 5 ($005), 30 uses");
  pointAtTile(40);
  EXPECT_EQ(pointerText(), "tile 40 ($028), unused");

  // The count follows a place and its undo made while the pointer rests on the sheet.
  app->document->setCurrentValue(40, 0);
  placeOnMap(0, 0);
  pointAtTile(40);
  EXPECT_EQ(pointerText(), "tile 40 ($028), 1 use");
  app->document->history().undo();
  EXPECT_EQ(pointerText(), "tile 40 ($028), unused");
  pointAtTile(0);
  EXPECT_EQ(pointerText(), "tile 0 ($000), 30 uses");
}

TEST_F(UnusedTiles, TheCountsFollowTheMapsLayoutAsTheMapViewDrawsIt) {
  mapWindow().pointerReadoutAction->trigger();  // the readout of the status line on
  mapWindow().showUnusedTilesAction->trigger();
  // Tile base 16: map tiles 0-15 draw the background, 16-31 name bank tiles 0-15.
  script.setMapLayout({32, 30, 2, MapOrder::Rows, 16});
  mapWindow().mapLayoutAction->trigger();
  ASSERT_EQ(state().mainMap.cols, 32);
  pointAtTile(3);
  EXPECT_EQ(pointerText(), "tile 3 ($003), 30 uses");
  pointAtTile(20);
  EXPECT_EQ(pointerText(), "tile 20 ($014), unused");
  EXPECT_EQ(shadedOnScreen(20), 256);
  EXPECT_EQ(shadedOnScreen(15), 0);
}

TEST_F(UnusedTiles, ANametableCountsTheTilesOfItsPatternTable) {
  mapWindow().pointerReadoutAction->trigger();  // the readout of the status line on
  // Both pattern tables as NES 2-bitplane: 512 tiles; every tile byte of the screen is 5.
  openTileFile(0, makeFile("both.chr", patternedBank(1024)));
  mapWindow().formatActions[NesTwoBitplane]->trigger();
  std::vector<std::uint8_t> screen(1024, 0);
  std::fill_n(screen.begin(), 960, 5);
  script.chooseFile(makeFile("screen.nam", screen));
  script.choose({1});  // the pattern table at $1000
  mapWindow().openNametableAction->trigger();
  ASSERT_TRUE(state().nametableMap());
  mapWindow().showUnusedTilesAction->trigger();
  pointAtTile(5);
  EXPECT_EQ(pointerText(), "tile 5 ($005), unused");
  EXPECT_EQ(shadedOnScreen(5), 256);
  app->document->scrollSheet(16);
  pointAtTile(5);
  EXPECT_EQ(pointerText(), "tile 261 ($105), 960 uses");
  EXPECT_EQ(shadedOnScreen(5), 0);
  EXPECT_EQ(shadedOnScreen(6), 256);
}

}  // namespace
}  // namespace quillet::test
