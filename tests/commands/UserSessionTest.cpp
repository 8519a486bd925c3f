// A whole job through the menus: tiles in, a format chosen, a map opened, edited and saved.
#include <QApplication>
#include <QTest>

#include "commands/CommandTest.h"

namespace quillet::test {
namespace {

class UserSessionTest : public CommandTest {};

TEST_F(UserSessionTest, OpenChooseFormatEditAndSave) {
  // SNES 4-bitplane: tile 1 has plane 0 set everywhere (colour 1), other tiles colour 0.
  std::vector<std::uint8_t> tiles(4096, 0);
  for (int r = 0; r < 8; ++r) tiles[32 + 2 * r] = 0xFF;
  const QString tilePath = makeFile("gfx 4bpp.dat", tiles);
  openTileFile(0, tilePath);
  formatItem(SnesFourBitplane)->trigger();
  EXPECT_EQ(state().banks[0].rows, 8);

  const QString mapPath = makeFile("stage.map", std::vector<std::uint8_t>(1920, 0));
  openTilemap(mapPath);
  EXPECT_EQ(mapWindow().windowTitle(), "Quillet - stage.map");
  EXPECT_EQ(pixelAt(mapView(), 3 * 8, 2 * 8), defaultPalette[0]);

  // Place tile 1 with X flip and palette 1 at cell (3, 2).
  state().curTile = 1;
  state().curAttr = kXFlipBit | 0x0400;
  mapWindow().mousePressedAt(Qt::RightButton, 3 * 8 + 2, 2 * 8 + 5);
  EXPECT_EQ(state().mainMap.modified, 1);
  EXPECT_EQ(pixelAt(mapView(), 3 * 8, 2 * 8), defaultPalette[1 + 16]);

  app->tilemaps->save();
  EXPECT_EQ(script.notices.back(), "Tilemap File Saved");
  EXPECT_EQ(state().mainMap.modified, 0);
  std::vector<std::uint8_t> expected(1920, 0);
  expected[2 * (2 * 32 + 3)] = 0x01;
  expected[2 * (2 * 32 + 3) + 1] = 0x44;
  EXPECT_EQ(readAll(mapPath.toStdString()), expected);

  // Saving the tile data writes the bytes that were read.
  script.answer(Answer::Yes);
  app->tileFiles->save();
  EXPECT_EQ(readAll(tilePath.toStdString()), tiles);
  EXPECT_EQ(script.unscripted, 0);
}

TEST_F(UserSessionTest, TabSwapsTheTileFilesWhileTheMainWindowIsActive) {
  openTileFile(1, makeFilled("b.dat", 128, 0xFF));
  openTileFile(0, makeFilled("a.dat", 128, 0x00));
  mapWindow().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mapWindow()));
  // The key goes where the user's key would: to the widget with the focus.
  const auto pressTab = [this] {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &mapWindow(), Qt::Key_Tab);
  };
  pressTab();
  EXPECT_EQ(state().curBank, 1);
  EXPECT_EQ(app->tileViewer->windowTitle(), "Tile Viewer [File #2] - b.dat");
  pressTab();
  EXPECT_EQ(state().curBank, 0);
}

}  // namespace
}  // namespace quillet::test
