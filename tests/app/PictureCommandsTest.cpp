// `quillet render` and `quillet sheet` against the editor: the same files give the pixels of
// File > "E&xport map as PNG..." and the sheet's colour indices with the palette in use.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <random>

#include "EditorApp.h"
#include "app/ProgramRun.h"
#include "commands/CommandTest.h"
#include "commands/FileOpening.h"
#include "formats/ImageExport.h"
#include "formats/PaletteFile.h"
#include "support/TestBytes.h"

namespace quillet::test {
namespace {

// Runs the built quillet program on files written to a temporary folder, reads the PNG it leaves
// there with QImage, and compares it pixel by pixel with a picture obtained another way. For
// `render` that picture is the editor's own export, driven in this process, or one worked out cell
// by cell with a small decoder written here; for `sheet` it is the result of sheetIndices. In the
// tests built on RenderCommand, makeScene has to run first, because editorExport and renderArgs
// both read the paths it stores. Failures are compared too: the editor's notice must turn up as
// the program's error line.
enum class PaletteKind { Builtin, PalFile, SaveState, PalAndCgram, Gimp };

struct RenderCase {
  // The same format twice, once for the editor's menu and once as the word given to --format; the
  // two must agree, or the pictures compared are of different formats.
  TileFormat format;
  const char* formatName;
  PaletteKind palette;
};

// GoogleTest finds this by argument-dependent lookup and prints the parameter with it, for
// instance "snes4/3" for PalAndCgram. The number is the enumerator's position, so reordering
// PaletteKind changes the output.
void PrintTo(const RenderCase& c, std::ostream* os) {
  *os << c.formatName << "/" << static_cast<int>(c.palette);
}

class RenderCommand : public CommandTest, public ::testing::WithParamInterface<RenderCase> {
 protected:
  // 64 KiB of tiles, and a map whose entries reach past the last tile and use every palette
  // number and flip.
  void makeScene() {
    tiles = makeFile("tiles.dat", randomBytes(65536, 11));
    // 1920 bytes are 960 two-byte entries, the 32 x 30 cells whose picture size the export test
    // asserts.
    map = makeFile("level.map", randomBytes(1920, 12));
    pal = makeFile("colours.pal", randomBytes(512, 13));
    zst = makeFile("game.zst", randomBytes(0x618 + 512, 14));
    cgram = makeFile("sub.cgr", randomBytes(64, 15));
    std::string gimpText = "GIMP Palette\n";
    const std::vector<std::uint8_t> rgb = randomBytes(3 * 200, 16);
    // Only 200 colours, fewer than the 256 of a full palette, so the comparison also covers the
    // entries this file says nothing about.
    for (std::size_t k = 0; k < 200; ++k) {
      // std::to_string takes the byte as an int, so 65 is written as the digits 65 and not as the
      // letter A.
      gimpText += std::to_string(rgb[3 * k]) + " " + std::to_string(rgb[3 * k + 1]) + " " +
                  std::to_string(rgb[3 * k + 2]) + "\n";
    }
    gimp = makeFile("art.gpl", std::vector<std::uint8_t>(gimpText.begin(), gimpText.end()));
  }

  // Takes the editor through the same steps a user would: tile file, format, palette, map, export.
  // If the export writes nothing, the QImage returned is null and the caller's size check fails.
  QImage editorExport(const RenderCase& c) {
    openTileFile(0, tiles);
    formatItem(c.format)->trigger();
    if (c.palette != PaletteKind::Builtin) {
      if (c.palette == PaletteKind::PalFile || c.palette == PaletteKind::PalAndCgram) {
        // The answer to a file dialog is scripted before the command that opens the dialog runs;
        // the same holds for each chooseFile here.
        script.chooseFile(pal);
        app->palettes->loadPalFile();
      } else if (c.palette == PaletteKind::SaveState) {
        script.chooseFile(zst);
        app->palettes->loadZstPalette();
      } else {
        script.chooseFile(gimp);
        mapWindow().loadPaintPaletteAction->trigger();
      }
      // This comes after the palette file has been loaded above, in the order renderArgs names the
      // two files.
      if (c.palette == PaletteKind::PalAndCgram) {
        script.chooseFile(cgram);
        // The same start as the "@48" in renderArgs; change both together.
        script.typeText(QStringLiteral("48"));
        mapWindow().loadCgramAction->trigger();
      }
      // The loaded palette in use (CGRAM words and paint palettes come into use as they load).
      if (state().usingDefaultPalette()) app->palettes->swapPalettes();
    }
    openTilemap(map);
    const QString out = QString::fromStdString(dir.file("editor.png"));
    script.chooseFile(out);
    app->exports->exportMapPng();
    return QImage(out);
  }

  // Builds the command line that matches editorExport for the same case. Builtin adds no palette
  // option, which leaves the program to its default colours. `out` is a bare file name, placed in
  // the test folder.
  QStringList renderArgs(const RenderCase& c, const char* out) {
    QStringList args = {QStringLiteral("render"),
                        QStringLiteral("--tiles"),
                        tiles,
                        QStringLiteral("--format"),
                        QString::fromUtf8(c.formatName),
                        QStringLiteral("--map"),
                        map};
    if (c.palette == PaletteKind::PalFile) args << QStringLiteral("--palette") << pal;
    if (c.palette == PaletteKind::SaveState) args << QStringLiteral("--palette") << zst;
    if (c.palette == PaletteKind::PalAndCgram) {
      // + binds tighter than <<, so "@48" joins the path and the two form one argument.
      args << QStringLiteral("--palette") << pal << QStringLiteral("--cgram") << cgram + "@48";
    }
    if (c.palette == PaletteKind::Gimp) args << QStringLiteral("--palette") << gimp;
    return args << QStringLiteral("-o") << QString::fromStdString(dir.file(out));
  }

  // Uses EXPECT because the fatal ASSERT macros only work in functions returning void. After a
  // failed run the test goes on with whatever image loads, so callers check the size before
  // reading pixels. `out` must be the name given to renderArgs.
  QImage rendered(const QStringList& args, const char* out) {
    const ProgramRun r = runQuillet(args);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    return QImage(QString::fromStdString(dir.file(out)));
  }

  // Full paths of the scene's files, empty until makeScene has run.
  QString tiles, map, pal, zst, cgram, gimp;
};

TEST_P(RenderCommand, WritesTheEditorsMapExport) {
  makeScene();
  const RenderCase& c = GetParam();
  // Both pictures are brought to RGB32, so the pixel format each PNG happens to be stored in plays
  // no part in the comparison.
  const QImage expected = editorExport(c).convertToFormat(QImage::Format_RGB32);
  // A fixed size is asserted first: two failed exports would both be null images of equal size,
  // and the loop below would then pass without comparing a pixel.
  ASSERT_EQ(expected.size(), QSize(32 * 8, 30 * 8));
  const QImage png = rendered(renderArgs(c, "render.png"), "render.png");
  ASSERT_EQ(png.size(), expected.size());
  const QImage actual = png.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      // ASSERT ends the test at the first wrong pixel; EXPECT could report up to 61,440 of them.
      ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << x << ", " << y;
    }
  }
}

// Each of the six formats and each of the five palette kinds occurs at least once, in nine pairs
// instead of all thirty.
INSTANTIATE_TEST_SUITE_P(
    FormatsAndPalettes, RenderCommand,
    ::testing::Values(RenderCase{NesOneBitplane, "nes1", PaletteKind::PalFile},
                      RenderCase{NesTwoBitplane, "nes2", PaletteKind::SaveState},
                      RenderCase{SnesTwoBitplane, "snes2", PaletteKind::Builtin},
                      RenderCase{SnesFourBitplane, "snes4", PaletteKind::PalFile},
                      RenderCase{SnesFourBitplane, "snes4", PaletteKind::Builtin},
                      RenderCase{SnesEightBitplane, "snes8", PaletteKind::SaveState},
                      RenderCase{SnesMode7, "mode7", PaletteKind::PalFile},
                      RenderCase{SnesFourBitplane, "snes4", PaletteKind::PalAndCgram},
                      RenderCase{SnesEightBitplane, "snes8", PaletteKind::Gimp}));

// Reuses the scene and helpers with TEST_F. Such a test has no parameter, so GetParam must not be
// called here; the helpers take the case as an argument for that reason.
class ScaledRender : public RenderCommand {};

TEST_F(ScaledRender, EveryPixelBecomesABlockOfTheScale) {
  makeScene();
  const RenderCase c{SnesFourBitplane, "snes4", PaletteKind::PalFile};
  // The reference is drawn without --scale, so the pass with scale 1 below also shows that giving
  // 1 changes nothing.
  const QImage one =
      rendered(renderArgs(c, "one.png"), "one.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(one.size(), QSize(256, 240));
  for (int scale : {1, 2, 4}) {
    // The list is built anew for each scale because << appends. The passes write to the same file,
    // and the size check would notice a picture left over from the pass before.
    QStringList args = renderArgs(c, "scaled.png");
    args << QStringLiteral("--scale") << QString::number(scale);
    const QImage big = rendered(args, "scaled.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(big.size(), one.size() * scale) << scale;
    for (int y = 0; y < big.height(); ++y) {
      for (int x = 0; x < big.width(); ++x) {
        // Integer division maps a block back to its source pixel: at scale 4, x from 8 to 11 all
        // give 2.
        ASSERT_EQ(big.pixel(x, y), one.pixel(x / scale, y / scale))
            << scale << ": " << x << ", " << y;
      }
    }
  }
}

// Maps of other shapes, as SNES converters and Mode 7 tools write them: each fixture made here
// from the console's layouts, each picture checked against a decoder of its own.
struct ShapedRenderCase {
  const char* what;
  TileFormat format;
  const char* formatName;
  int tiles;       // in the tile file
  int cols, rows;  // of the map as written
  // 2 for entries with a 10-bit tile number, palette and flips; 1 for entries that are a bare tile
  // number.
  int entryBytes;
  bool screens;       // written in 32 x 32 screens
  // With a base of 16, entry number 20 is tile 4, and number 10 names no tile.
  int tileBase;       // counted from by the map's tile numbers
  // Applied before the tail is added, so it counts map bytes only.
  int fileBytesKept;  // the file cut to this many bytes; -1 keeps it whole
  int tailBytes;      // more bytes after the map
  bool sizeGiven;     // --size COLSxROWS is given
  int pictureRows;    // the rows drawn
};

void PrintTo(const ShapedRenderCase& c, std::ostream* os) {
  *os << c.what;
}

// Tile pixel (x, y) of tile t as the console reads it: SNES 4-bitplane (planes 0 and 1
// interleaved by row, then planes 2 and 3, bit 7 the leftmost pixel) or Mode 7 (a byte a pixel).
int consoleIndex(const std::vector<std::uint8_t>& tiles, TileFormat format, int t, int x, int y) {
  if (format == SnesMode7) return tiles[static_cast<std::size_t>(t) * 64 + y * 8 + x];
  const std::uint8_t* tile = tiles.data() + static_cast<std::size_t>(t) * 32;
  // Pixel 0 is read from bit 7 and pixel 7 from bit 0.
  const int bit = 7 - x;
  // Row 3 takes its planes from bytes 6, 7, 22 and 23 of the tile. If the pixel's bit is set in
  // bytes 6 and 22 only, the index is 1 + 4 = 5.
  return ((tile[2 * y] >> bit) & 1) | ((tile[2 * y + 1] >> bit) & 1) << 1 |
         ((tile[16 + 2 * y] >> bit) & 1) << 2 | ((tile[16 + 2 * y + 1] >> bit) & 1) << 3;
}

// Repeats the top bits of each channel in the low bits, so full intensity comes out as 255: red 31
// gives 248 | 7 = 255, and red 16 gives 128 | 4 = 132. The arithmetic is written out here instead
// of calling expandRgb565, which keeps the expected colour independent of that function.
QRgb widened(Color16 c) {
  const int r = c >> 11, g = (c >> 5) & 63, b = c & 31;
  return qRgb(r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
}

// Has no editor behind it; the expected picture comes wholly from the cells generated in the test.
class ShapedRender : public ::testing::TestWithParam<ShapedRenderCase> {};

TEST_P(ShapedRender, DrawsEachCellAsTheConsoleDoes) {
  const ShapedRenderCase& c = GetParam();
  TempDir dir;
  const int tileBytes = c.format == SnesMode7 ? 64 : 32;
  const std::vector<std::uint8_t> tiles =
      randomBytes(static_cast<std::size_t>(c.tiles) * tileBytes, 31);
  // Cell values: tile numbers below the base and past the tiles, every palette and flip.
  std::mt19937 random(32);
  std::vector<MapEntry> cells(static_cast<std::size_t>(c.cols) * c.rows);
  for (MapEntry& e : cells) {
    // In the two-byte cases the number stays below 64 + 16 + 20 = 100, well inside the low ten
    // bits. A case whose tiles, base and 20 add up to more than 1024 would spill into the palette
    // bits.
    e = c.entryBytes == 1
            ? static_cast<MapEntry>(random() & 0xFF)
            : static_cast<MapEntry>((random() & 0xFC00) | (random() % (c.tiles + c.tileBase + 20)));
  }
  // The file: screens one after another in reading order, or rows; each cell's place kept.
  std::vector<std::uint8_t> file;
  // The byte offset at which each cell was written, indexed by row and column whatever the file's
  // order; the check below uses it to tell which cells survive the cut.
  std::vector<std::size_t> place(cells.size());
  // Notes the offset before adding the bytes, then writes the low byte first.
  const auto put = [&](int col, int row) {
    const MapEntry e = cells[static_cast<std::size_t>(row) * c.cols + col];
    place[static_cast<std::size_t>(row) * c.cols + col] = file.size();
    file.push_back(static_cast<std::uint8_t>(e & 0xFF));
    if (c.entryBytes == 2) file.push_back(static_cast<std::uint8_t>(e >> 8));
  };
  if (c.screens) {
    // Needs cols and rows to be multiples of 32, or put would index past the cells. In a 64-column
    // map the cell at column 32 of row 0 lands at byte 2048, after the whole first screen.
    for (int top = 0; top < c.rows; top += 32) {
      for (int left = 0; left < c.cols; left += 32) {
        for (int y = 0; y < 32; ++y) {
          for (int x = 0; x < 32; ++x) put(left + x, top + y);
        }
      }
    }
  } else {
    for (int row = 0; row < c.rows; ++row) {
      for (int col = 0; col < c.cols; ++col) put(col, row);
    }
  }
  // The offsets in `place` are left as they were, so those of cells cut away now lie past the end.
  // The count must not exceed the file's size, since resize would then add zeros that pass for
  // entries.
  if (c.fileBytesKept >= 0) file.resize(static_cast<std::size_t>(c.fileBytesKept));
  const std::vector<std::uint8_t> tail = randomBytes(static_cast<std::size_t>(c.tailBytes), 33);
  // These bytes follow the map and must not show in the picture.
  file.insert(file.end(), tail.begin(), tail.end());

  QStringList args = {QStringLiteral("render"),
                      QStringLiteral("--tiles"),
                      QString::fromStdString(dir.write("tiles.dat", tiles)),
                      QStringLiteral("--format"),
                      QString::fromUtf8(c.formatName),
                      QStringLiteral("--map"),
                      QString::fromStdString(dir.write("bg.map", file)),
                      QStringLiteral("-o"),
                      QString::fromStdString(dir.file("out.png"))};
  // The cases without a size are all 32 columns wide, and the program has to find the number of
  // rows from the file.
  if (c.sizeGiven)
    args << QStringLiteral("--size") << QStringLiteral("%1x%2").arg(c.cols).arg(c.rows);
  if (c.screens) args << QStringLiteral("--order") << QStringLiteral("screens");
  // Left out for two-byte entries, as --tile-base is for a base of 0, so those cases also test the
  // defaults.
  if (c.entryBytes == 1) args << QStringLiteral("--entry-bytes") << QStringLiteral("1");
  if (c.tileBase != 0) args << QStringLiteral("--tile-base") << QString::number(c.tileBase);
  const ProgramRun r = runQuillet(args);
  ASSERT_TRUE(r.finished);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QImage png =
      QImage(QString::fromStdString(dir.file("out.png"))).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(png.size(), QSize(c.cols * 8, c.pictureRows * 8));

  // Leaves out the tail, so that no cell can count as present because of bytes that are not the
  // map's.
  const std::size_t mapBytes = file.size() - tail.size();
  for (int y = 0; y < png.height(); ++y) {
    for (int x = 0; x < png.width(); ++x) {
      // In a 32-column map, pixel (13, 9) lies in cell 1 * 32 + 1 = 33.
      const std::size_t cell = static_cast<std::size_t>(y / 8) * c.cols + x / 8;
      // Stays the expected colour for a cell that is cut off or names no tile.
      Color16 colour = kMapBackground;
      // A cell the file holds whole names a tile, unless its number lies below the base or (in
      // a 1-byte map) past the tiles; 16-bit numbers past the tiles wrap, as ever.
      if (cell < cells.size() && place[cell] + c.entryBytes <= mapBytes) {
        const MapEntry e = cells[cell];
        // The base comes off after the flags are masked away, and in a signed int, so a number
        // below the base turns negative and is left undrawn.
        int t = (c.entryBytes == 1 ? e : e & 0x3FF) - c.tileBase;
        // Wraps after the base is taken off: with 64 tiles, 70 becomes 6. Negative numbers are not
        // wrapped.
        if (t >= c.tiles && c.entryBytes == 2) t %= c.tiles;
        if (t >= 0 && t < c.tiles) {
          const bool flipX = c.entryBytes == 2 && (e & 0x4000) != 0;
          const bool flipY = c.entryBytes == 2 && (e & 0x8000) != 0;
          // Bit 13 is random in the cells too but is not used here, so the picture must not depend
          // on it. Mode 7 indices run to 255 and take no palette offset.
          const int palette = c.entryBytes == 2 && c.format != SnesMode7 ? (e >> 10) & 7 : 0;
          // Flips mirror within the tile: pixel 10 of a row is column 2 of its cell, read from
          // column 5 when flipped.
          const int index = consoleIndex(tiles, c.format, t, flipX ? 7 - x % 8 : x % 8,
                                         flipY ? 7 - y % 8 : y % 8);
          // Index 0 is drawn as its palette's first colour, not as the map background. No palette
          // option was given, so the default colours apply.
          colour = defaultPalette[palette * 16 + index];
        }
      }
      ASSERT_EQ(png.pixel(x, y), widened(colour)) << x << ", " << y;
    }
  }
}

// The cut files end in telling places. 3 * 1024 + 777 = 3849 bytes hold one whole screen, then 28
// rows, 4 cells and half an entry of the second, and nothing of the third. 9 * 64 + 21 bytes reach
// 10 cells into the tenth row, which is still drawn. 1792 bytes are 28 rows; with screens the
// picture is filled up to 32 rows, without them it stays at 28.
INSTANTIATE_TEST_SUITE_P(
    ConvertersAndConsoles, ShapedRender,
    ::testing::Values(ShapedRenderCase{"snes4_64x64_screens", SnesFourBitplane, "snes4", 64, 64, 64,
                                       2, true, 0, -1, 6, true, 64},
                      ShapedRenderCase{"snes4_64x32_screens_base", SnesFourBitplane, "snes4", 64,
                                       64, 32, 2, true, 16, -1, 0, true, 32},
                      ShapedRenderCase{"snes4_96x32_screens_short", SnesFourBitplane, "snes4", 64,
                                       96, 32, 2, true, 0, 3 * 1024 + 777, 0, true, 32},
                      ShapedRenderCase{"snes4_32x64_screens_no_size", SnesFourBitplane, "snes4", 64,
                                       32, 64, 2, true, 0, -1, 0, false, 64},
                      ShapedRenderCase{"snes4_screens_no_size_made_whole", SnesFourBitplane,
                                       "snes4", 64, 32, 32, 2, true, 0, 1792, 0, false, 32},
                      ShapedRenderCase{"snes4_rows_1792_bytes", SnesFourBitplane, "snes4", 64, 32,
                                       28, 2, false, 0, -1, 0, false, 28},
                      ShapedRenderCase{"snes4_rows_half_row", SnesFourBitplane, "snes4", 64, 32, 10,
                                       2, false, 0, 9 * 64 + 21, 0, false, 10},
                      ShapedRenderCase{"mode7_128x128", SnesMode7, "mode7", 100, 128, 128, 1, false,
                                       0, -1, 0, true, 128},
                      ShapedRenderCase{"mode7_128x128_base_tail", SnesMode7, "mode7", 256, 128, 128,
                                       1, false, 8, -1, 16384, true, 128},
                      ShapedRenderCase{"mode7_bytes_no_size", SnesMode7, "mode7", 256, 32, 64, 1,
                                       false, 0, -1, 0, false, 64}));

// A file the editor refuses is refused by render and sheet with the same message: the line is
// the editor's notice, after the path where the notice does not name it.
class RefusedByBoth : public CommandTest {
 protected:
  QString makeText(const std::string& name, const std::string& text) {
    return makeFile(name, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
};

TEST_F(RefusedByBoth, TheCommandLineSaysWhatTheEditorShows) {
  const QString tiles = makeFile("tiles.dat", randomBytes(4096, 41));
  const QString map = makeFile("level.map", randomBytes(1920, 42));
  const QString missing = QString::fromStdString(dir.file("none"));
  // A path that exists and has a usual extension but cannot be read as a file.
  std::filesystem::create_directory(dir.file("folder.dat"));
  const struct {
    const char* what;
    FileKind kind;
    QString path;
  } cases[] = {
      {"missing palette file", FileKind::PaletteFile, missing + ".pal"},
      {"missing save state", FileKind::SaveState, missing + ".zst"},
      {"missing CGRAM file", FileKind::CgramFile, missing + ".cgr"},
      {"CGRAM file longer than CGRAM", FileKind::CgramFile, makeFilled("long.cgr", 600, 1)},
      {"GIMP line that is no colour", FileKind::PaintPalette,
       makeText("bad.gpl", "GIMP Palette\n1 2 x\n")},
      {"JASC-PAL *.pal short of its colours", FileKind::PaletteFile,
       makeText("short.pal", "JASC-PAL\n0100\n4\n0 0 0\n")},
      {"no palette at all", FileKind::PaintPalette, makeFilled("noise.act", 5, 7)},
      {"missing tile file", FileKind::TileFile, missing + ".dat"},
      {"tile file that is a folder", FileKind::TileFile,
       QString::fromStdString(dir.file("folder.dat"))},
      {"missing tilemap", FileKind::Tilemap, missing + ".map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so that the count of one below speaks of this case alone.
    script.notices.clear();
    ASSERT_EQ(app->opening->open(c.kind, c.path, 0), OpenResult::Failed);
    ASSERT_EQ(script.notices.size(), 1u);
    const QString notice = script.notices.back();

    QStringList args = {QStringLiteral("render"), QStringLiteral("--format"),
                        QStringLiteral("snes4"), QStringLiteral("-o"),
                        QString::fromStdString(dir.file("out.png"))};
    // The refused file goes under its own option and the other inputs are good files, so the error
    // can only be about that one.
    const bool tileFile = c.kind == FileKind::TileFile, tilemap = c.kind == FileKind::Tilemap;
    args << QStringLiteral("--tiles") << (tileFile ? c.path : tiles);
    args << QStringLiteral("--map") << (tilemap ? c.path : map);
    if (c.kind == FileKind::CgramFile) args << QStringLiteral("--cgram") << c.path;
    // Palette files, save states and paint palettes share the one option.
    if (!tileFile && !tilemap && c.kind != FileKind::CgramFile) {
      args << QStringLiteral("--palette") << c.path;
    }
    const ProgramRun r = runQuillet(args);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    const QString named = QLatin1Char('\'') + c.path + QLatin1Char('\'');
    // A notice that already quotes the path is expected as it stands; any other is expected after
    // the quoted path and a colon.
    const QString line = notice.contains(named) ? notice : named + QStringLiteral(": ") + notice;
    // Compares the whole of the error output, so a second message or a missing line end fails as
    // well.
    EXPECT_EQ(r.err.toStdString(), "quillet: " + line.toStdString() + "\n");
  }
}

// Converts through the program's own expandRgb565, unlike `widened` above; what is tested here is
// which colour stands at which place.
QRgb expanded(Color16 c) {
  const Rgb888 e = expandRgb565(c);
  return qRgb(e.r, e.g, e.b);
}

TEST(SheetCommand, WritesTheSheetIndicesWithThePaletteInUse) {
  TempDir dir;
  // 40 SNES 4-bitplane tiles and a few bytes of a 41st: three rows of the sheet.
  const std::vector<std::uint8_t> bytes = randomBytes(40 * 32 + 5, 21);
  const std::string tiles = dir.write("tiles.dat", bytes);
  const std::vector<std::uint8_t> palBytes = randomBytes(512, 22);
  const std::string pal = dir.write("colours.pal", palBytes);
  // The bank as loading it holds the bytes: zero after the file's.
  std::vector<std::uint8_t> bank(bytes);
  // The zeros give the unfinished last tile defined bytes to be read from past the end of the
  // file.
  bank.resize(2 * bytes.size(), 0);
  const IndexedSheet sheet = sheetIndices(
      bank.data(), bank.size(), static_cast<std::int32_t>(bytes.size()), SnesFourBitplane);
  // At 16 tiles a row, 40 or 41 tiles need three rows of 8 pixels.
  ASSERT_EQ(sheet.height, 24);
  std::array<Color16, 256> loaded{};
  loadPaletteBytes(loaded.data(), palBytes);

  // Both passes write sheet.png; the indices must stay the same, and only the colour table
  // changes.
  for (const bool withPalette : {false, true}) {
    QStringList args = {QStringLiteral("sheet"),
                        QStringLiteral("--tiles"),
                        QString::fromStdString(tiles),
                        QStringLiteral("--format"),
                        QStringLiteral("snes4"),
                        QStringLiteral("-o"),
                        QString::fromStdString(dir.file("sheet.png"))};
    if (withPalette) args << QStringLiteral("--palette") << QString::fromStdString(pal);
    const ProgramRun r = runQuillet(args);
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    const QImage png(QString::fromStdString(dir.file("sheet.png")));
    // Checked first because colour() and pixelIndex() on the image need an indexed format.
    ASSERT_EQ(png.format(), QImage::Format_Indexed8);
    ASSERT_EQ(png.size(), QSize(sheet.width, sheet.height));
    // The colour table is the loaded file's when --palette is given and the built-in one
    // otherwise.
    const Color16* palette = withPalette ? loaded.data() : defaultPalette.data();
    ASSERT_EQ(png.colorCount(), 256);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(png.color(i), expanded(palette[i])) << i;
    for (int y = 0; y < sheet.height; ++y) {
      for (int x = 0; x < sheet.width; ++x) {
        ASSERT_EQ(png.pixelIndex(x, y),
                  sheet.indices[static_cast<std::size_t>(y) * sheet.width + x])
            << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace quillet::test
