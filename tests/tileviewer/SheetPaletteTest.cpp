// View > "Tile Viewer in the current palette" and Option > "Next palette number" / "Previous
// palette number": off at start the sheet shows each tile's own indices' colours; on, the sheet
// on the screen shows them as the map draws a cell of the current value's palette number.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QToolButton>

#include "commands/CommandTest.h"
#include "support/ScreenGrab.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

class SheetPalette : public CommandTest {
 protected:
  // Bank 0: one sheet row of tiles in `format` (2 or 4 bitplanes), tile 0 all index 1, tile 1
  // all index 2.
  void openIndexTiles(int format) {
    const int bytes = format == SnesFourBitplane ? 32 : 16;
    std::vector<std::uint8_t> tiles(16 * bytes, 0);
    for (int row = 0; row < 8; ++row) {
      tiles[2 * row] = 0xFF;              // tile 0: plane 0
      tiles[bytes + 2 * row + 1] = 0xFF;  // tile 1: plane 1
    }
    openTileFile(0, makeFile("tiles.dat", tiles));
    formatItem(format)->trigger();
  }
  // A loaded palette in use whose every entry is its own colour.
  void useCountingPalette() {
    for (int e = 0; e < 256; ++e) state().loadedPalette[e] = static_cast<Color16>(e * 0x0101 + 7);
    mapWindow().swapPalettesAction->trigger();
  }
  // The colour of sheet tile t's middle on the screen.
  Color16 sheetColour(int t) { return pixelAt(screenImage(app->tileViewer.get()), t * 16 + 8, 8); }
  Color16 entry(int e) { return state().activePalette[e]; }
  int paletteNumber() { return (state().curAttr >> 10) & 7; }
};

TEST_F(SheetPalette, OnTheSheetShowsTheCurrentPaletteNumbersEntriesAndFollowsIt) {
  const struct {
    int format;
    int step;
  } cases[] = {{SnesFourBitplane, 16}, {SnesTwoBitplane, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    openIndexTiles(c.format);
    if (state().usingDefaultPalette()) useCountingPalette();
    mapWindow().nextPaletteNumberAction->trigger();
    ASSERT_EQ(paletteNumber(), 1);
    // Off, as at start: the tiles' own indices.
    EXPECT_FALSE(mapWindow().viewerInPaletteAction->isChecked());
    EXPECT_EQ(sheetColour(0), entry(1));
    EXPECT_EQ(sheetColour(1), entry(2));

    mapWindow().viewerInPaletteAction->trigger();
    EXPECT_EQ(sheetColour(0), entry(c.step + 1));
    EXPECT_EQ(sheetColour(1), entry(c.step + 2));
    mapWindow().nextPaletteNumberAction->trigger();
    EXPECT_EQ(sheetColour(0), entry(2 * c.step + 1));
    // The attribute buttons move it too.
    QTest::mouseClick(app->tileEditor->paletteBit4Button, Qt::LeftButton);
    EXPECT_EQ(paletteNumber(), 6);
    EXPECT_EQ(sheetColour(1), entry((6 * c.step + 2) & 0xFF));
    // Palette support off draws every tile as palette 0, as the map does.
    mapWindow().paletteSupportAction->trigger();
    EXPECT_EQ(sheetColour(0), entry(1));
    mapWindow().paletteSupportAction->trigger();
    EXPECT_EQ(sheetColour(0), entry((6 * c.step + 1) & 0xFF));
    // A pick in the Tile Viewer takes palette number 0 and so does the sheet.
    QTest::mouseClick(app->tileViewer.get(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(paletteNumber(), 0);
    EXPECT_EQ(sheetColour(0), entry(1));

    mapWindow().viewerInPaletteAction->trigger();
  }
}

TEST_F(SheetPalette, TheStepsWrapAtTheMapsPalettes) {
  const auto stepped = [&](QAction* item, int times) {
    for (int i = 0; i < times; ++i) item->trigger();
    return paletteNumber();
  };
  state().curTile = 0x123;
  state().curAttr = 0xE000;  // both flips and priority, kept by every step
  EXPECT_EQ(stepped(mapWindow().previousPaletteNumberAction, 1), 7);
  EXPECT_EQ(stepped(mapWindow().nextPaletteNumberAction, 1), 0);
  EXPECT_EQ(stepped(mapWindow().nextPaletteNumberAction, 9), 1);
  EXPECT_EQ(state().curAttr & 0xE000, 0xE000);
  EXPECT_EQ(state().curTile, 0x123);
  EXPECT_TRUE(app->tileEditor->paletteBit1Button->isChecked());
  EXPECT_EQ(app->tileEditor->windowTitle(), "Map Value: $E523");

  // A nametable's cells have the 4 NES background palettes.
  script.chooseFile(makeFile("screen.nam", std::vector<std::uint8_t>(1024, 0)));
  script.choose({0});
  mapWindow().openNametableAction->trigger();
  ASSERT_TRUE(state().nametableMap());
  state().curAttr = 0;
  EXPECT_EQ(stepped(mapWindow().previousPaletteNumberAction, 1), 3);
  EXPECT_EQ(stepped(mapWindow().nextPaletteNumberAction, 1), 0);
}

}  // namespace
}  // namespace quillet::test
