// The Tile Editor's tile and the bank tile it stands for stay together: every change of the bank
// in use over tile curTile (the Edit menu's paste, flips, rotation, clearing and swap, and their
// undo) shows in the Tile Editor when it holds no unwritten pixels; when it holds some they stay,
// and the status line and the grid's tooltip say so.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QUndoStack>
#include <functional>

#include "core/EditorState.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "platform/StatusField.h"
#include "support/EditorFixture.h"
#include "support/HeldMouse.h"
#include "support/PngBytes.h"
#include "support/ScreenGrab.h"
#include "support/TestBytes.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

QPoint cellCentre(int c, int r) {
  return QPoint(16 * c + 8, 16 * r + 8);
}

class TileEditorFollowsBank : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    openTileFile(0, makeFile("tiles.dat", patternedBank(40)));  // NES 1-bitplane
    ASSERT_TRUE(state().bankLoaded(0));
  }
  TileViewerWindow* viewer() { return app->tileViewer.get(); }
  TileEditorWindow& editor() { return *app->tileEditor; }
  QUndoStack& stack() { return app->document->history().stack(); }
  void run(const char* action) {
    auto* a = app->mapWindow->findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
  }
  // Frames cell (c, 0) as a single tile.
  void frame(int c) {
    QMouseEvent move(QEvent::MouseMove, cellCentre(c, 0), viewer()->mapToGlobal(cellCentre(c, 0)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewer(), &move);
    ASSERT_EQ(state().viewerCursor, (CellPos{c, 0}));
  }
  void pick(int c) { QTest::mouseClick(viewer(), Qt::LeftButton, {}, cellCentre(c, 0)); }
  EditTile bankTile(int tile) {
    EditTile t;
    for (int k = 0; k < 64; ++k) {
      t.pixels[k] = state().banks[0].pixels[tile * 64 + k];
      t.indices[k] = state().banks[0].indices[tile * 64 + k];
    }
    return t;
  }
  // The Tile Editor's grid on the screen shows `tile`: 12 x 12 pixels each.
  void expectGridShows(const EditTile& tile, const char* when) {
    const QImage img = screenImage(editor().pixelGrid);
    for (int k = 0; k < 64; ++k) {
      ASSERT_EQ(pixelAt(img, (k % 8) * 12 + 6, (k / 8) * 12 + 6), tile.pixels[k])
          << when << ", pixel " << k;
    }
  }
  QString statusText() { return app->mapWindow->pointerPanel->text().trimmed(); }
};

TEST_F(TileEditorFollowsBank, ATileWithoutUnwrittenPixelsFollowsEachChangeAndItsUndo) {
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"paste",
       [&] {
         frame(9);
         run("copyTilesAction");
         frame(5);
         run("pasteTilesAction");
       }},
      {"flip", [&] { frame(5), run("flipTilesHorizontallyAction"); }},
      {"vertical flip", [&] { frame(5), run("flipTilesVerticallyAction"); }},
      {"rotation", [&] { frame(5), run("rotateTilesAction"); }},
      {"clearing", [&] { frame(5), run("clearTilesAction"); }},
      {"swap with the framed tile", [&] { frame(9), run("swapTilesAction"); }},
  };
  for (const auto& c : cases) {
    pick(5);
    const EditTile before = bankTile(5);
    ASSERT_EQ(state().editTile(), before) << c.what;
    const int steps = stack().count();
    c.change();
    ASSERT_GT(stack().count(), steps) << c.what;
    ASSERT_NE(bankTile(5), before) << c.what << " changed nothing";
    EXPECT_EQ(state().editTile(), bankTile(5)) << c.what;
    expectGridShows(bankTile(5), c.what);
    EXPECT_FALSE(editor().pixelGrid->toolTip().contains("unwritten")) << c.what;

    stack().undo();
    EXPECT_EQ(bankTile(5), before) << c.what;
    EXPECT_EQ(state().editTile(), before) << c.what << ", undone";
    expectGridShows(before, c.what);
  }
}

TEST_F(TileEditorFollowsBank, UnwrittenPixelsStayAndAreNamedUntilWrittenBack) {
  app->mapWindow->pointerReadoutAction->trigger();  // the readout of the status line on
  pick(5);
  // Entry 1 of the picker, painted over a pixel of index 0.
  QTest::mouseClick(editor().colourPicker, Qt::LeftButton, {}, QPoint(6 + 3, 3));
  int k = 0;
  while (k < 64 && state().editIndices[k] != 0) ++k;
  ASSERT_LT(k, 64);
  QTest::mouseClick(editor().pixelGrid, Qt::LeftButton, {},
                    QPoint((k % 8) * 12 + 6, (k / 8) * 12 + 6));
  const EditTile drawn = state().editTile();
  ASSERT_EQ(drawn.indices[k], 1);
  EXPECT_TRUE(editor().pixelGrid->toolTip().startsWith("unwritten pixels of tile 5"));

  frame(5);
  run("flipTilesHorizontallyAction");
  EXPECT_EQ(state().editTile(), drawn);
  EXPECT_EQ(statusText(), "Kept: unwritten pixels of tile 5");
  EXPECT_TRUE(editor().pixelGrid->toolTip().startsWith("unwritten pixels of tile 5"));
  // A change of another tile says nothing of them.
  frame(7);
  run("clearTilesAction");
  EXPECT_FALSE(statusText().contains("unwritten"));
  EXPECT_EQ(state().editTile(), drawn);

  // The write-back puts them into the bank: nothing is unwritten any more.
  QTest::mouseClick(viewer(), Qt::RightButton, {}, cellCentre(5, 0));
  EXPECT_EQ(bankTile(5).indices, drawn.indices);
  EXPECT_FALSE(editor().pixelGrid->toolTip().contains("unwritten"));
  EXPECT_FALSE(statusText().contains("unwritten"));
}

TEST_F(TileEditorFollowsBank, ImportsAndTheirUndoBringTheirTileIn) {
  // One cell, its left half in the second colour.
  QImage cell(8, 8, QImage::Format_RGB32);
  cell.fill(qRgb(0, 0, 0));
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 4; ++x) cell.setPixel(x, y, qRgb(255, 255, 255));
  }
  const QString png = makeFile("cell.png", [&] {
    const QByteArray bytes = pngOf(cell);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  }());
  const auto expectFollowed = [&](const char* what) {
    EXPECT_EQ(state().editTile(), bankTile(0)) << what;
    expectGridShows(bankTile(0), what);
  };

  pick(0);
  const EditTile before = bankTile(0);
  script.setImportOptions({});
  script.chooseFile(png);
  app->mapWindow->importPictureAction->trigger();
  ASSERT_TRUE(script.notices.empty()) << script.notices.front().toStdString();
  ASSERT_NE(bankTile(0), before);
  expectFollowed("picture import");
  stack().undo();
  EXPECT_EQ(state().editTile(), before);

  // The sheet's first cell goes to the first tile the Tile Viewer shows; an indexed PNG gives
  // the colour numbers.
  QImage indexed =
      cell.convertToFormat(QImage::Format_Indexed8, {qRgb(0, 0, 0), qRgb(255, 255, 255)});
  const QByteArray sheetBytes = pngOf(indexed);
  script.chooseFile(
      makeFile("sheet.png", std::vector<std::uint8_t>(sheetBytes.begin(), sheetBytes.end())));
  app->mapWindow->importSheetPngAction->trigger();
  ASSERT_TRUE(script.notices.empty()) << script.notices.front().toStdString();
  ASSERT_NE(bankTile(0), before);
  expectFollowed("sheet import");
  stack().undo();
  EXPECT_EQ(state().editTile(), before);
}

TEST_F(TileEditorFollowsBank, APickFromTheMapFollowsInItsPaletteNumbersColours) {
  // Cell (0, 0) draws tile 5 with palette number 3.
  std::vector<std::uint8_t> map(1920, 0);
  map[0] = 5;
  map[1] = 3 << 2;
  openTilemap(makeFile("level.map", map));
  QTest::mouseClick(app->mapWindow->mapView, Qt::LeftButton, {}, QPoint(3, 3));
  ASSERT_EQ(state().curTile, 5);
  ASSERT_EQ(state().curAttr, 0x0C00);
  frame(5);
  run("flipTilesHorizontallyAction");
  const EditTile flipped = bankTile(5);
  for (int k = 0; k < 64; ++k) {
    ASSERT_EQ(state().editIndices[k], flipped.indices[k]) << k;
    // NES 1-bitplane: palette number p moves a colour 2 p entries on.
    ASSERT_EQ(state().editPixels[k], state().activePalette[3 * 2 + flipped.indices[k]]) << k;
  }
}

}  // namespace
}  // namespace quillet::test
