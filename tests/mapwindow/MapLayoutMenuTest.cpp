// Option > "Map size and layout...": the map's file read again in a shape through the window,
// drawn as the shape says, edited and saved back byte for byte, one undo step.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>

#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "platform/Messages.h"
#include "support/EditorFixture.h"

namespace quillet::test {
namespace {

// NES 1-bitplane: tile 0 all index 0, tile 1 all index 1.
std::vector<std::uint8_t> twoTiles() {
  std::vector<std::uint8_t> bytes(16, 0);
  for (int i = 8; i < 16; ++i) bytes[i] = 0xFF;
  return bytes;
}

// The file position of cell (c, r) of a map in 32 x 32 screens, worked out here on its own:
// screens in reading order, each row-major.
std::size_t screenIndex(int cols, int c, int r) {
  const int screensAcross = cols / 32;
  const int screen = (r / 32) * screensAcross + c / 32;
  return static_cast<std::size_t>(screen) * 1024 + (r % 32) * 32 + c % 32;
}

class MapLayoutMenu : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    openTileFile(0, makeFile("tiles.dat", twoTiles()));
  }
  void chooseLayout(const MapLayout& layout) {
    script.setMapLayout(layout);
    mapWindow().mapLayoutAction->trigger();
  }
  void click(Qt::MouseButton button, int vx, int vy) {
    QTest::mouseClick(mapWindow().mapView, button, {}, QPoint(vx * 8 + 3, vy * 8 + 5));
  }
  // The colour the view shows in the middle of view cell (vx, vy).
  Color16 viewColour(int vx, int vy) {
    return pixelAt(mapWindow().mapView->grab().toImage(), vx * 8 + 4, vy * 8 + 4);
  }
  std::vector<std::uint8_t> saved(const std::string& name) {
    mapWindow().saveTilemapAction->trigger();
    return readAll(dir.file(name));
  }
};

TEST_F(MapLayoutMenu, ScreensOrderDrawsEachScreenInPlaceEditsAndSavesEveryByteBack) {
  // 64 x 32 in two screens: the left one tile 0, the right one tile 1 with palette bits, and a
  // 5-byte tail past the map.
  std::vector<std::uint8_t> file(64 * 32 * 2 + 5, 0);
  for (int r = 0; r < 32; ++r) {
    for (int c = 32; c < 64; ++c) {
      const std::size_t k = screenIndex(64, c, r);
      file[2 * k] = 1;
      file[2 * k + 1] = 0x04;  // palette 1
    }
  }
  for (int i = 0; i < 5; ++i) file[file.size() - 5 + i] = static_cast<std::uint8_t>(0xA0 + i);
  openTilemap(makeFile("wide.map", file));
  ASSERT_EQ(state().mainMap.cols, 32);

  // The dialog starts at the map's shape now.
  chooseLayout({64, 32, 2, MapOrder::Screens, 0});
  ASSERT_EQ(script.layoutRequests.size(), 1u);
  EXPECT_EQ(script.layoutRequests[0], (MapLayout{32, 30, 2, MapOrder::Rows, 0}));
  EXPECT_TRUE(script.notices.empty()) << script.notices.front().toStdString();
  EXPECT_EQ(state().mainMap.cols, 64);
  EXPECT_EQ(state().mainMap.rows, 32);
  EXPECT_EQ(state().mainMap.cell(31, 5), 0);
  EXPECT_EQ(state().mainMap.cell(32, 5), 0x0401);
  EXPECT_EQ(state().mainMap.modified, 0);

  // Scrolled as far as the view goes (its 40 columns end at the map's last): view column 8 is
  // map column 32, the right screen's first.
  app->document->scrollMap(CellPos{64, 32});
  ASSERT_EQ(state().mapScroll.col, 24);
  ASSERT_EQ(state().mapScroll.row, 2);
  EXPECT_EQ(viewColour(7, 0), defaultPalette[0]);
  EXPECT_EQ(viewColour(8, 0), defaultPalette[1 * tileFormat(NesOneBitplane).paletteStep + 1]);

  // A place at map cell (40, 10) lands at its screen position in the file.
  state().curTile = 0;
  state().curAttr = 0;
  click(Qt::RightButton, 16, 8);
  EXPECT_EQ(state().mainMap.cell(40, 10), 0);
  std::vector<std::uint8_t> expected = file;
  const std::size_t k = screenIndex(64, 40, 10);
  expected[2 * k] = 0;
  expected[2 * k + 1] = 0;
  EXPECT_EQ(saved("wide.map"), expected);

  // The place and the layout are one step each: back to the plain 32 x 30 reading.
  app->document->history().undo();
  app->document->history().undo();
  EXPECT_FALSE((state().mapShape != nullptr));
  EXPECT_EQ(state().mainMap.cols, 32);
  EXPECT_EQ(state().mainMap.rows, 30);
  app->document->history().redo();
  EXPECT_EQ(state().mainMap.cols, 64);
  EXPECT_EQ(state().mainMap.cell(32, 5), 0x0401);
}

TEST_F(MapLayoutMenu, ModeSevenBytesWithATileBaseDrawPickPlaceAndSaveAsBytes) {
  std::vector<std::uint8_t> file(128 * 128, 4);  // tile base 4: bank tile 0
  file[0] = 5;                                   // bank tile 1
  file[1] = 3;                                   // below the base: background
  file[2] = 200;                                 // past the bank's two tiles: background
  openTilemap(makeFile("mode7.map", file));
  chooseLayout({128, 128, 1, MapOrder::Rows, 4});
  ASSERT_TRUE(script.notices.empty()) << script.notices.front().toStdString();
  EXPECT_EQ(state().mainMap.cols, 128);
  EXPECT_EQ(state().mainMap.rows, 128);
  EXPECT_EQ(viewColour(0, 0), defaultPalette[1]);
  EXPECT_EQ(viewColour(1, 0), kMapBackground);
  EXPECT_EQ(viewColour(2, 0), kMapBackground);
  EXPECT_EQ(viewColour(3, 0), defaultPalette[0]);

  // The pick names the bank's tile; a place writes it counted from the base, no attributes.
  click(Qt::LeftButton, 0, 0);
  EXPECT_EQ(state().curTile, 1);
  state().curAttr = 0x2C00;
  click(Qt::RightButton, 3, 0);
  EXPECT_EQ(state().mainMap.cell(3, 0), 5);
  EXPECT_EQ(viewColour(3, 0), defaultPalette[1]);

  // The last row of the map is reached by scrolling, and the file is bytes again.
  app->document->scrollMap(CellPos{128, 128});
  EXPECT_EQ(state().mapScroll.col, 128 - kMapMaxCols);
  EXPECT_EQ(state().mapScroll.row, 128 - kMapMaxRows);
  click(Qt::RightButton, kMapMaxCols - 1, kMapMaxRows - 1);
  std::vector<std::uint8_t> expected = file;
  expected[3] = 5;
  expected[128 * 128 - 1] = 5;
  EXPECT_EQ(saved("mode7.map"), expected);
}

TEST_F(MapLayoutMenu, AShortFileShowsTheMissingCellsAsBackgroundAndSavesOnlyItsOwnBytes) {
  std::vector<std::uint8_t> file(101, 0);  // 50 entries and a half
  file[2 * 49] = 1;
  file[100] = 0x77;
  openTilemap(makeFile("short.map", file));
  chooseLayout({32, 32, 2, MapOrder::Rows, 0});
  ASSERT_TRUE(script.notices.empty());
  EXPECT_EQ(viewColour(17, 1), defaultPalette[1]);  // entry 49
  EXPECT_EQ(viewColour(20, 1), kMapBackground);     // entry 52: not in the file
  EXPECT_EQ(viewColour(5, 20), kMapBackground);
  EXPECT_EQ(saved("short.map"), file);
}

TEST_F(MapLayoutMenu, UndoingAPlaceIntoACellTheFileDidNotHoldLeavesTheFileAsItWas) {
  const struct {
    const char* name;
    std::size_t fileBytes;  // a file of 1s, shorter than the 32 x 32 layout
    MapLayout layout;
    int past;  // the place lands this many cells past the first cell the file lacks
    std::vector<std::uint8_t> added;  // the bytes the place adds to the file's held entries
  } cases[] = {
      {"whole entries", 100, {32, 32, 2, MapOrder::Rows, 0}, 0, {1, 0}},
      // The file ends in the low byte of entry 50, which the placed entry has already: the place
      // still makes the cell the file's, and is a step.
      {"a half entry", 101, {32, 32, 2, MapOrder::Rows, 0}, 0, {1, 0}},
      {"bytes", 40, {32, 32, 1, MapOrder::Rows, 0}, 0, {1}},
      // The cells before it in the file become the file's too, shown and saved as 0.
      {"cells between", 100, {32, 32, 2, MapOrder::Rows, 0}, 2, {0, 0, 0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("short") + std::to_string(c.fileBytes) + ".map";
    std::vector<std::uint8_t> file(c.fileBytes, 1);
    openTilemap(makeFile(name, file));
    script.notices.clear();
    chooseLayout(c.layout);
    ASSERT_TRUE(script.notices.empty()) << script.notices.front().toStdString();
    const int width = c.layout.entryBytes;
    const int first = static_cast<int>(c.fileBytes) / width;  // the first cell the file lacks
    const int vx = (first + c.past) % 32, vy = (first + c.past) / 32;
    const int fx = first % 32, fy = first / 32;
    ASSERT_EQ(viewColour(vx, vy), kMapBackground);

    state().curTile = 1;
    state().curAttr = 0;
    click(Qt::RightButton, vx, vy);
    ASSERT_EQ(viewColour(vx, vy), defaultPalette[1]);
    EXPECT_NE(viewColour(fx, fy), kMapBackground);
    app->document->history().undo();
    EXPECT_EQ(viewColour(vx, vy), kMapBackground);
    EXPECT_EQ(viewColour(fx, fy), kMapBackground);
    EXPECT_EQ(saved(name), file);

    app->document->history().redo();
    EXPECT_EQ(viewColour(vx, vy), defaultPalette[1]);
    EXPECT_NE(viewColour(fx, fy), kMapBackground);
    std::vector<std::uint8_t> expected(file.begin(), file.begin() + first * width);
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(saved(name), expected);
  }
}

TEST_F(MapLayoutMenu, ReplacingATileLeavesTheCellsTheFileDoesNotHold) {
  // 50 entries of tile 0 read as 32 x 32: the other 974 cells show the background, and their
  // entries, 0 as well, are no tile 0 of the file.
  const std::vector<std::uint8_t> file(100, 0);
  openTilemap(makeFile("short.map", file));
  chooseLayout({32, 32, 2, MapOrder::Rows, 0});
  script.typeTexts({"0", "1"});
  mapWindow().replaceTileAction->trigger();
  EXPECT_EQ(viewColour(49 % 32, 49 / 32), defaultPalette[1]);
  EXPECT_EQ(viewColour(50 % 32, 50 / 32), kMapBackground);
  std::vector<std::uint8_t> replaced(100, 0);
  for (std::size_t i = 0; i < replaced.size(); i += 2) replaced[i] = 1;
  EXPECT_EQ(saved("short.map"), replaced);
  app->document->history().undo();
  EXPECT_EQ(saved("short.map"), file);
}

TEST_F(MapLayoutMenu, TheSizeKeysReadRowOrderAtTheNewWidthUpTo40x30AndLeaveScreensAsTheyAre) {
  std::vector<std::uint8_t> file(64 * 64 * 2);
  for (std::size_t i = 0; i < file.size(); i += 2) file[i] = static_cast<std::uint8_t>(i / 2);
  openTilemap(makeFile("big.map", file));
  chooseLayout({64, 64, 2, MapOrder::Rows, 0});
  mapWindow().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mapWindow()));
  // Larger than the view: the keys make it smaller, never larger.
  QTest::keyClick(&mapWindow(), Qt::Key_Right);
  QTest::keyClick(&mapWindow(), Qt::Key_Down);
  EXPECT_EQ(state().mainMap.cols, 64);
  EXPECT_EQ(state().mainMap.rows, 64);
  QTest::keyClick(&mapWindow(), Qt::Key_Left);
  EXPECT_EQ(state().mainMap.cols, 63);
  EXPECT_EQ(state().mainMap.cell(0, 1), 63);  // the same bytes, 63 to a row
  QTest::keyClick(&mapWindow(), Qt::Key_Right);
  EXPECT_EQ(state().mainMap.cols, 63);
  EXPECT_EQ(mapWindow().mapSizePanel->text(), "Map Width:  63, Map Height:  64");
  EXPECT_EQ(saved("big.map"), file);

  // A smaller one they grow up to 40 x 30.
  chooseLayout({39, 29, 2, MapOrder::Rows, 0});
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(&mapWindow(), Qt::Key_Right);
    QTest::keyClick(&mapWindow(), Qt::Key_Down);
  }
  EXPECT_EQ(state().mainMap.cols, 40);
  EXPECT_EQ(state().mainMap.rows, 30);
  EXPECT_EQ(state().mainMap.cell(0, 1), 40);

  chooseLayout({64, 64, 2, MapOrder::Screens, 0});
  QTest::keyClick(&mapWindow(), Qt::Key_Right);
  QTest::keyClick(&mapWindow(), Qt::Key_Down);
  EXPECT_EQ(state().mainMap.cols, 64);
  EXPECT_EQ(state().mainMap.rows, 64);
}

TEST_F(MapLayoutMenu, LayoutsTheMapCannotTakeAreRefusedWithTheirMessageAndNothingChanges) {
  openTilemap(makeFile("level.map", std::vector<std::uint8_t>(1920, 1)));
  // Layouts the dialog does not offer, as the seam may still hand them over: each message
  // names the layout.
  const struct {
    MapLayout layout;
    const char* named;
    Message message;
  } cases[] = {
      {{200, 10, 2, MapOrder::Rows, 0}, "200x10 2 rows 0", Message::MapLayoutSizeOutOfRange},
      {{128, 129, 2, MapOrder::Rows, 0}, "128x129 2 rows 0", Message::MapLayoutSizeOutOfRange},
      {{0, 30, 2, MapOrder::Rows, 0}, "0x30 2 rows 0", Message::MapLayoutSizeOutOfRange},
      {{32, 30, 3, MapOrder::Rows, 0}, "32x30 3 rows 0", Message::MapLayoutBadEntryBytes},
      {{40, 32, 2, MapOrder::Screens, 0}, "40x32 2 screens 0", Message::MapLayoutScreensNotWhole},
      {{32, 30, 1, MapOrder::Rows, 256}, "32x30 1 rows 256", Message::MapLayoutTileBaseOutOfRange},
      {{32, 30, 2, MapOrder::Rows, 1024},
       "32x30 2 rows 1024",
       Message::MapLayoutTileBaseOutOfRange},
  };
  for (const auto& c : cases) {
    script.notices.clear();
    chooseLayout(c.layout);
    ASSERT_EQ(script.notices.size(), 1u) << c.named;
    EXPECT_EQ(script.notices[0], messageText(c.message, c.named)) << c.named;
    EXPECT_FALSE((state().mapShape != nullptr)) << c.named;
    EXPECT_EQ(state().mainMap.cols, 32) << c.named;
    EXPECT_EQ(state().mainMap.rows, 30) << c.named;
  }
  EXPECT_FALSE(mapWindow().undoAction->isEnabled());
  // A cancelled dialog changes nothing either.
  script.cancelMapLayout();
  mapWindow().mapLayoutAction->trigger();
  EXPECT_FALSE((state().mapShape != nullptr));
}

TEST_F(MapLayoutMenu, TheOfferToSaveUnsavedEditsWritesTheMapInItsShape) {
  std::vector<std::uint8_t> file(128 * 128, 0);
  openTilemap(makeFile("mode7.map", file));
  chooseLayout({128, 128, 1, MapOrder::Rows, 0});
  state().curTile = 1;
  click(Qt::RightButton, 2, 1);
  ASSERT_EQ(state().mainMap.modified, 1);
  // Another open asks first; Yes saves the 1-byte map, not a plain map of 2-byte entries.
  script.answer(Answer::Yes);
  openTilemap(makeFile("next.map", std::vector<std::uint8_t>(1920, 0)));
  ASSERT_EQ(script.questions.size(), 1u);
  file[128 + 2] = 1;
  EXPECT_EQ(readAll(dir.file("mode7.map")), file);
  EXPECT_FALSE((state().mapShape != nullptr));
}

TEST_F(MapLayoutMenu, APlainOpenAfterALayoutReadsTheNewFileAsThirtyTwoByThirty) {
  openTilemap(makeFile("a.map", std::vector<std::uint8_t>(16384, 2)));
  chooseLayout({128, 128, 1, MapOrder::Rows, 0});
  ASSERT_TRUE((state().mapShape != nullptr));
  std::vector<std::uint8_t> other(1920, 0);
  openTilemap(makeFile("b.map", other));
  EXPECT_FALSE((state().mapShape != nullptr));
  EXPECT_EQ(state().mainMap.cols, 32);
  EXPECT_EQ(state().mainMap.rows, 30);
  EXPECT_EQ(viewColour(0, 0), defaultPalette[0]);
  EXPECT_EQ(saved("b.map"), other);
}

// Option > "Map size from file": the shape the file's length suggests, read from the file's
// bytes by this test's own rules, in one undo step; an open of such a file says so on the
// status line and still opens 32 x 30.
TEST_F(MapLayoutMenu, MapSizeFromFileTakesTheShapeOfTheFilesLength) {
  mapWindow().pointerReadoutAction->trigger();  // the readout of the status line on
  const struct {
    std::size_t bytes;
    int cols, rows, entryBytes;
    bool screens;
  } cases[] = {
      {1792, 32, 28, 2, false}, {2048, 32, 32, 2, false},    {4096, 64, 32, 2, true},
      {8192, 64, 64, 2, true},  {16384, 128, 128, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::vector<std::uint8_t> file(c.bytes);
    for (std::size_t i = 0; i < file.size(); ++i)
      file[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    for (std::size_t i = 1; i < file.size(); i += 2) file[i] &= c.entryBytes == 2 ? 0x03 : 0xFF;
    openTilemap(makeFile("level" + std::to_string(c.bytes) + ".map", file));
    ASSERT_EQ(state().mainMap.cols, 32);
    ASSERT_EQ(state().mainMap.rows, 30);
    EXPECT_EQ(mapWindow().pointerPanel->text().trimmed(),
              QString("The file holds %1 x %2 entries: Option > Map size from file")
                  .arg(c.cols)
                  .arg(c.rows));

    const int steps = app->document->history().stack().count();
    mapWindow().mapSizeFromFileAction->trigger();
    EXPECT_TRUE(script.notices.empty()) << script.notices.front().toStdString();
    ASSERT_EQ(state().mainMap.cols, c.cols);
    ASSERT_EQ(state().mainMap.rows, c.rows);
    EXPECT_EQ(app->document->history().stack().count(), steps + 1);
    EXPECT_EQ(mapWindow().pointerPanel->text().trimmed(), "") << "the hint has done its work";
    for (const auto& [col, row] : {std::pair{0, 0},
                                   {c.cols - 1, 0},
                                   {31, 27},
                                   {c.cols - 1, c.rows - 1},
                                   {c.cols / 2, c.rows / 2}}) {
      const std::size_t k =
          c.screens ? screenIndex(c.cols, col, row) : static_cast<std::size_t>(row) * c.cols + col;
      const MapEntry expected =
          c.entryBytes == 1 ? file[k] : static_cast<MapEntry>(file[2 * k] | file[2 * k + 1] << 8);
      EXPECT_EQ(state().mainMap.cell(col, row), expected) << col << "," << row;
    }
    app->document->history().undo();
    EXPECT_EQ(state().mainMap.cols, 32);
    EXPECT_EQ(state().mainMap.rows, 30);
  }

  // A 32 x 30 file says nothing; a length of no usual map is told, the map kept.
  mapWindow().showPointerText({});
  openTilemap(makeFile("plain.map", std::vector<std::uint8_t>(1920, 1)));
  EXPECT_EQ(mapWindow().pointerPanel->text().trimmed(), "");
  openTilemap(makeFile("wide.map", std::vector<std::uint8_t>(2400, 1)));
  EXPECT_EQ(mapWindow().pointerPanel->text().trimmed(), "");
  mapWindow().mapSizeFromFileAction->trigger();
  ASSERT_EQ(script.notices.size(), 1u);
  EXPECT_EQ(script.notices[0],
            "The map's file is 2400 bytes long, the length of no usual map: Option > \"Map size "
            "and layout...\" reads it in the shape you give.");
  EXPECT_EQ(state().mainMap.cols, 32);
  EXPECT_EQ(state().mainMap.rows, 30);

  // A nametable has no tilemap file whose length could give a shape: it is told so, and kept.
  script.notices.clear();
  script.chooseFile(makeFile("screen.nam", std::vector<std::uint8_t>(1024, 1)));
  script.choose({0});
  mapWindow().openNametableAction->trigger();
  ASSERT_TRUE(state().nametableMap());
  mapWindow().mapSizeFromFileAction->trigger();
  ASSERT_EQ(script.notices.size(), 1u);
  EXPECT_EQ(script.notices[0],
            "A nametable keeps the shape of its nametables: Option > Map size from file reads "
            "tilemap files.");
  EXPECT_TRUE(state().nametableMap());
  EXPECT_EQ(state().mainMap.cols, 32);
  EXPECT_EQ(state().mainMap.rows, 30);
}

}  // namespace
}  // namespace quillet::test
