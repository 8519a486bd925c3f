// File > "E&xport map as PNG..." and "Export tile &sheet as PNG...": the pictures read back
// with QImage, the dialog's settings and the messages.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include <sys/stat.h>

#include "commands/CommandTest.h"
#include "engine/TileCodec.h"
#include "formats/ImageExport.h"

namespace quillet::test {
namespace {

// Exports the map and the tile sheet from a fresh editor, through the menu actions or
// app->exports, and reads the written PNG back with QImage. Each test sets up its files and format
// first, then scripts the answer to the save dialog, and only then starts the export, which uses
// that answer. Pictures are checked against hand-placed pixels, the map view on screen or the
// decoded tile bytes. Refusals and failed writes are checked through the notices the script
// collects, and the last two tests look at what becomes of a file already at the chosen path.
QRgb expanded(Color16 c) {
  const Rgb888 e = expandRgb565(c);
  return qRgb(e.r, e.g, e.b);
}

class ExportCommands : public CommandTest {
 protected:
  QString pngPath(const char* name) { return QString::fromStdString(dir.file(name)); }
};

TEST_F(ExportCommands, MapPngIsTheMapAreaAsTheViewDrawsIt) {
  // Two NES 2-bitplane tiles: tile 0 all index 0; tile 1 with index 3 in its top-left pixel
  // and index 1 elsewhere in its top row.
  std::vector<std::uint8_t> tiles(32, 0);
  // A tile takes 16 bytes here, so tile 1 starts at byte 16 and its second plane at 24. Pixel 0
  // has its bit in both planes, 1 + 2 = 3; the rest of the row has it in plane 0 only, which is
  // index 1.
  tiles[16] = 0xFF;  // plane 0, row 0
  tiles[24] = 0x80;  // plane 1, row 0, pixel 0
  openTileFile(0, makeFile("tiles.dat", tiles));
  formatItem(NesTwoBitplane)->trigger();
  // A map of tile 0 with tile 1 plain at (0, 0), X-flipped at (1, 0) and in palette 2 at (0, 1).
  std::vector<std::uint8_t> map(1920, 0);
  // Entries are two bytes, low byte first: bytes 2 and 3 make 0x4001, tile 1 with the X flip, and
  // bytes 58 and 59 make 0x0801, whose bits from 10 up give palette 2.
  map[0] = 1;
  map[2] = 1;
  map[3] = 0x40;
  map[58] = 1;  // entry 29: cell (0, 1) once the map is 29 wide
  map[59] = 0x08;
  openTilemap(makeFile("level.map", map));
  // Each press takes one column off the 32 the map opens with. A width that is not the file's own
  // shows that the export follows the map as currently shaped.
  for (int i = 0; i < 3; ++i) {  // 29 columns
    mapWindow().keyPressed(Qt::Key_Left);
  }
  ASSERT_EQ(state().mainMap.cols, 29);

  const QString out = pngPath("map.png");
  script.chooseFile(out);
  mapWindow().exportMapPngAction->trigger();
  EXPECT_TRUE(script.notices.empty());
  EXPECT_EQ(lastDialog().kind, DialogKind::Save);
  EXPECT_EQ(lastDialog().title, "Export map as PNG...");
  EXPECT_EQ(lastDialog().filter, "PNG images ( *.png ) | *.png");
  EXPECT_EQ(lastDialog().defaultExt, ".png");
  EXPECT_EQ(lastDialog().initialDir, startDir());

  QImage png(out);
  ASSERT_FALSE(png.isNull());
  ASSERT_EQ(png.size(), QSize(29 * 8, 30 * 8));
  const Color16* p = defaultPalette.data();
  EXPECT_EQ(png.pixel(0, 0), expanded(p[3]));
  EXPECT_EQ(png.pixel(1, 0), expanded(p[1]));
  // The flip moves the index 3 pixel from the left edge of cell 1, x = 8, to its right edge, x =
  // 15.
  EXPECT_EQ(png.pixel(15, 0), expanded(p[3]));  // the flipped tile
  EXPECT_EQ(png.pixel(8, 0), expanded(p[1]));
  EXPECT_EQ(png.pixel(0, 8), expanded(p[2 * 4 + 3]));  // palette 2, step 4
  EXPECT_EQ(png.pixel(0, 1), expanded(p[0]));
  // Every pixel is the view's, which shows mapBuffer at 1:1.
  mapWindow().repaintAll();
  // The view may be larger than the map, so the loop runs over the exported area only.
  const QImage view = mapView().convertToFormat(QImage::Format_RGB32);
  const QImage area = png.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < area.height(); ++y) {
    for (int x = 0; x < area.width(); ++x) {
      ASSERT_EQ(area.pixel(x, y), view.pixel(x, y)) << x << ", " << y;
    }
  }
}

// 0xFFFF has all bits set in each channel. Shifting alone would give 248 or 252, so exact white
// shows that the low bits are filled in as well.
TEST_F(ExportCommands, WhiteStaysWhite) {
  state().loadedPalette.fill(0xFFFF);
  // Set directly in the state, with no palette file involved; activePalette points into
  // loadedPalette, which holds the colours.
  state().activePalette = state().loadedPalette.data();
  openTileFile(0, makeFilled("tiles.dat", 8, 0));
  openTilemap(makeFilled("level.map", 1920, 0));
  script.chooseFile(pngPath("white.png"));
  app->exports->exportMapPng();
  const QImage png(pngPath("white.png"));
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.pixel(0, 0), qRgb(255, 255, 255));
  // The last pixel of the 32 x 30 map, to show that the colour holds to the far corner.
  EXPECT_EQ(png.pixel(255, 239), qRgb(255, 255, 255));
}

TEST_F(ExportCommands, SheetPngHoldsTheRawIndicesAndThePaletteInUse) {
  // 40 SNES 4-bitplane tiles: three rows of the sheet, the last one partly empty.
  const std::vector<std::uint8_t> bytes = countingBytes(40 * 32, 3);
  // Loaded into bank 1 instead of 0, so the export has to follow the bank in use.
  openTileFile(1, makeFile("tiles.dat", bytes));
  formatItem(SnesFourBitplane)->trigger();
  const QString out = pngPath("sheet.png");
  script.chooseFile(out);
  mapWindow().exportSheetPngAction->trigger();
  EXPECT_TRUE(script.notices.empty());
  EXPECT_EQ(lastDialog().title, "Export tile sheet as PNG...");
  EXPECT_EQ(lastDialog().filter, "PNG images ( *.png ) | *.png");
  EXPECT_EQ(lastDialog().defaultExt, ".png");

  const QImage png(out);
  ASSERT_EQ(png.format(), QImage::Format_Indexed8);
  // 16 tiles of 8 pixels make the width; 40 tiles fill two rows and half of a third.
  ASSERT_EQ(png.size(), QSize(128, 24));
  ASSERT_EQ(png.colorCount(), 256);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(png.color(i), expanded(state().activePalette[i])) << i;

  std::vector<std::uint8_t> indices(40 * 64);
  // Gives 64 indices a tile, tile after tile, while the sheet runs in pixel rows across 16 tiles;
  // the loop converts between the two.
  decodeTileIndices(bytes.data(), static_cast<std::int32_t>(bytes.size()), SnesFourBitplane,
                    indices.data());
  // 48 places are three full rows; the last eight hold no tile and must be index 0.
  for (int t = 0; t < 48; ++t) {
    for (int k = 0; k < 64; ++k) {
      // Pixel 10 of tile 17 is column 2, row 1 of the second tile in the second row, so it lands
      // at (10, 9).
      const int x = (t % 16) * 8 + k % 8;
      const int y = (t / 16) * 8 + k / 8;
      const int expected = t < 40 ? indices[t * 64 + k] : 0;
      ASSERT_EQ(png.pixelIndex(x, y), expected) << "tile " << t << ", pixel " << k;
      // The indices are those the bank's decoded pixels were drawn with.
      if (t < 40) {
        ASSERT_EQ(state().activePalette[expected], state().banks[1].pixels[t * 64 + k]);
      }
    }
  }
}

TEST_F(ExportCommands, NothingToExportOrNowhereToWriteSaysSo) {
  // With no tile file there is nothing to save, and the notice has to come before any dialog is
  // shown.
  app->exports->exportSheetPng();
  EXPECT_EQ(lastNotice(), "No tile file is loaded in the bank in use.");
  EXPECT_TRUE(script.dialogs.empty());

  openTileFile(0, makeFile("empty.dat", {}));
  app->exports->exportSheetPng();
  EXPECT_EQ(lastNotice(), "The tile file in use holds no tiles.");
  // The one dialog is from opening the file, so the refused export added none.
  EXPECT_TRUE(script.dialogs.size() == 1);  // only the open dialog

  openTileFile(0, makeFilled("tiles.dat", 64, 0x5A));
  // The count so far: cancelling must add nothing to it, and the two failed writes further down
  // exactly two.
  const std::size_t notices = script.notices.size();
  script.cancelDialog();
  app->exports->exportSheetPng();
  script.cancelDialog();
  app->exports->exportMapPng();
  EXPECT_EQ(script.notices.size(), notices);

  // The folder does not exist, so the file cannot be created; both exports must report it.
  const QString nowhere = pngPath("no-such-folder/out.png");
  script.chooseFile(nowhere);
  app->exports->exportSheetPng();
  EXPECT_EQ(lastNotice(), "Could not export the PNG file.");
  script.chooseFile(nowhere);
  app->exports->exportMapPng();
  EXPECT_EQ(lastNotice(), "Could not export the PNG file.");
  EXPECT_EQ(script.notices.size(), notices + 2);
}

TEST_F(ExportCommands, AnExportReplacesAnOldFileWhole) {
  // Far larger than the new picture, so leftover bytes would show in the size. Loading alone would
  // not reveal them, since a PNG reader can stop at the image's end marker.
  const std::string out = dir.write("old.png", std::vector<std::uint8_t>(100000, 0x11));
  script.chooseFile(QString::fromStdString(out));
  app->exports->exportMapPng();
  const QImage png(QString::fromStdString(out));
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.size(), QSize(320, 240));  // 40 x 30 at start
  EXPECT_LT(readAll(out).size(), 100000u);
}

// Writing a new file and renaming it over the old one would leave the link with the old bytes. The
// same inode, a link count still at 2 and the new picture read through the link show that the
// export wrote into the existing file.
TEST_F(ExportCommands, AnExportOntoAHardLinkedFileKeepsTheLink) {
  const std::string out = dir.write("out.png", std::vector<std::uint8_t>(100, 0x11));
  const std::string link = dir.file("link.png");
  std::filesystem::create_hard_link(out, link);
  script.chooseFile(QString::fromStdString(out));
  app->exports->exportMapPng();
  EXPECT_TRUE(script.notices.empty()) << lastNotice().toStdString();

  // The word struct is needed because the function stat has the same name as the type.
  struct stat outStat {};
  struct stat linkStat {};
  ASSERT_EQ(::stat(out.c_str(), &outStat), 0);
  ASSERT_EQ(::stat(link.c_str(), &linkStat), 0);
  EXPECT_EQ(outStat.st_ino, linkStat.st_ino);
  EXPECT_EQ(outStat.st_nlink, 2u);
  const QImage png(QString::fromStdString(link));
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.size(), QSize(320, 240));
}

}  // namespace
}  // namespace quillet::test
