// Edit > "Replace tile in map..." and "Remove duplicate tiles" driven through the menu: the map
// keeps its picture, each is one undo step, and the status line tells what was done.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <algorithm>

#include "core/EditorState.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "platform/HeldInput.h"
#include "support/EditorFixture.h"
#include "support/TestBytes.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

class TileUsageMenu : public EditorFixture {
 protected:
  QImage mapPicture() {
    mapWindow().repaintAll();
    return mapWindow().mapView->grab().toImage();
  }
  std::vector<std::uint8_t> mapFile(const std::vector<MapEntry>& entries) {
    std::vector<std::uint8_t> bytes(1920);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      bytes[2 * i] = static_cast<std::uint8_t>(entries[i]);
      bytes[2 * i + 1] = static_cast<std::uint8_t>(entries[i] >> 8);
    }
    return bytes;
  }
};

TEST_F(TileUsageMenu, ReplaceKeepsEachCellsFlipsAndPaletteAndIsOneStep) {
  mapWindow().pointerReadoutAction->trigger();  // the readout of the status line on
  openTileFile(0, makeFile("tiles.dat", patternedBank(32)));
  openTilemap(makeFile("level.map", mapFile({0x0007, 0x4007, 0x9C07, 0x0008})));
  script.typeTexts({"7", "$1F"});
  mapWindow().replaceTileAction->trigger();
  ASSERT_EQ(script.textsRequests.size(), 1u);  // both numbers in one dialog
  TileMap& map = state().mainMap;
  EXPECT_EQ(map.cell(0, 0), 0x001F);
  EXPECT_EQ(map.cell(1, 0), 0x401F);
  EXPECT_EQ(map.cell(2, 0), 0x9C1F);
  EXPECT_EQ(map.cell(3, 0), 0x0008);
  EXPECT_EQ(mapWindow().pointerPanel->text().trimmed(), "3 cells of tile 7 now use tile 31");
  EXPECT_EQ(mapWindow().undoAction->text(), "&Undo Replace Tile");
  mapWindow().undoAction->trigger();
  EXPECT_EQ(map.cell(2, 0), 0x9C07);
  EXPECT_EQ(map.modified, 0);

  // A number past 1023 is refused with its message and changes nothing.
  script.typeTexts({"1024", "3"});
  mapWindow().replaceTileAction->trigger();
  ASSERT_EQ(script.notices.size(), 1u);
  EXPECT_TRUE(script.notices[0].startsWith("'1024' is no tile number"));
  EXPECT_EQ(map.cell(0, 0), 0x0007);
}

TEST_F(TileUsageMenu, ReplaceAsksBothNumbersStartingOnTheFramedAndTheCurrentTile) {
  openTileFile(0, makeFile("tiles.dat", patternedBank(64)));
  TileViewerWindow& viewer = *app->tileViewer;
  const auto dialogFields = [&] {
    script.cancelTexts();
    mapWindow().replaceTileAction->trigger();
    EXPECT_EQ(script.textsRequests.back().caption, "Replace tile in map");
    return script.textsRequests.back().fields;
  };
  // Nothing framed: the current tile in both.
  std::vector<TextField> fields = dialogFields();
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].label, "Tile to replace (tile A):");
  EXPECT_EQ(fields[0].initial, "0");
  EXPECT_EQ(fields[1].label, "Tile to put in its place (tile B):");
  EXPECT_EQ(fields[1].initial, "0");

  // Tile 5 picked, then the pointer over tile 25 (cell 9 of the second row).
  viewer.mousePressedAt(Qt::LeftButton, 5 * 16 + 3, 3);
  viewer.mouseMovedTo(9 * 16 + 3, 16 + 3, HeldInput{});
  fields = dialogFields();
  EXPECT_EQ(fields[0].initial, "25");
  EXPECT_EQ(fields[1].initial, "5");
  // Cancelled, nothing was asked or changed.
  EXPECT_TRUE(script.notices.empty());
  EXPECT_EQ(app->document->history().stack().count(), 1);  // the pick alone
}

TEST_F(TileUsageMenu, ReplaceTakesDecimalAndHexNumbersAndRefusesOthers) {
  openTileFile(0, makeFile("tiles.dat", patternedBank(32)));
  openTilemap(makeFile("level.map", mapFile({0x0007})));
  struct Case {
    const char* typed;
    int tile;  // -1: refused with its notice
  };
  const Case cases[] = {{"31", 31},   {"$1F", 31},  {"0x1f", 31}, {" 12 ", 12}, {"1023", 1023},
                        {"1024", -1}, {"$400", -1}, {"-1", -1},   {"tile", -1}, {"", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    script.notices.clear();
    script.typeTexts({"7", c.typed});
    mapWindow().replaceTileAction->trigger();
    if (c.tile < 0) {
      ASSERT_EQ(script.notices.size(), 1u);
      EXPECT_EQ(script.notices[0],
                QStringLiteral("'%1' is no tile number. Type a number from 0 to 1023, in decimal "
                               "or in hexadecimal with $ or 0x.")
                    .arg(c.typed));
      EXPECT_EQ(state().mainMap.cell(0, 0), 0x0007);
      continue;
    }
    EXPECT_TRUE(script.notices.empty());
    EXPECT_EQ(state().mainMap.cell(0, 0), c.tile);
    mapWindow().undoAction->trigger();
  }
}

TEST_F(TileUsageMenu, DuplicatesUnderFlipsFoldAndTheMapKeepsItsPicture) {
  mapWindow().pointerReadoutAction->trigger();  // the readout of the status line on
  // SNES 2-bitplane, 16 bytes a tile: tile 1 is tile 0, tile 2 tile 0 mirrored left-right
  // (each byte's bits reversed), tile 3 its own.
  std::vector<std::uint8_t> bytes(64);
  for (int i = 0; i < 16; ++i) {
    const auto v = static_cast<std::uint8_t>(i * 37 + 5);
    std::uint8_t r = 0;
    for (int bit = 0; bit < 8; ++bit) r |= static_cast<std::uint8_t>(((v >> bit) & 1) << (7 - bit));
    bytes[i] = v;
    bytes[16 + i] = v;
    bytes[32 + i] = r;
    bytes[48 + i] = static_cast<std::uint8_t>(i * 11 + 1);
  }
  openTileFile(0, makeFile("tiles.dat", bytes));
  app->document->setTileFormat(SnesTwoBitplane);
  openTilemap(makeFile("level.map", mapFile({0x0000, 0x0001, 0x0002, 0xC002, 0x0403, 0x4001})));
  const QImage before = mapPicture();

  mapWindow().removeDuplicatesAction->trigger();
  EXPECT_EQ(mapWindow().pointerPanel->text().trimmed(), "2 duplicate tiles removed");
  TileMap& map = state().mainMap;
  EXPECT_EQ(map.cell(1, 0), 0x0000);
  EXPECT_EQ(map.cell(2, 0), 0x4000);
  EXPECT_EQ(map.cell(3, 0), 0x8000);
  EXPECT_EQ(map.cell(4, 0), 0x0401);  // tile 3 moved to 1
  EXPECT_EQ(map.cell(5, 0), 0x4000);
  EXPECT_TRUE(mapPicture() == before);
  const std::vector<std::uint8_t>& data = state().banks[0].tileData;
  EXPECT_TRUE(std::equal(bytes.begin() + 48, bytes.end(), data.begin() + 16));
  EXPECT_TRUE(
      std::all_of(data.begin() + 32, data.begin() + 64, [](std::uint8_t v) { return v == 0; }));
  EXPECT_EQ(app->document->history().stack().count(), 1);

  mapWindow().undoAction->trigger();
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), state().banks[0].tileData.begin()));
  EXPECT_EQ(map.cell(4, 0), 0x0403);
  EXPECT_EQ(state().banks[0].modified, 0);
  EXPECT_EQ(map.modified, 0);
  EXPECT_TRUE(mapPicture() == before);
}

}  // namespace
}  // namespace quillet::test
