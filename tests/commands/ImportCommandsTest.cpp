// File > "Import tile sheet from PNG...", "Import picture as tiles and map..." and "Load palette
// from PNG...": driven through the menu with scripted dialogs, checked on the bytes of the bank,
// the pixels of the map view, the messages, and one undo step each.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <random>

#include "commands/CommandTest.h"
#include "engine/PixelOps.h"
#include "platform/Settings.h"
#include "state/BankCoding.h"
#include "state/MapShaping.h"
#include "support/PngBytes.h"
#include "support/TempDir.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

QRgb rgbOf(Color16 c) {
  const Rgb888 e = expandRgb565(c);
  return qRgb(e.r, e.g, e.b);
}

std::vector<std::uint8_t> randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<std::uint8_t> v(n);
  for (auto& b : v) b = static_cast<std::uint8_t>(gen());
  return v;
}

class ImportCommands : public CommandTest {
 protected:
  QString pngFile(const char* name, const QByteArray& bytes) {
    return makeFile(name, toBytes(bytes));
  }
  void importSheet(const QString& path) {
    script.chooseFile(path);
    mapWindow().importSheetPngAction->trigger();
  }
  // The options dialog closes with `options`, then the file dialog with `path`.
  void importPicture(const QString& path, const PictureImportChoices& options = {}) {
    script.setImportOptions(options);
    script.chooseFile(path);
    mapWindow().importPictureAction->trigger();
  }
  void loadPalette(const QString& path) {
    script.chooseFile(path);
    mapWindow().loadPalettePngAction->trigger();
  }
  void undo() { mapWindow().undoAction->trigger(); }
  void redo() { mapWindow().redoAction->trigger(); }
  std::vector<std::uint8_t> bankBytes(int b = 0) {
    const auto& data = state().banks[b].tileData;
    return {data.begin(), data.begin() + state().banks[b].bytes};
  }
};

// --- Tile sheets ---

class SheetRoundTrip : public ImportCommands, public ::testing::WithParamInterface<int> {};

TEST_P(SheetRoundTrip, GivesBackTheExportedBytesExactly) {
  const int format = GetParam();
  // 40 tiles: the export's last row holds 8 blank cells past the bank's end. Random bytes use
  // indices the default palette gives equal colours (0, 16, 248-255), which only the indices
  // themselves bring back.
  const std::size_t n = 40u * tileFormat(format).bytesPerTile;
  const std::vector<std::uint8_t> original = randomBytes(n, 7u + format);
  openTileFile(0, makeFile("art.dat", original));
  formatItem(format)->trigger();
  const QString png = QString::fromStdString(dir.file("sheet.png"));
  script.chooseFile(png);
  mapWindow().exportSheetPngAction->trigger();

  const std::vector<std::uint8_t> other = randomBytes(n, 100u + format);
  openTileFile(0, makeFile("other.dat", other));
  importSheet(png);
  EXPECT_TRUE(script.notices.empty()) << lastNotice().toStdString();
  EXPECT_EQ(lastDialog().kind, DialogKind::Open);
  EXPECT_EQ(lastDialog().title, "Import tile sheet from PNG...");
  EXPECT_EQ(lastDialog().filter, "PNG images ( *.png ) | *.png");
  EXPECT_EQ(bankBytes(), original);
  EXPECT_TRUE(state().banks[0].modified);
  EXPECT_EQ(mapWindow().undoAction->text(), "&Undo Import Tile Sheet");
  // The sheet shows the imported tiles: its two whole rows as the export's pixels drew them.
  const QImage sheet = app->tileViewer->grab().toImage();
  const QImage exported(png);
  for (int y = 0; y < 16; y += 3) {
    for (int x = 0; x < exported.width(); x += 3) {
      ASSERT_EQ(pixelAt(sheet, 2 * x, 2 * y), state().activePalette[exported.pixelIndex(x, y)])
          << x << ", " << y;
    }
  }
  undo();
  EXPECT_EQ(bankBytes(), other);
  redo();
  EXPECT_EQ(bankBytes(), original);
}

INSTANTIATE_TEST_SUITE_P(AllFormats, SheetRoundTrip, ::testing::Range(0, kTileFormatCount));

// A sheet of `cells` cells, 16 to a row, every pixel of cell i holding index (i % 3) + 1.
QByteArray indexedSheet(int cells) {
  QImage image(128, ((cells + 15) / 16) * 8, QImage::Format_Indexed8);
  image.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)});
  image.fill(0);
  for (int i = 0; i < cells; ++i) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) image.setPixel((i % 16) * 8 + x, (i / 16) * 8 + y, i % 3 + 1);
    }
  }
  return pngOf(image);
}

TEST_F(ImportCommands, SheetGoesToTheFirstTileShownAndOnlyItsTilesChange) {
  const std::vector<std::uint8_t> original = randomBytes(48 * 16, 3);  // 48 NES 2-bitplane tiles
  openTileFile(0, makeFile("art.dat", original));
  formatItem(NesTwoBitplane)->trigger();
  app->document->scrollSheet(1);
  importSheet(pngFile("two.png", indexedSheet(32)));
  ASSERT_TRUE(script.notices.empty()) << lastNotice().toStdString();
  const std::vector<std::uint8_t> now = bankBytes();
  EXPECT_TRUE(std::equal(now.begin(), now.begin() + 16 * 16, original.begin()));
  // Tile 16 + i: every pixel index (i % 3) + 1, so plane 0 is 0xFF for 1 and 3, plane 1 for 2, 3.
  for (int i = 0; i < 32; ++i) {
    const int index = i % 3 + 1;
    const std::uint8_t* tile = now.data() + (16 + i) * 16;
    EXPECT_EQ(tile[0], (index & 1) ? 0xFF : 0x00) << i;
    EXPECT_EQ(tile[8], (index & 2) ? 0xFF : 0x00) << i;
  }
}

TEST_F(ImportCommands, SheetRefusals) {
  const std::vector<std::uint8_t> original = randomBytes(48 * 16, 5);  // 48 NES 2-bitplane tiles
  openTileFile(0, makeFile("art.dat", original));
  formatItem(NesTwoBitplane)->trigger();
  app->document->scrollSheet(1);

  struct Case {
    const char* name;
    QByteArray png;
    QString message;
  };
  QImage rgb(8, 8, QImage::Format_RGB32);
  rgb.fill(rgbOf(defaultPalette[0]));
  rgb.setPixel(5, 2, qRgb(1, 200, 3));  // no colour of the VGA palette
  QImage indexed(16, 8, QImage::Format_Indexed8);
  indexed.setColorTable(
      {qRgb(0, 0, 0), qRgb(9, 9, 9), qRgb(200, 9, 9), qRgb(9, 200, 9), qRgb(9, 9, 200)});
  indexed.fill(1);
  indexed.setPixel(11, 6, 4);
  const Case cases[] = {
      {"too many", indexedSheet(48),
       "The picture holds 48 tiles, but from the first tile the Tile Viewer shows only 32 fit in "
       "the tile file."},
      {"index", pngOf(indexed),
       "Pixel (11, 6) has colour index 4: the tile format in use holds indices 0 to 3."},
      {"colour", pngOf(rgb),
       // (1, 200, 3) reduced: red 0, green 50, blue 0.
       "Pixel (5, 2) has the colour $0640, which the palette in use does not hold."},
      {"not a PNG", QByteArray("GIF89a not a png at all"), "The file is not a PNG picture."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script.notices.clear();
    importSheet(pngFile("bad.png", c.png));
    ASSERT_EQ(script.notices.size(), 1u);
    EXPECT_EQ(script.notices[0], c.message);
    EXPECT_EQ(bankBytes(), original);
    EXPECT_FALSE(state().banks[0].modified);
    EXPECT_FALSE(mapWindow().undoAction->isEnabled());
  }
}

// --- Pictures ---

// A picture of cols x rows cells for `format`: a background colour (the top-left pixel, cell
// (0, 0) blank), three groups of colours each small enough for one subpalette, every other cell
// drawn from one group, with some cells repeating an earlier one flipped.
QImage screenPicture(int format, int cols, int rows, unsigned seed) {
  const int perCell = tileFormat(format).paletteStep ? tileFormat(format).paletteStep - 1 : 15;
  std::mt19937 gen(seed);
  std::vector<std::vector<Color16>> groups(3);
  Color16 next = 0x0841;
  for (auto& g : groups) {
    for (int i = 0; i < perCell; ++i) g.push_back(next += 0x1043);
  }
  const Color16 background = 0x18E3;
  QImage image(cols * 8, rows * 8, QImage::Format_RGB32);
  image.fill(rgbOf(background));
  for (int cell = 1; cell < cols * rows; ++cell) {
    const int cx = (cell % cols) * 8, cy = (cell / cols) * 8;
    if (cell % 5 == 0 && cell > 1) {  // a flipped copy of the cell before
      const int px = ((cell - 1) % cols) * 8, py = ((cell - 1) / cols) * 8;
      const bool h = cell % 2, v = cell % 3 == 0;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          image.setPixel(cx + x, cy + y, image.pixel(px + (h ? 7 - x : x), py + (v ? 7 - y : y)));
        }
      }
      continue;
    }
    if (cell % 7 == 0) continue;  // blank again
    const auto& g = groups[gen() % 3];
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const unsigned pick = gen() % (g.size() + 1);
        image.setPixel(cx + x, cy + y, rgbOf(pick == g.size() ? background : g[pick]));
      }
    }
  }
  return image;
}

void expectViewShows(const QImage& view, const QImage& picture) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      ASSERT_EQ(pixelAt(view, x, y), pixelAt(picture, x, y)) << x << ", " << y;
    }
  }
}

class PictureImport : public ImportCommands, public ::testing::WithParamInterface<int> {};

TEST_P(PictureImport, MapShowsThePictureAndOneUndoPutsEverythingBack) {
  const int format = GetParam();
  const std::vector<std::uint8_t> tiles = randomBytes(4096, 11);
  openTileFile(0, makeFile("art.dat", tiles));
  formatItem(format)->trigger();
  const QString mapPath = makeFile("level.map", randomBytes(2400, 12));
  openTilemap(mapPath);
  const std::array<Color16, 256> loadedBefore = state().loadedPalette;
  const int colsBefore = state().mainMap.cols, rowsBefore = state().mainMap.rows;

  // The whole view, but a Mode 7 map names only 256 tiles: a picture of fewer cells for it.
  const int cols = format == SnesMode7 ? 16 : 40, rows = format == SnesMode7 ? 15 : 30;
  const QImage picture = screenPicture(format, cols, rows, 20u + format);
  importPicture(pngFile("screen.png", pngOf(picture)));
  ASSERT_TRUE(script.notices.empty()) << lastNotice().toStdString();
  EXPECT_EQ(lastDialog().title, "Import picture as tiles and map...");
  EXPECT_EQ(state().mainMap.cols, cols);
  EXPECT_EQ(state().mainMap.rows, rows);
  EXPECT_TRUE(state().mapFileName.empty());
  EXPECT_TRUE(state().banks[0].fileName.empty());
  EXPECT_TRUE(state().bankLoaded(0));
  EXPECT_TRUE(state().banks[0].modified);
  EXPECT_TRUE(state().mainMap.modified);
  EXPECT_FALSE(state().usingDefaultPalette());
  EXPECT_TRUE(state().paletteSupport);
  EXPECT_TRUE(mapWindow().paletteSupportAction->isChecked());
  EXPECT_EQ(mapWindow().undoAction->text(), "&Undo Import Picture");
  // The picture needs what it is meant to test: flipped tiles and several subpalettes.
  bool flipped = false, paletted = false;
  for (int i = 0; i < cols * rows; ++i) {
    flipped |= (state().mainMap.entries[i] & 0xC000) != 0;
    paletted |= (state().mainMap.entries[i] & 0x1C00) != 0;
  }
  const bool flips =
      format == SnesTwoBitplane || format == SnesFourBitplane || format == SnesEightBitplane;
  EXPECT_EQ(flipped, flips);
  EXPECT_EQ(paletted, tileFormat(format).paletteStep != 0);
  expectViewShows(mapView(), picture);

  undo();
  EXPECT_EQ(bankBytes(), tiles);
  EXPECT_EQ(state().banks[0].fileName, dir.file("art.dat"));
  EXPECT_EQ(state().mapFileName, mapPath.toStdString());
  EXPECT_EQ(state().mainMap.cols, colsBefore);
  EXPECT_EQ(state().mainMap.rows, rowsBefore);
  EXPECT_FALSE(state().mainMap.modified);
  EXPECT_FALSE(state().banks[0].modified);
  EXPECT_TRUE(state().usingDefaultPalette());
  EXPECT_EQ(state().loadedPalette, loadedBefore);
  redo();
  expectViewShows(mapView(), picture);
}

INSTANTIATE_TEST_SUITE_P(AllFormats, PictureImport, ::testing::Range(0, kTileFormatCount));

TEST_F(ImportCommands, PictureSmallerThanTheViewGivesAMapOfItsCells) {
  const QImage picture = screenPicture(SnesFourBitplane, 5, 3, 4);
  formatItem(SnesFourBitplane)->trigger();
  importPicture(pngFile("small.png", pngOf(picture)));
  ASSERT_TRUE(script.notices.empty()) << lastNotice().toStdString();
  EXPECT_EQ(state().mainMap.cols, 5);
  EXPECT_EQ(state().mainMap.rows, 3);
  expectViewShows(mapView(), picture);
  // Before there was no bank: the undo leaves none, and a map view of only the background.
  undo();
  EXPECT_FALSE(state().bankLoaded(0));
  EXPECT_EQ(pixelAt(mapView(), 3, 3), kMapBackground);
}

// The import brings palette support on with the picture's colours; the switch is the user's
// after that, and undo and redo exchange only the colours and the table in use.
TEST_F(ImportCommands, PictureImportsUndoAndRedoLeavePaletteSupportAsTheUserSetIt) {
  const QImage picture = screenPicture(SnesFourBitplane, 5, 3, 4);
  formatItem(SnesFourBitplane)->trigger();
  mapWindow().paletteSupportAction->trigger();
  ASSERT_FALSE(state().paletteSupport);
  importPicture(pngFile("small.png", pngOf(picture)));
  ASSERT_TRUE(script.notices.empty()) << lastNotice().toStdString();
  EXPECT_TRUE(state().paletteSupport);
  const std::array<Color16, 256> imported = state().loadedPalette;

  mapWindow().paletteSupportAction->trigger();
  ASSERT_FALSE(state().paletteSupport);
  undo();
  EXPECT_TRUE(state().usingDefaultPalette());
  EXPECT_FALSE(state().paletteSupport);
  EXPECT_FALSE(mapWindow().paletteSupportAction->isChecked());
  redo();
  EXPECT_FALSE(state().usingDefaultPalette());
  EXPECT_EQ(state().loadedPalette, imported);
  EXPECT_FALSE(state().paletteSupport);
  mapWindow().paletteSupportAction->trigger();
  ASSERT_TRUE(state().paletteSupport);
  undo();
  EXPECT_TRUE(state().paletteSupport);
  EXPECT_TRUE(mapWindow().paletteSupportAction->isChecked());
}

// `tile` repeated over cols x rows cells.
QImage repeated(const QImage& tile, int cols, int rows) {
  QImage image(cols * 8, rows * 8, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      image.setPixel(x, y, tile.pixel(x % tile.width(), y % tile.height()));
    }
  }
  return image;
}

// Pictures past the plain map's 80 columns or 6400 cells come in as maps of their own size in the
// layout a game keeps them in, set with the rest in the one undo step: a 512 x 512 SNES picture
// in four screens, a 1024 x 1024 Mode 7 picture of 1-byte cells. The view shows its top-left
// part, the map's bytes are the cells in that order, and the undo puts the plain map back.
TEST_F(ImportCommands, LargePictureSetsTheMapLayoutInTheSameStep) {
  const struct {
    const char* name;
    int format, cols, rows;
    MapLayout layout;
  } cases[] = {
      {"four screens", SnesFourBitplane, 64, 64, {64, 64, 2, MapOrder::Screens, 0}},
      {"Mode 7", SnesMode7, 128, 128, {128, 128, 1, MapOrder::Rows, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    formatItem(c.format)->trigger();
    const QImage picture = repeated(screenPicture(c.format, 16, 15, 5), c.cols, c.rows);
    const MapLayout before = currentLayout(state());
    importPicture(pngFile("large.png", pngOf(picture)));
    ASSERT_TRUE(script.notices.empty()) << lastNotice().toStdString();
    EXPECT_EQ(currentLayout(state()), c.layout);
    EXPECT_EQ(state().mainMap.cols, c.cols);
    EXPECT_EQ(state().mainMap.rows, c.rows);
    expectViewShows(mapView(), picture.copy(0, 0, 320, 240));
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(currentMapBytes(state(), bytes), ShapeResult::Ok);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(c.cols * c.rows * c.layout.entryBytes));
    for (int r = 0; r < c.rows; ++r) {
      for (int col = 0; col < c.cols; ++col) {
        const MapEntry entry = state().mainMap.entries[r * c.cols + col];
        std::size_t at = static_cast<std::size_t>(r) * c.cols + col;
        if (c.layout.order == MapOrder::Screens)
          at = ((r / 32) * (c.cols / 32) + col / 32) * 1024 + (r % 32) * 32 + col % 32;
        const int inFile =
            c.layout.entryBytes == 1 ? bytes[at] : bytes[2 * at] | bytes[2 * at + 1] << 8;
        ASSERT_EQ(inFile, entry) << col << ", " << r;
      }
    }
    undo();
    EXPECT_EQ(currentLayout(state()), before);
    redo();
    EXPECT_EQ(currentLayout(state()), c.layout);
    undo();
  }
}

// With "Priority from a second picture" checked, a second open dialog asks for it: the cells it
// paints in any colour but black get the priority bit, which the view does not show. A second
// picture of another size is refused, nothing changed.
TEST_F(ImportCommands, PriorityComesFromASecondPicture) {
  formatItem(SnesFourBitplane)->trigger();
  const QImage picture = screenPicture(SnesFourBitplane, 10, 6, 8);
  QImage mask(80, 48, QImage::Format_RGB32);
  mask.fill(qRgb(0, 0, 0));
  for (int cell = 0; cell < 60; cell += 3)
    mask.setPixel((cell % 10) * 8 + 7, (cell / 10) * 8 + 7, qRgb(255, 255, 255));
  PictureImportChoices options;
  options.priorityPicture = true;
  const auto importWithMask = [&](const QImage& second) {
    script.setImportOptions(options);
    script.chooseFile(pngFile("screen.png", pngOf(picture)));
    script.chooseFile(pngFile("mask.png", pngOf(second)));
    mapWindow().importPictureAction->trigger();
  };
  importWithMask(mask);
  ASSERT_TRUE(script.notices.empty()) << lastNotice().toStdString();
  EXPECT_EQ(lastDialog().title, "Priority picture for the import...");
  for (int cell = 0; cell < 60; ++cell) {
    EXPECT_EQ((state().mainMap.entries[cell] & kPriorityBit) != 0, cell % 3 == 0) << cell;
  }
  expectViewShows(mapView(), picture);

  undo();
  const std::vector<MapEntry> entries = state().mainMap.entries;
  importWithMask(mask.copy(0, 0, 80, 40));
  ASSERT_EQ(script.notices.size(), 1u);
  EXPECT_EQ(script.notices[0],
            "The priority picture is 80 x 40 pixels: it must be as large as the picture, 80 x 48.");
  EXPECT_EQ(state().mainMap.entries, entries);
}

// With "More pictures sharing these tiles" checked, the open dialog asks for pictures until it is
// cancelled; all go into one bank and palette. The first is the editor's map; each further one's
// map goes to the file its save dialog names (Cancel leaves it out), and opened there it draws
// its picture through the shared tiles. A refusal names the picture it is about.
TEST_F(ImportCommands, FurtherPicturesShareTheTilesAndSaveTheirMaps) {
  formatItem(SnesFourBitplane)->trigger();
  const QImage first = screenPicture(SnesFourBitplane, 32, 30, 6);
  const QImage second = first.mirrored(true, true);
  const QImage third = screenPicture(SnesFourBitplane, 8, 8, 7);
  importPicture(pngFile("first.png", pngOf(first)));
  const std::vector<std::uint8_t> alone = bankBytes();
  undo();

  PictureImportChoices options;
  options.morePictures = true;
  script.setImportOptions(options);
  script.chooseFile(pngFile("first.png", pngOf(first)));
  script.chooseFile(pngFile("second.png", pngOf(second)));
  script.chooseFile(pngFile("third.png", pngOf(third)));
  script.cancelDialog();  // no more pictures
  const QString secondMap = QString::fromStdString(dir.file("second.map"));
  script.chooseFile(secondMap);
  script.cancelDialog();  // the third map is not saved
  mapWindow().importPictureAction->trigger();
  ASSERT_TRUE(script.notices.empty()) << lastNotice().toStdString();
  ASSERT_GE(script.dialogs.size(), 6u);
  const auto& dialogs = script.dialogs;
  EXPECT_EQ(dialogs[dialogs.size() - 5].title, "Next picture for the same tiles...");
  EXPECT_EQ(dialogs[dialogs.size() - 2].title, "Save the map of second.png as...");
  EXPECT_EQ(dialogs[dialogs.size() - 2].fileName, "second.map");
  EXPECT_EQ(dialogs.back().title, "Save the map of third.png as...");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("third.map"))));
  expectViewShows(mapView(), first);
  // The second picture, the first turned round, needs no tile of its own.
  const std::vector<std::uint8_t> shared = bankBytes();
  EXPECT_GT(shared.size(), alone.size());
  EXPECT_TRUE(std::equal(alone.begin(), alone.end(), shared.begin()));
  EXPECT_EQ(QFileInfo(secondMap).size(), 32 * 30 * 2);
  script.answer(Answer::No);  // the imported map is not saved
  openTilemap(secondMap);
  expectViewShows(mapView(), second);

  // A picture that cannot come in is named.
  script.setImportOptions(options);
  script.chooseFile(pngFile("first.png", pngOf(first)));
  script.chooseFile(pngFile("odd.png", pngOf(first.copy(0, 0, 20, 16))));
  script.cancelDialog();
  mapWindow().importPictureAction->trigger();
  ASSERT_EQ(script.notices.size(), 1u);
  EXPECT_EQ(script.notices[0],
            "odd.png: The picture is 20 x 16 pixels: its width and height must be multiples of 8.");
}

// --- The import's options ---

// The picture after 32 kept tiles of the bank and in subpalettes 2 on: the kept tiles' bytes and
// the loaded palette's subpalettes 0 and 1 stay, the map draws the picture, one undo puts back.
TEST_F(ImportCommands, PictureAfterATileBaseKeepsTheFirstTilesAndTheOtherSubpalettes) {
  const std::vector<std::uint8_t> tiles = randomBytes(48 * 32, 21);
  openTileFile(0, makeFile("art.dat", tiles));
  formatItem(SnesFourBitplane)->trigger();
  for (int i = 0; i < 256; ++i) state().loadedPalette[i] = static_cast<Color16>(0x0421 * i + 7);
  const std::array<Color16, 256> loadedBefore = state().loadedPalette;
  const QImage picture = screenPicture(SnesFourBitplane, 12, 8, 9);
  PictureImportChoices options;
  options.tileBase = 32;
  options.paletteBase = 2;
  options.subpalettes = 6;
  importPicture(pngFile("screen.png", pngOf(picture)), options);
  ASSERT_TRUE(script.notices.empty()) << lastNotice().toStdString();

  const std::vector<std::uint8_t> now = bankBytes();
  ASSERT_GT(bankTileCount(state(), 0), 33);
  EXPECT_TRUE(std::equal(tiles.begin(), tiles.begin() + 32 * 32, now.begin()));
  for (int i = 0; i < 12 * 8; ++i) {
    const MapEntry e = state().mainMap.entries[i];
    ASSERT_GE(e & kTileMask, 32) << i;
    ASSERT_GE((e & kPaletteMask) >> kPaletteShift, 2) << i;
  }
  EXPECT_TRUE(
      std::equal(loadedBefore.begin(), loadedBefore.begin() + 32, state().loadedPalette.begin()));
  expectViewShows(mapView(), picture);
  undo();
  EXPECT_EQ(bankBytes(), tiles);
  EXPECT_EQ(state().loadedPalette, loadedBefore);
}

// With reuse, cells equal to a kept tile use it: the picture imported again after its own tiles
// adds none and gives the same map; without reuse it adds them all again.
TEST_F(ImportCommands, ReusedBankTilesServeTheCellsEqualToThem) {
  formatItem(SnesFourBitplane)->trigger();
  const QImage picture = screenPicture(SnesFourBitplane, 12, 8, 13);
  const QString png = pngFile("screen.png", pngOf(picture));
  importPicture(png);
  const std::vector<std::uint8_t> first = bankBytes();
  const int count = bankTileCount(state(), 0);
  const std::vector<MapEntry> map(state().mainMap.entries.begin(),
                                  state().mainMap.entries.begin() + 12 * 8);

  PictureImportChoices reuse;
  reuse.tileBase = count;
  reuse.reuseTiles = true;
  script.answer(Answer::No);  // the unsaved bank
  script.answer(Answer::No);  // and map
  importPicture(png, reuse);
  ASSERT_TRUE(script.notices.empty()) << lastNotice().toStdString();
  EXPECT_EQ(bankBytes(), first);
  EXPECT_TRUE(std::equal(map.begin(), map.end(), state().mainMap.entries.begin()));
  expectViewShows(mapView(), picture);

  reuse.reuseTiles = false;
  script.answer(Answer::No);
  script.answer(Answer::No);
  importPicture(png, reuse);
  EXPECT_EQ(bankTileCount(state(), 0), 2 * count);
  for (int i = 0; i < 12 * 8; ++i) {
    EXPECT_EQ(state().mainMap.entries[i], map[i] + count) << i;
  }
  expectViewShows(mapView(), picture);
}

// The dialog starts on the options set last while the settings are remembered, on the start
// values otherwise; subpalettes past the eighth are refused before the file dialog.
TEST_F(ImportCommands, OptionsAreRememberedAndSubpalettesPastTheLastRefused) {
  PictureImportChoices chosen;
  chosen.tileBase = 16;
  chosen.paletteBase = 5;
  chosen.subpalettes = 4;
  chosen.flips = false;
  chosen.reuseTiles = true;
  chosen.priorityPicture = true;
  script.setImportOptions(chosen);
  mapWindow().importPictureAction->trigger();
  EXPECT_EQ(script.notices,
            (std::vector<QString>{"The first subpalette and the number of subpalettes add up to 9: "
                                  "there are only 8."}));
  EXPECT_TRUE(script.dialogs.empty());

  app->settings->setRemembers(true);
  script.setImportOptions(chosen);
  mapWindow().importPictureAction->trigger();
  script.cancelImportOptions();
  mapWindow().importPictureAction->trigger();
  ASSERT_EQ(script.importRequests.size(), 3u);
  EXPECT_EQ(script.importRequests[0], PictureImportChoices{});
  EXPECT_EQ(script.importRequests[2], chosen);
  app->settings->setRemembers(false);
  script.cancelImportOptions();
  mapWindow().importPictureAction->trigger();
  EXPECT_EQ(script.importRequests.back(), PictureImportChoices{});
}

TEST_F(ImportCommands, UnsavedWorkIsAskedAboutFirstAndCancelChangesNothing) {
  openTileFile(0, makeFile("art.dat", randomBytes(256, 1)));
  state().banks[0].modified = 1;
  const std::vector<std::uint8_t> before = bankBytes();
  script.answer(Answer::Cancel);
  importPicture(pngFile("screen.png", pngOf(screenPicture(0, 4, 4, 2))));
  ASSERT_EQ(script.questions.size(), 1u);
  EXPECT_EQ(script.questions[0].caption, "Save TILE File...");
  EXPECT_EQ(bankBytes(), before);
  EXPECT_EQ(state().banks[0].fileName, dir.file("art.dat"));
  EXPECT_FALSE(mapWindow().undoAction->isEnabled());
}

TEST_F(ImportCommands, PictureRefusals) {
  formatItem(NesTwoBitplane)->trigger();
  QImage fiveColours(8, 8, QImage::Format_RGB32);
  fiveColours.fill(qRgb(0, 0, 0));
  for (int i = 1; i < 5; ++i) fiveColours.setPixel(i, 0, qRgb(i * 40, 0, 0));
  QImage wide(16, 8, QImage::Format_RGB32);
  wide.fill(qRgb(0, 0, 0));
  wide.setPixel(9, 1, qRgb(255, 0, 0));
  wide.setPixel(10, 1, qRgb(0, 255, 0));
  wide.setPixel(11, 1, qRgb(0, 0, 255));
  wide.setPixel(12, 1, qRgb(255, 255, 0));
  QImage halfClear(8, 8, QImage::Format_ARGB32);
  halfClear.fill(qRgba(0, 0, 0, 255));
  halfClear.setPixel(3, 4, qRgba(255, 0, 0, 128));
  struct Case {
    const char* name;
    QByteArray png;
    const char* message;
  };
  const Case cases[] = {
      {"cell colours", pngOf(wide),
       "Cell (1, 0) has 5 colours, colour 0 included: the tile format in use allows 4."},
      {"huge", handMadePng({20000, 20000, 8, 2}, {}, {}),
       "The picture is 20000 x 20000 pixels: at most 1024 x 4096 can be imported."},
      {"partly transparent", pngOf(halfClear), "Pixel (3, 4) is partly transparent."},
      {"truncated", pngOf(fiveColours).chopped(20), "The PNG file is damaged or incomplete."},
      {"not a PNG", QByteArray("hello"), "The file is not a PNG picture."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script.notices.clear();
    importPicture(pngFile("bad.png", c.png));
    ASSERT_EQ(script.notices.size(), 1u);
    EXPECT_EQ(script.notices[0], c.message);
    EXPECT_FALSE(state().bankLoaded(0));
    EXPECT_FALSE(state().mainMap.modified);
    EXPECT_TRUE(state().usingDefaultPalette());
    EXPECT_FALSE(mapWindow().undoAction->isEnabled());
  }
}

TEST_F(ImportCommands, SixteenBitPictureImportsAsItsColour16Reduction) {
  const QImage picture = screenPicture(SnesFourBitplane, 4, 2, 9);
  formatItem(SnesFourBitplane)->trigger();
  importPicture(pngFile("deep.png", pngOf(picture.convertToFormat(QImage::Format_RGBX64))));
  ASSERT_TRUE(script.notices.empty()) << lastNotice().toStdString();
  expectViewShows(mapView(), picture);
}

TEST_F(ImportCommands, ConvertedTilesAreSavedUnderANameAskedForAtSaveAndAtShutdown) {
  formatItem(SnesFourBitplane)->trigger();
  importPicture(pngFile("screen.png", pngOf(screenPicture(SnesFourBitplane, 8, 4, 6))));
  ASSERT_TRUE(script.notices.empty()) << lastNotice().toStdString();
  const std::vector<std::uint8_t> tiles = bankBytes();

  // "Save tile data": the tile dialog first, then the question, then the chosen file written.
  const std::string first = dir.file("first.16b");
  script.chooseFile(QString::fromStdString(first));
  script.answer(Answer::Yes);
  mapWindow().saveTileDataAction->trigger();
  EXPECT_EQ(script.dialogs.back().title, "Save a TILE file...");
  EXPECT_EQ(script.dialogs.back().filter, "Tile files ( *.16b ) | *.16b");
  EXPECT_EQ(script.questions.back().text, "Save the tiles?");
  EXPECT_EQ(readAll(first), tiles);
  EXPECT_EQ(state().banks[0].fileName, first);
  EXPECT_EQ(app->tileViewer->windowTitle(), "Tile Viewer [File #1] - first.16b");

  // A second import (No to the question about the first one's map), then the shutdown: each
  // file without a name is asked for.
  script.answer(Answer::No);
  importPicture(pngFile("screen2.png", pngOf(screenPicture(SnesFourBitplane, 6, 2, 8))));
  const std::vector<std::uint8_t> tiles2 = bankBytes();
  std::vector<std::uint8_t> map;
  for (int i = 0; i < 12; ++i) {
    map.push_back(static_cast<std::uint8_t>(state().mainMap.entries[i]));
    map.push_back(static_cast<std::uint8_t>(state().mainMap.entries[i] >> 8));
  }
  script.questions.clear();
  script.answer(Answer::Yes);
  script.chooseFile(QString::fromStdString(dir.file("second.16b")));
  script.answer(Answer::Yes);
  script.chooseFile(QString::fromStdString(dir.file("screen.map")));
  EXPECT_TRUE(mapWindow().closeDown());
  ASSERT_EQ(script.questions.size(), 2u);
  EXPECT_EQ(script.questions[0].text, "TILE file '(no name)' not saved.\nSave this file?");
  EXPECT_EQ(script.questions[1].text, "MAP file '(no name)' not saved.\nSave this file?");
  EXPECT_EQ(script.dialogs[script.dialogs.size() - 2].title, "Save a TILE file...");
  EXPECT_EQ(script.dialogs.back().title, "Save a Tilemap file...");
  EXPECT_EQ(readAll(dir.file("second.16b")), tiles2);
  EXPECT_EQ(readAll(dir.file("screen.map")), map);
  EXPECT_EQ(script.unscripted, 0);
}

// --- Palettes ---

TEST_F(ImportCommands, PaletteFromPngReplacesItsEntriesOnlyAndComesIntoUseAsOneStep) {
  openTileFile(0, makeFile("art.dat", randomBytes(512, 2)));
  ASSERT_TRUE(state().usingDefaultPalette());
  const int index = state().banks[0].tileData[0] >> 7;
  QImage indexed(8, 8, QImage::Format_Indexed8);
  indexed.setColorTable({rgbOf(0xF800), rgbOf(0x07E0), rgbOf(0x001F)});
  indexed.fill(0);
  loadPalette(pngFile("pal.png", pngOf(indexed)));
  EXPECT_EQ(script.notices,
            std::vector<QString>{"Palette File Loaded: its colours are in use now (Option > "
                                 "\"Swap Color Palettes\" brings back the built-in VGA colours)."});
  EXPECT_EQ(lastDialog().title, "Load palette from PNG...");
  std::array<Color16, 256> expected{};
  expected[0] = 0xF800;
  expected[1] = 0x07E0;
  expected[2] = 0x001F;
  EXPECT_EQ(state().loadedPalette, expected);
  // In use and refreshed: the bank's pixels come from the new colours.
  EXPECT_FALSE(state().usingDefaultPalette());
  EXPECT_EQ(state().banks[0].pixels[0], expected[index]);
  EXPECT_EQ(pixelAt(app->tileViewer->grab().toImage(), 0, 0), expected[index]);
  undo();
  EXPECT_EQ(state().loadedPalette, (std::array<Color16, 256>{}));
  EXPECT_TRUE(state().usingDefaultPalette());
  EXPECT_EQ(state().banks[0].pixels[0], defaultPalette[index]);
  redo();
  EXPECT_FALSE(state().usingDefaultPalette());
  EXPECT_EQ(state().banks[0].pixels[0], expected[index]);
  // Palette support is no part of the step: turned off after the load, it stays off through
  // the step's undo and redo.
  mapWindow().paletteSupportAction->trigger();
  ASSERT_FALSE(state().paletteSupport);
  undo();
  EXPECT_FALSE(state().paletteSupport);
  EXPECT_FALSE(mapWindow().paletteSupportAction->isChecked());
  redo();
  EXPECT_FALSE(state().paletteSupport);
  mapWindow().paletteSupportAction->trigger();
  ASSERT_TRUE(state().paletteSupport);
  undo();
  EXPECT_TRUE(state().paletteSupport);

  script.notices.clear();
  QImage rgb(8, 8, QImage::Format_RGB32);
  rgb.fill(qRgb(1, 2, 3));
  loadPalette(pngFile("rgb.png", pngOf(rgb)));
  ASSERT_EQ(script.notices.size(), 1u);
  EXPECT_EQ(script.notices[0],
            "The PNG file has no colour table: only an indexed PNG holds a palette.");
  EXPECT_EQ(state().loadedPalette, (std::array<Color16, 256>{}));
}

TEST_F(ImportCommands, CancelledDialogsChangeNothing) {
  openTileFile(0, makeFile("art.dat", randomBytes(256, 2)));
  const std::vector<std::uint8_t> before = bankBytes();
  for (QAction* a : {mapWindow().importSheetPngAction, mapWindow().importPictureAction,
                     mapWindow().loadPalettePngAction}) {
    if (a == mapWindow().importPictureAction) script.setImportOptions({});
    script.cancelDialog();
    a->trigger();
  }
  // The picture's options dialog cancelled: no file dialog follows.
  const std::size_t dialogs = script.dialogs.size();
  script.cancelImportOptions();
  mapWindow().importPictureAction->trigger();
  EXPECT_EQ(script.dialogs.size(), dialogs);
  EXPECT_EQ(script.unscripted, 0);
  EXPECT_EQ(bankBytes(), before);
  EXPECT_TRUE(script.notices.empty());
  EXPECT_TRUE(script.questions.empty());
  EXPECT_FALSE(mapWindow().undoAction->isEnabled());
}

}  // namespace
}  // namespace quillet::test
