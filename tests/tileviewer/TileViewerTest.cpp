// The Tile Viewer driven like a user: clicks, drags, Ctrl sizing and scroll keys on a real
// window, checked against the state, the bank's bytes and the window's pixels.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "core/EditorState.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "support/HeldMouse.h"
#include "support/TestBytes.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

constexpr Color16 kWhite = 0xFFFF;
constexpr Color16 kBlue = 0x0015;  // defaultPalette[1]

QPoint cellCentre(int c, int r) {
  return QPoint(16 * c + 8, 16 * r + 8);
}

class TileViewerTest : public EditorFixture {
 protected:
  std::vector<Color16> tilePixels(int b, int tile) {
    const auto& p = state().banks[b].pixels;
    return std::vector<Color16>(p.begin() + tile * 64, p.begin() + tile * 64 + 64);
  }

  std::vector<Color16> blockTile(int i, int j) {
    const auto& p = state().tileBlock;
    const int at = (i * 16 + j) * 64;
    return std::vector<Color16>(p.begin() + at, p.begin() + at + 64);
  }

  TileViewerWindow* viewer() { return app->tileViewer.get(); }

  // Opens a NES 1-bitplane tile file of `tiles` tiles into bank #1.
  std::vector<std::uint8_t> openBank(int tiles) {
    std::vector<std::uint8_t> bytes = patternedBank(tiles);
    openTileFile(0, makeFile("tiles.dat", bytes));
    EXPECT_TRUE(state().bankLoaded(0));
    return bytes;
  }

  void click(Qt::MouseButton b, int c, int r) {
    QTest::mouseClick(viewer(), b, Qt::NoModifier, cellCentre(c, r));
  }
  void moveTo(int c, int r) { moveHolding(viewer(), cellCentre(c, r), script); }
  Color16 shown(int x, int y) { return pixelAt(viewer()->grab().toImage(), x, y); }
  bool frameAt(int c, int r) { return shown(16 * c, 16 * r) == kWhite; }
};

TEST_F(TileViewerTest, CaptionNamesTheBankAndItsFile) {
  EXPECT_EQ(viewer()->windowTitle(), "Tile Viewer");
  openTileFile(1, makeFile("second.dat", patternedBank(256)));
  EXPECT_EQ(viewer()->windowTitle(), "Tile Viewer [File #2] - second.dat");
  // The window shows the sheet at 2:1.
  const QImage image = viewer()->grab().toImage();
  ASSERT_EQ(image.size(), QSize(256, 256));
  const EditorState& s = state();
  for (int y = 0; y < 256; y += 3) {
    for (int x = 0; x < 256; x += 5) {
      ASSERT_EQ(pixelAt(image, x, y), s.sheetBuffer[(y / 2) * 128 + x / 2]) << x << "," << y;
    }
  }
}

TEST_F(TileViewerTest, WithoutBankClicksChangeNothingAndTheFrameStillFollows) {
  EditorState& s = state();
  s.curTile = 7;
  s.curAttr = 0x8000;
  s.editPixels.fill(0x1234);
  click(Qt::LeftButton, 3, 2);
  click(Qt::RightButton, 3, 2);
  click(Qt::MiddleButton, 3, 2);
  EXPECT_EQ(s.curTile, 7);
  EXPECT_EQ(s.curAttr, 0x8000);
  EXPECT_EQ(s.editPixels[0], 0x1234);
  EXPECT_EQ(s.banks[0].modified, 0);

  moveTo(5, 6);
  EXPECT_EQ(s.viewerCursor, (CellPos{5, 6}));
  EXPECT_TRUE(frameAt(5, 6));
  moveTo(9, 1);
  EXPECT_FALSE(frameAt(5, 6));
  EXPECT_TRUE(frameAt(9, 1));
  // Outside the grid nothing moves.
  moveHolding(viewer(), QPoint(300, 20), script);
  EXPECT_EQ(s.viewerCursor, (CellPos{9, 1}));
}

TEST_F(TileViewerTest, LeftClickPicksTheScrolledTileAndRaisesTheAttributeButtons) {
  openBank(32 * 16);
  EditorState& s = state();
  s.curAttr = 0xFC00;
  tileEditor()->showAttributeBits();
  ASSERT_TRUE(tileEditor()->vFlipBitButton->isChecked());
  s.sheetScroll = 5;
  viewer()->renderSheet();

  click(Qt::LeftButton, 3, 2);
  EXPECT_EQ(s.curTile, 115);
  EXPECT_EQ(s.curAttr, 0);
  EXPECT_EQ(tileEditor()->windowTitle(), "Map Value: $0073");
  for (QToolButton* b : {tileEditor()->vFlipBitButton, tileEditor()->hFlipBitButton,
                         tileEditor()->priorityBitButton, tileEditor()->paletteBit4Button,
                         tileEditor()->paletteBit2Button, tileEditor()->paletteBit1Button}) {
    EXPECT_FALSE(b->isChecked()) << b->text().toStdString();
  }
  const std::vector<Color16> edit(s.editPixels.begin(), s.editPixels.end());
  EXPECT_EQ(edit, tilePixels(0, 115));
  EXPECT_EQ(s.banks[0].modified, 0);
}

TEST_F(TileViewerTest, APickPastTile1023ShowsTheValueThatAPlaceWrites) {
  openBank(70 * 16);
  openTilemap(makeFile("level.map", std::vector<std::uint8_t>(1920, 0)));
  EditorState& s = state();
  s.sheetScroll = 68;
  viewer()->renderSheet();
  click(Qt::LeftButton, 12, 0);  // tile 1100, 0x44C
  // The Tile Editor holds tile 1100 itself; the value shown is what fits an entry.
  EXPECT_EQ(s.curTile, 1100);
  EXPECT_EQ(std::vector<Color16>(s.editPixels.begin(), s.editPixels.end()), tilePixels(0, 1100));
  EXPECT_EQ(tileEditor()->windowTitle(), "Map Value: $004C");
  QTest::mouseClick(tileEditor()->vFlipBitButton, Qt::LeftButton);
  EXPECT_EQ(tileEditor()->windowTitle(), "Map Value: $804C");

  QTest::mouseClick(app->mapWindow->mapView, Qt::RightButton, {}, QPoint(2 * 8 + 3, 1 * 8 + 3));
  EXPECT_EQ(s.mainMap.cell(2, 1), 0x804C);
  EXPECT_EQ(tileEditor()->windowTitle(), "Map Value: $804C");
  EXPECT_EQ(s.curTile, 1100);
}

TEST_F(TileViewerTest, RightClickWritesTheEditedTileAndReencodesOnlyThatTile) {
  const std::vector<std::uint8_t> original = openBank(256);
  EditorState& s = state();
  click(Qt::LeftButton, 4, 1);  // tile 20
  ASSERT_EQ(s.curTile, 20);

  // Turn pixel (3, 2) of the picked tile to the other colour and write it to tile 54.
  const int k = 2 * 8 + 3;
  const bool wasSet = s.editPixels[k] == kBlue;
  s.editPixels[k] = wasSet ? 0x0000 : kBlue;
  s.editIndices[k] = wasSet ? 0 : 1;
  click(Qt::RightButton, 6, 3);

  EXPECT_EQ(s.curTile, 20);
  EXPECT_EQ(s.banks[0].modified, 1);
  std::vector<std::uint8_t> expected = original;
  std::copy_n(original.begin() + 20 * 8, 8, expected.begin() + 54 * 8);
  expected[54 * 8 + 2] ^= 0x80 >> 3;
  const std::vector<std::uint8_t> now(s.banks[0].tileData.begin(),
                                      s.banks[0].tileData.begin() + 2048);
  EXPECT_EQ(now, expected);
  // The sheet shows the written tile at once.
  EXPECT_EQ(shown(6 * 16 + 3 * 2, 3 * 16 + 2 * 2), wasSet ? 0x0000 : kBlue);
}

TEST_F(TileViewerTest, WriteBackOfAnUnchangedTileStillMarksTheBankModified) {
  const std::vector<std::uint8_t> original = openBank(256);
  EditorState& s = state();
  for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
    s.banks[0].modified = 0;
    click(Qt::LeftButton, 7, 2);
    click(b, 7, 2);
    EXPECT_EQ(s.banks[0].modified, 1);
    EXPECT_TRUE(std::equal(original.begin(), original.end(), s.banks[0].tileData.begin()));
  }
}

TEST_F(TileViewerTest, BlockPickedNearTheRightEdgeCopiesTwoColumnsAndPastesThree) {
  openBank(256);
  EditorState& s = state();
  // Size a 3 x 2 block with Ctrl from the framed cell (1, 1).
  moveTo(1, 1);
  script.ctrl = true;
  moveTo(3, 2);
  script.ctrl = false;
  ASSERT_EQ(s.viewerBlock, (BlockSize{3, 2}));

  const std::vector<Color16> stale(64, kBlue);
  for (int i = 0; i < 2; ++i) {
    std::fill_n(s.tileBlock.begin() + (i * 16 + 2) * 64, 64, kBlue);
    std::fill_n(s.tileBlockIndices.begin() + (i * 16 + 2) * 64, 64, 1);
  }
  click(Qt::LeftButton, 14, 1);
  EXPECT_EQ(blockTile(0, 0), tilePixels(0, 30));
  EXPECT_EQ(blockTile(0, 1), tilePixels(0, 31));
  EXPECT_EQ(blockTile(1, 0), tilePixels(0, 46));
  EXPECT_EQ(blockTile(1, 1), tilePixels(0, 47));
  EXPECT_EQ(blockTile(0, 2), stale);
  EXPECT_EQ(blockTile(1, 2), stale);

  const std::vector<Color16> anchor = tilePixels(0, 30);
  const std::vector<Color16> beside = tilePixels(0, 83);
  click(Qt::RightButton, 0, 5);
  EXPECT_EQ(tilePixels(0, 80), anchor);  // editPixels, the picked tile 30
  EXPECT_EQ(tilePixels(0, 81), blockTile(0, 1));
  EXPECT_EQ(tilePixels(0, 82), stale);
  EXPECT_EQ(tilePixels(0, 96), blockTile(1, 0));
  EXPECT_EQ(tilePixels(0, 97), blockTile(1, 1));
  EXPECT_EQ(tilePixels(0, 98), stale);
  // Tile 82 is all colour 1 now, in the bank's bytes too.
  for (int row = 0; row < 8; ++row) EXPECT_EQ(s.banks[0].tileData[82 * 8 + row], 0xFF);
  EXPECT_EQ(tilePixels(0, 83), beside);
}

TEST_F(TileViewerTest, CtrlSizingGrowsOnlyRightAndDownFromTheFramedCell) {
  openBank(256);
  EditorState& s = state();
  // Before any cell is framed there is no anchor to size from.
  script.ctrl = true;
  moveTo(3, 3);
  EXPECT_EQ(s.viewerBlock, (BlockSize{1, 1}));
  EXPECT_EQ(s.viewerCursor, (CellPos{-1, -1}));
  script.ctrl = false;

  moveTo(5, 5);
  script.ctrl = true;
  for (QPoint cell : {QPoint(4, 5), QPoint(5, 4), QPoint(2, 9)}) {
    moveTo(cell.x(), cell.y());
    EXPECT_EQ(s.viewerBlock, (BlockSize{1, 1}));
  }
  moveTo(7, 6);
  EXPECT_EQ(s.viewerBlock, (BlockSize{3, 2}));
  EXPECT_EQ(s.viewerCursor, (CellPos{5, 5}));
  // The frame runs from the anchor to the far edge of the mouse's cell.
  EXPECT_EQ(shown(80, 80), kWhite);
  EXPECT_EQ(shown(127, 111), kWhite);
  EXPECT_EQ(shown(127, 80), kWhite);
  EXPECT_NE(shown(128, 112), kWhite);
  EXPECT_NE(shown(96, 96), kWhite);
}

TEST_F(TileViewerTest, ScrollKeysStopAtTheirLimitsAndShowNoRowPastTheBank) {
  // 40 rows of SNES 2-bitplane tiles: the sheet's arrangement has room for more rows than the
  // bank holds, so only the bank's own row count stops the sheet.
  const int rows = 40;
  state().banks[0].format = SnesTwoBitplane;
  openTileFile(0, makeFile("tiles.dat", patternedBank(rows * 16 * 2)));
  ASSERT_EQ(state().banks[0].rows, rows);
  struct Case {
    int start;
    Qt::Key key;
    int expected;
  };
  const Case cases[] = {
      {10, Qt::Key_PageUp, 10},
      {16, Qt::Key_PageUp, 0},
      {0, Qt::Key_Up, 0},
      {3, Qt::Key_Up, 2},
      {29, Qt::Key_Down, 30},
      {rows - 1, Qt::Key_Down, rows - 1},
      {rows - 2, Qt::Key_Down, rows - 1},
      {rows - 17, Qt::Key_PageDown, rows - 1},
      {rows - 16, Qt::Key_PageDown, rows - 16},
  };
  EditorState& s = state();
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.start) + " key " + std::to_string(c.key));
    app->document->scrollSheet(c.start);  // the sheet as shown from the first row
    QTest::keyClick(viewer(), c.key);
    EXPECT_EQ(s.sheetScroll, c.expected);
    // The sheet was re-rendered from the new first row, and is black below the bank's last.
    const QImage shownSheet = viewer()->grab().toImage();
    for (int r = 0; r < 16; ++r) {
      const int bankRow = c.expected + r;
      const std::vector<Color16> tile =
          bankRow < rows ? tilePixels(0, bankRow * 16 + 5) : std::vector<Color16>(64, 0);
      for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(pixelAt(shownSheet, 80 + 2 * (i % 8), 16 * r + 2 * (i / 8)), tile[i])
            << "sheet row " << r << " pixel " << i;
      }
    }
  }
}

TEST_F(TileViewerTest, OtherKeysAreConsumedWithoutARepaint) {
  openBank(256);
  moveTo(2, 2);
  ASSERT_TRUE(frameAt(2, 2));
  for (int key : {int(Qt::Key_A), int(Qt::Key_Left), int(Qt::Key_Right), int(Qt::Key_Space),
                  int(Qt::Key_Control)}) {
    EXPECT_FALSE(viewer()->keyPressed(key));
    QTest::keyClick(viewer(), static_cast<Qt::Key>(key));
    EXPECT_EQ(state().sheetScroll, 0);
  }
  EXPECT_TRUE(frameAt(2, 2));  // a repaint would have wiped it

  EXPECT_TRUE(viewer()->keyPressed(Qt::Key_PageDown));
  EXPECT_FALSE(frameAt(2, 2));
}

TEST_F(TileViewerTest, PickResetsALargerMapBlockAndRepaintsTheMap) {
  openBank(256);
  EditorState& s = state();
  MapView* view = app->mapWindow->mapView;
  struct Case {
    BlockSize block;
    bool repainted;
  };
  for (const Case& c : {Case{{2, 2}, true}, Case{{1, 1}, false}}) {
    s.mapBlock = c.block;
    s.mapCursor = CellPos{3, 3};
    view->setFrame(QRect(24, 24, 8 * c.block.width, 8 * c.block.height));
    click(Qt::LeftButton, 1, 1);
    EXPECT_EQ(s.mapBlock, (BlockSize{1, 1}));
    EXPECT_EQ(s.mapCursor, c.repainted ? (CellPos{-1, -1}) : (CellPos{3, 3}));
    EXPECT_EQ(view->frame().has_value(), !c.repainted);
  }
}

TEST_F(TileViewerTest, CellsPastTheDecodedTilesAreIgnored) {
  // 100 bytes of SNES 4-bitplane: four tiles, the last one partial, and no whole sheet row.
  state().banks[0].format = SnesFourBitplane;
  openTileFile(0, makeFile("short.dat", std::vector<std::uint8_t>(100, 0x5A)));
  EditorState& s = state();
  ASSERT_EQ(s.banks[0].pixelCount, 4 * 64);
  const std::vector<std::uint8_t> bytes(s.banks[0].tileData.begin(), s.banks[0].tileData.end());

  s.editPixels.fill(0x1234);
  click(Qt::LeftButton, 4, 0);  // tile 4 does not exist
  EXPECT_EQ(s.curTile, 0);
  EXPECT_EQ(s.editPixels[0], 0x1234);
  click(Qt::RightButton, 0, 1);  // tile 16
  EXPECT_EQ(s.banks[0].modified, 0);

  // A 6 x 1 block anchored at tile 1 copies and pastes only tiles 1..3.
  s.viewerBlock = BlockSize{6, 1};
  click(Qt::LeftButton, 1, 0);
  EXPECT_EQ(s.curTile, 1);
  EXPECT_EQ(blockTile(0, 2), tilePixels(0, 3));
  EXPECT_EQ(blockTile(0, 3), std::vector<Color16>(64, 0));
  click(Qt::RightButton, 0, 0);
  EXPECT_EQ(s.banks[0].modified, 1);
  EXPECT_EQ(s.banks[0].pixelCount, 4 * 64);
  EXPECT_EQ(s.banks[0].tileData.size(), bytes.size());
}

TEST_F(TileViewerTest, RightDragStampsTheTileIntoEveryCellPassed) {
  openBank(256);
  EditorState& s = state();
  s.editPixels.fill(kBlue);
  s.editIndices.fill(1);
  script.right = true;
  const QPoint path[] = {QPoint(0, 0), QPoint(1, 0), QPoint(2, 1), QPoint(3, 3)};
  for (QPoint cell : path) moveTo(cell.x(), cell.y());
  script.right = false;
  for (QPoint cell : path) {
    EXPECT_EQ(tilePixels(0, cell.y() * 16 + cell.x()), std::vector<Color16>(64, kBlue));
  }
  EXPECT_NE(tilePixels(0, 1 * 16 + 1), std::vector<Color16>(64, kBlue));
  // The frame sits on the last cell, over the freshly drawn sheet.
  EXPECT_TRUE(frameAt(3, 3));
  EXPECT_EQ(shown(2 * 16 + 4, 16 + 4), kBlue);
}

}  // namespace
}  // namespace quillet::test
