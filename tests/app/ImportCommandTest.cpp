// `quillet import` as a process: the three files it writes, drawn by `quillet render`, give back
// the picture pixel for pixel; what it refuses comes with its status and one line, and nothing
// is written then.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/ProgramRun.h"
#include "engine/PixelOps.h"
#include "formats/PaletteFile.h"
#include "support/TempDir.h"

namespace quillet::test {
namespace {

// The result is opaque, since qRgb sets alpha to 255. It can therefore be compared directly with
// pixel() of an RGB32 image, which reports alpha 255 too.
QRgb expanded(Color16 c) {
  const Rgb888 e = expandRgb565(c);
  return qRgb(e.r, e.g, e.b);
}

// A 256 x 240 screen: 20 shapes of up to 16 colour places in 5 colour schemes whose colours
// come in other orders, flipped at random, one cell in five blank. Every colour is one a CGRAM
// word holds, so that the palette file gives it back exactly.
QImage gameScreen() {
  // The seed is fixed and the generator's sequence is laid down by the standard, so the calls
  // below give the same picture each time. Tests call this function again instead of sharing an
  // image, and a change in the order of the random draws changes the whole picture.
  std::mt19937 random(17);
  // 150 bytes are 75 two-byte colour words: 5 schemes of 15 colours. The sixteenth colour of a
  // scheme is colour 0, which all five share and which is not taken from these words.
  std::vector<std::uint8_t> words(2 * 5 * 15);
  for (auto& b : words) b = static_cast<std::uint8_t>(random());
  std::array<Color16, 256> colours{};
  loadSaveStatePalette(colours.data(), words);
  std::vector<std::array<std::uint8_t, 64>> shapes(20);
  for (auto& shape : shapes) {
    for (auto& place : shape) place = static_cast<std::uint8_t>(random() % 16);
  }
  QImage image(256, 240, QImage::Format_RGB32);
  // Blank cells keep this fill. It is the same colour that place 0 of a shape gets below, so blank
  // cells and the holes in shapes show one common backdrop.
  image.fill(expanded(0));
  for (int cy = 0; cy < 30; ++cy) {
    for (int cx = 0; cx < 32; ++cx) {
      // cx | cy is 0 only for the top left cell, which is therefore blank whatever the seed. The
      // test stops there for that cell, so no random number is drawn for it.
      if ((cx | cy) == 0 || random() % 5 == 0) continue;
      const auto& shape = shapes[random() % shapes.size()];
      const int scheme = static_cast<int>(random() % 5);
      const bool fx = random() % 2, fy = random() % 2;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          // A flip reads the shape from its far side: with fy set, picture row 0 takes shape row
          // 7, which starts at index 56. Both flips together turn the shape by 180 degrees.
          const int place = shape[(fy ? 7 - y : y) * 8 + (fx ? 7 - x : x)];
          // The 15 places other than 0 map to 15 different entries of the scheme, rotated by three
          // per scheme. In scheme 1, place 12 gives (12 + 3) % 15 = 0 and so colours[15], while
          // place 11 gives colours[29]. The same shape thus has its colours in another order in
          // each scheme, and an importer has to order the subpalettes alike to share tiles.
          const Color16 c = place == 0 ? 0 : colours[scheme * 15 + (place + 3 * scheme) % 15];
          image.setPixel(cx * 8 + x, cy * 8 + y, expanded(c));
        }
      }
    }
  }
  return image;
}

// googletest builds a new fixture object for each test, so the fixed file names below do not clash
// between tests. Within one test they are shared, and a second run writes over the outputs of the
// first.
class ImportCommand : public ::testing::Test {
 protected:
  QString path(const char* name) const { return QString::fromStdString(dir.file(name)); }
  // A complete command line that the program accepts for a good picture. Tests append options to
  // the returned list, or find an option with indexOf and replace the element after it, so each
  // option must stay directly in front of its value.
  QStringList importArgs(const QString& picture) const {
    return {QStringLiteral("import"),      picture,
            QStringLiteral("--format"),    QStringLiteral("snes4"),
            QStringLiteral("-o"),          path("tiles.dat"),
            QStringLiteral("--map-out"),   path("level.map"),
            QStringLiteral("--cgram-out"), path("colours.cgr")};
  }
  // The names must match the outputs in importArgs. One file out of the three is enough to make
  // this true, so a run that stops half way through its writing is noticed as well.
  bool anyOutput() const {
    for (const char* name : {"tiles.dat", "level.map", "colours.cgr"}) {
      if (std::filesystem::exists(dir.file(name))) return true;
    }
    return false;
  }
  TempDir dir;
};

// A file that cannot be opened gives an empty vector and no error of its own. The callers' size
// checks are what report a missing output.
std::vector<std::uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is closed when the function returns, so the bytes are in the file before a test
// starts the program that reads it.
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The number a summary line starts with: the new tiles.
int tilesIn(const QString& summary) {
  // For "0 tiles from tile 21" this gives 0. toInt also gives 0 for text that is no number, so
  // tests check the wording of the summary separately.
  return summary.section(QLatin1Char(' '), 0, 0).toInt();
}

// `quillet render` of the three files written draws `picture` pixel for pixel; `shape` holds
// the render options that read the map (size, order, entry bytes) when it is not 32 columns of
// 16-bit entries row after row.
void expectRenderDrawsBack(const TempDir& dir, const QImage& picture, const char* map = "level.map",
                           const QString& format = "snes4", const QStringList& shape = {}) {
  const auto path = [&](const char* name) { return QString::fromStdString(dir.file(name)); };
  const ProgramRun render =
      runQuillet(QStringList{QStringLiteral("render"), QStringLiteral("--tiles"), path("tiles.dat"),
                             QStringLiteral("--format"), format, QStringLiteral("--map"), path(map),
                             QStringLiteral("--cgram"), path("colours.cgr"), QStringLiteral("-o"),
                             path("drawn.png")}
                 << shape);
  ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
  const QImage drawn = QImage(path("drawn.png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(drawn.size(), picture.size());
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      ASSERT_EQ(drawn.pixel(x, y), picture.pixel(x, y)) << x << ", " << y;
    }
  }
}

TEST_F(ImportCommand, RenderOfTheThreeFilesDrawsThePictureBack) {
  const QImage picture = gameScreen();
  ASSERT_TRUE(picture.save(path("screen.png")));
  const ProgramRun run = runQuillet(importArgs(path("screen.png")));
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty());
  // 960 cells are 32 x 30, so blank cells count too. The five schemes have to come out as exactly
  // five subpalettes, although colour 0 belongs to all of them.
  EXPECT_TRUE(run.out.contains(QStringLiteral("5 subpalettes, 960 cells")))
      << run.out.toStdString();
  // 20 shapes and the blank tile: the shapes are shared by all five schemes.
  EXPECT_LE(tilesIn(run.out), 21) << run.out.toStdString();
  // The file holds all of CGRAM, 256 entries of two bytes, though five subpalettes fill only 80 of
  // them.
  EXPECT_EQ(fileBytes(dir.file("colours.cgr")).size(), 512u);
  expectRenderDrawsBack(dir, picture);
}

// After 40 tiles of --tiles-in (or 8 blank ones), in subpalettes 2 on: the kept tiles' bytes
// come first, the tiles of --tiles-in past the picture's stay as they were, every entry names a
// tile and a subpalette from the bases on, the colours land at CGRAM entry 32, and render draws
// the picture back.
TEST_F(ImportCommand, BasesKeepTheFirstTilesAndMoveTheColours) {
  const QImage picture = gameScreen();
  ASSERT_TRUE(picture.save(path("screen.png")));
  std::mt19937 random(5);
  // 200 tiles of 32 bytes are 6400 bytes, far more than the 40 kept tiles and the picture's tiles
  // need. That leaves old tiles behind the new ones, whose survival is checked below.
  std::vector<std::uint8_t> kept(200 * 32);
  for (auto& b : kept) b = static_cast<std::uint8_t>(random());
  writeBytes(dir.file("kept.dat"), kept);
  const struct {
    const char* name;
    QStringList options;
    int tileBase;
    std::size_t tilesInBytes;
    std::vector<std::uint8_t> first;
  } cases[] = {
      {"--tiles-in, --tile-base 40",
       {QStringLiteral("--tiles-in"), path("kept.dat"), QStringLiteral("--tile-base"),
        QStringLiteral("40"), QStringLiteral("--palette-base"), QStringLiteral("2")},
       40,
       kept.size(),
       std::vector<std::uint8_t>(kept.begin(), kept.begin() + 40 * 32)},
      {"--tile-base 8 alone",
       {QStringLiteral("--tile-base"), QStringLiteral("8"), QStringLiteral("--palette-base"),
        QStringLiteral("2")},
       8,
       0,
       std::vector<std::uint8_t>(8 * 32, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = runQuillet(importArgs(path("screen.png")) << c.options);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral(" tiles from tile ") + QString::number(c.tileBase)))
        << run.out.toStdString();
    const std::vector<std::uint8_t> tiles = fileBytes(dir.file("tiles.dat"));
    // The first byte after the picture's tiles. With 21 new tiles from tile 40 on, it is (40 + 21)
    // * 32 = 1952. The file is then still 6400 bytes long, because the tiles read in reach
    // further. With --tile-base 8 alone, nothing lies behind the picture's tiles and the file ends
    // here.
    const std::size_t pictureEnd = (c.tileBase + tilesIn(run.out)) * 32u;
    ASSERT_EQ(tiles.size(), std::max(pictureEnd, c.tilesInBytes));
    EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), tiles.begin()));
    // Without --tiles-in this range is empty and the comparison holds trivially. The size check
    // above has to come first, since it keeps both iterators inside their vectors.
    EXPECT_TRUE(std::equal(tiles.begin() + pictureEnd, tiles.end(), kept.begin() + pictureEnd));
    const std::vector<std::uint8_t> map = fileBytes(dir.file("level.map"));
    ASSERT_EQ(map.size(), 960u * 2);
    for (std::size_t i = 0; i < map.size(); i += 2) {
      // Map entries are stored low byte first: bits 0 to 9 are the tile and bits 10 to 12 the
      // subpalette. The bytes 0x28 0x08 make 0x0828, which is tile 40 in subpalette 2. The limits
      // hold for blank cells as well, which must not point at a kept tile.
      const int entry = map[i] | map[i + 1] << 8;
      ASSERT_GE(entry & 0x3FF, c.tileBase) << i;
      ASSERT_GE((entry >> 10) & 7, 2) << i;
    }
    const std::vector<std::uint8_t> cgram = fileBytes(dir.file("colours.cgr"));
    ASSERT_EQ(cgram.size(), 512u);
    // Two subpalettes of 16 entries of two bytes make 64 bytes, so entry 32 starts at byte 64.
    // Bytes 64 and 65 are the low and high byte of its colour.
    EXPECT_TRUE(std::all_of(cgram.begin(), cgram.begin() + 64, [&](std::uint8_t b) {
      return b == cgram[64] || b == cgram[65];  // colour 0, the backdrop, below subpalette 2
    }));
    expectRenderDrawsBack(dir, picture);
  }
}

// The picture imported after its own tiles adds none and writes the same map; flipped halves
// share their tiles only with flips.
TEST_F(ImportCommand, TilesInAreReusedAndNoFlipsMakesMore) {
  const QImage picture = gameScreen();
  ASSERT_TRUE(picture.save(path("screen.png")));
  ASSERT_EQ(runQuillet(importArgs(path("screen.png"))).exitCode, 0);
  // The tiles move to another name because the program refuses to write over its --tiles-in file,
  // and importArgs names tiles.dat as the output. The map is read into memory here for a like
  // reason: the next run replaces level.map.
  std::filesystem::rename(dir.file("tiles.dat"), dir.file("first.dat"));
  const std::vector<std::uint8_t> first = fileBytes(dir.file("first.dat"));
  const std::vector<std::uint8_t> map = fileBytes(dir.file("level.map"));
  const ProgramRun again = runQuillet(importArgs(path("screen.png"))
                                      << QStringLiteral("--tiles-in") << path("first.dat"));
  ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
  // Without --tile-base the new tiles would start right behind those read in, so 672 bytes of
  // tiles give "0 tiles from tile 21".
  EXPECT_TRUE(again.out.startsWith(QStringLiteral("0 tiles from tile ") +
                                   QString::number(first.size() / 32)))
      << again.out.toStdString();
  EXPECT_EQ(fileBytes(dir.file("tiles.dat")), first);
  EXPECT_EQ(fileBytes(dir.file("level.map")), map);
  expectRenderDrawsBack(dir, picture);

  // The left half mirrored into the right one.
  QImage halves = picture.copy(0, 0, 256, 240);
  for (int y = 0; y < 240; ++y) {
    // Column 128 takes column 127 and column 255 takes column 0. The axis lies on a cell border,
    // so each cell on the right is the whole mirror image of one on the left, and not a mix of two
    // cells.
    for (int x = 128; x < 256; ++x) halves.setPixel(x, y, halves.pixel(255 - x, y));
  }
  ASSERT_TRUE(halves.save(path("halves.png")));
  const ProgramRun flips = runQuillet(importArgs(path("halves.png")));
  ASSERT_EQ(flips.exitCode, 0) << flips.err.toStdString();
  const ProgramRun noFlips =
      runQuillet(importArgs(path("halves.png")) << QStringLiteral("--no-flips"));
  ASSERT_EQ(noFlips.exitCode, 0) << noFlips.err.toStdString();
  EXPECT_GT(tilesIn(noFlips.out), tilesIn(flips.out))
      << flips.out.toStdString() << " / " << noFlips.out.toStdString();
  expectRenderDrawsBack(dir, halves);
}

// A picture of `cols` x `rows` cells drawn from `patterns` random patterns of `colours` colours
// (colour 0 the backdrop), each cell one of them: at most patterns + 1 tiles.
QImage patternPicture(int cols, int rows, int patterns, int colours, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> words(2 * 256);
  for (auto& b : words) b = static_cast<std::uint8_t>(random());
  std::array<Color16, 256> table{};
  loadSaveStatePalette(table.data(), words);
  table[0] = 0;
  std::vector<std::array<std::uint8_t, 64>> shapes(patterns);
  for (auto& shape : shapes) {
    for (auto& place : shape) place = static_cast<std::uint8_t>(random() % colours);
  }
  QImage image(cols * 8, rows * 8, QImage::Format_RGB32);
  image.fill(expanded(0));
  for (int cy = 0; cy < rows; ++cy) {
    for (int cx = 0; cx < cols; ++cx) {
      if ((cx | cy) == 0) continue;
      const auto& shape = shapes[random() % shapes.size()];
      for (int i = 0; i < 64; ++i) {
        image.setPixel(cx * 8 + i % 8, cy * 8 + i / 8, expanded(table[shape[i]]));
      }
    }
  }
  return image;
}

// Pictures as large as a map layout holds: a 512 x 512 SNES picture as four 32 x 32 screens
// (the default for 64-cell-wide maps) or row after row, and a 1024 x 1024 Mode 7 picture as
// 128 x 128 one-byte cells. Each map file holds its cells in that order, and render reading it
// so draws the picture back.
TEST_F(ImportCommand, LargePicturesComeInTheShapesGamesStoreThem) {
  const QImage snes = patternPicture(64, 64, 300, 16, 3);
  const QImage mode7 = patternPicture(128, 128, 250, 200, 4);
  ASSERT_TRUE(snes.save(path("snes.png")));
  ASSERT_TRUE(mode7.save(path("mode7.png")));
  const struct {
    const char* name;
    const QImage& picture;
    QStringList args;
    const char* format;
    const char* summary;
    std::size_t mapBytes;
    QStringList shape;
  } cases[] = {
      {"four screens",
       snes,
       importArgs(path("snes.png")),
       "snes4",
       " subpalettes, 4096 cells (64 x 64 in screens)",
       8192,
       {"--size", "64x64", "--order", "screens"}},
      {"rows asked for",
       snes,
       importArgs(path("snes.png")) << QStringLiteral("--order") << QStringLiteral("rows"),
       "snes4",
       " subpalettes, 4096 cells (64 x 64)",
       8192,
       {"--size", "64x64"}},
      {"Mode 7",
       mode7,
       importArgs(path("mode7.png")),
       "mode7",
       " 1 subpalettes, 16384 cells (128 x 128)",
       16384,
       {"--size", "128x128", "--entry-bytes", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList args = c.args;
    args[args.indexOf(QStringLiteral("--format")) + 1] = QString::fromUtf8(c.format);
    const ProgramRun run = runQuillet(args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.summary))) << run.out.toStdString();
    EXPECT_EQ(fileBytes(dir.file("level.map")).size(), c.mapBytes);
    expectRenderDrawsBack(dir, c.picture, "level.map", QString::fromUtf8(c.format), c.shape);
  }
  // In screen order the file's second 1024 entries are the top-right screen: its first entry is
  // the one of cell (32, 0) in row order.
  ASSERT_EQ(runQuillet(importArgs(path("snes.png"))).exitCode, 0);
  const std::vector<std::uint8_t> screens = fileBytes(dir.file("level.map"));
  ASSERT_EQ(runQuillet(importArgs(path("snes.png"))
                       << QStringLiteral("--order") << QStringLiteral("rows"))
                .exitCode,
            0);
  const std::vector<std::uint8_t> rows = fileBytes(dir.file("level.map"));
  for (int cell = 0; cell < 4096; ++cell) {
    const int col = cell % 64, row = cell / 64;
    const int screen = (row / 32) * 2 + col / 32;
    const std::size_t inScreens = (screen * 1024 + (row % 32) * 32 + col % 32) * 2u;
    ASSERT_EQ(screens[inScreens], rows[cell * 2u]) << col << ", " << row;
    ASSERT_EQ(screens[inScreens + 1], rows[cell * 2u + 1]) << col << ", " << row;
  }
}

// Two screens into one tile set: the second, the first mirrored, adds no tile; each map draws
// its own picture back through the shared tiles and palette.
TEST_F(ImportCommand, SeveralPicturesShareOneTileSet) {
  const QImage first = gameScreen();
  const QImage second = first.mirrored(true, false);
  ASSERT_TRUE(first.save(path("first.png")));
  ASSERT_TRUE(second.save(path("second.png")));
  const ProgramRun alone = runQuillet(importArgs(path("first.png")));
  ASSERT_EQ(alone.exitCode, 0) << alone.err.toStdString();
  QStringList both = importArgs(path("first.png"));
  both.insert(2, path("second.png"));
  both[both.indexOf(QStringLiteral("--map-out")) + 1] =
      path("first.map") + "," + path("second.map");
  const ProgramRun run = runQuillet(both);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(tilesIn(run.out), tilesIn(alone.out)) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("960 cells (32 x 30), 960 cells (32 x 30)")))
      << run.out.toStdString();
  expectRenderDrawsBack(dir, first, "first.map");
  expectRenderDrawsBack(dir, second, "second.map");

  // Pictures of other sizes than the first, wider and smaller: each map draws its own back.
  const QImage wide = patternPicture(64, 32, 30, 4, 5);
  const QImage small = patternPicture(3, 2, 4, 3, 6);
  ASSERT_TRUE(wide.save(path("wide.png")));
  ASSERT_TRUE(small.save(path("small.png")));
  QStringList sizes = importArgs(path("first.png"));
  sizes.insert(2, path("wide.png"));
  sizes.insert(3, path("small.png"));
  sizes[sizes.indexOf(QStringLiteral("--map-out")) + 1] =
      path("first.map") + "," + path("wide.map") + "," + path("small.map");
  const ProgramRun sized = runQuillet(sizes);
  ASSERT_EQ(sized.exitCode, 0) << sized.err.toStdString();
  EXPECT_TRUE(sized.out.contains(
      QStringLiteral("960 cells (32 x 30), 2048 cells (64 x 32 in screens), 6 cells (3 x 2)")))
      << sized.out.toStdString();
  expectRenderDrawsBack(dir, first, "first.map");
  expectRenderDrawsBack(dir, wide, "wide.map", "snes4", {"--size", "64x32", "--order", "screens"});
  expectRenderDrawsBack(dir, small, "small.map", "snes4", {"--size", "3x2"});

  QStringList oneMap = both;
  oneMap[oneMap.indexOf(QStringLiteral("--map-out")) + 1] = path("first.map");
  const ProgramRun refused = runQuillet(oneMap);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_TRUE(refused.err.contains(QStringLiteral("one for each of the 2 pictures")))
      << refused.err.toStdString();
}

// The cells of the mask that are not all black get the priority bit, the others keep it clear;
// everything else of the map is as without the mask. A mask of another size, or one for Mode 7
// maps, is refused and nothing is written.
TEST_F(ImportCommand, PriorityComesFromTheMaskCells) {
  const QImage picture = gameScreen();
  ASSERT_TRUE(picture.save(path("screen.png")));
  QImage mask(256, 240, QImage::Format_RGB32);
  mask.fill(Qt::black);
  std::vector<bool> front(960);
  for (int cell = 0; cell < 960; cell += 7) {
    front[cell] = true;
    mask.setPixel((cell % 32) * 8 + cell % 8, (cell / 32) * 8 + cell % 5, qRgb(0, 0, 8));
  }
  ASSERT_TRUE(mask.save(path("mask.png")));
  ASSERT_EQ(runQuillet(importArgs(path("screen.png"))).exitCode, 0);
  const std::vector<std::uint8_t> plain = fileBytes(dir.file("level.map"));
  const ProgramRun run = runQuillet(importArgs(path("screen.png"))
                                    << QStringLiteral("--priority-from") << path("mask.png"));
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const std::vector<std::uint8_t> map = fileBytes(dir.file("level.map"));
  ASSERT_EQ(map.size(), plain.size());
  for (int cell = 0; cell < 960; ++cell) {
    const int entry = map[cell * 2] | map[cell * 2 + 1] << 8;
    const int before = plain[cell * 2] | plain[cell * 2 + 1] << 8;
    EXPECT_EQ((entry >> 13) & 1, front[cell] ? 1 : 0) << cell;
    EXPECT_EQ(entry & ~(1 << 13), before) << cell;
  }

  std::filesystem::remove(dir.file("tiles.dat"));
  std::filesystem::remove(dir.file("level.map"));
  std::filesystem::remove(dir.file("colours.cgr"));
  ASSERT_TRUE(mask.copy(0, 0, 256, 232).save(path("short.png")));
  QStringList mode7 = importArgs(path("screen.png"))
                      << QStringLiteral("--priority-from") << path("mask.png");
  mode7[mode7.indexOf(QStringLiteral("--format")) + 1] = QStringLiteral("mode7");
  const struct {
    const char* name;
    QStringList args;
    int status;
    const char* says;
  } refusals[] = {
      {"other size",
       importArgs(path("screen.png")) << QStringLiteral("--priority-from") << path("short.png"), 1,
       "The priority picture is 256 x 232 pixels: it must be as large as the picture, 256 x 240."},
      {"Mode 7", mode7, 2, "Mode 7 map entries hold no priority bit"},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.name);
    const ProgramRun refused = runQuillet(c.args);
    EXPECT_EQ(refused.exitCode, c.status);
    EXPECT_TRUE(refused.err.contains(QString::fromUtf8(c.says))) << refused.err.toStdString();
    EXPECT_FALSE(anyOutput());
  }
}

TEST_F(ImportCommand, RefusesWithItsStatusAndWritesNothing) {
  ASSERT_TRUE(gameScreen().save(path("screen.png")));
  QImage odd(20, 16, QImage::Format_RGB32);
  odd.fill(Qt::black);
  ASSERT_TRUE(odd.save(path("odd.png")));
  QStringList overInput = importArgs(path("screen.png"));
  overInput[overInput.indexOf(QStringLiteral("--map-out")) + 1] = path("screen.png");
  QStringList sameTwice = importArgs(path("screen.png"));
  sameTwice[sameTwice.indexOf(QStringLiteral("--cgram-out")) + 1] = path("tiles.dat");
  QStringList onePalette = importArgs(path("screen.png"));
  onePalette << QStringLiteral("--subpalettes") << QStringLiteral("1");
  QStringList tilesNowhere = importArgs(path("screen.png"));
  tilesNowhere[tilesNowhere.indexOf(QStringLiteral("-o")) + 1] = path("no-such-folder/tiles.dat");
  writeBytes(dir.file("odd.dat"), std::vector<std::uint8_t>(100, 1));
  QStringList overTilesIn = importArgs(path("screen.png"));
  overTilesIn << QStringLiteral("--tiles-in") << path("odd.dat");
  overTilesIn[overTilesIn.indexOf(QStringLiteral("-o")) + 1] = path("odd.dat");
  QStringList noMap = importArgs(path("screen.png"));
  noMap.erase(noMap.begin() + noMap.indexOf(QStringLiteral("--map-out")),
              noMap.begin() + noMap.indexOf(QStringLiteral("--map-out")) + 2);
  const struct {
    const char* name;
    QStringList args;
    int status;
    const char* says;
  } cases[] = {
      {"map over the picture", overInput, 2, "would overwrite the picture"},
      {"two outputs one file", sameTwice, 2, "name the same file"},
      {"no map output", noMap, 2, "import needs --map-out"},
      {"nine subpalettes",
       importArgs(path("screen.png")) << QStringLiteral("--subpalettes") << QStringLiteral("9"), 2,
       "--subpalettes takes 1 to 8"},
      {"five schemes in one subpalette", onePalette, 1, "needs "},
      {"size off the cell grid", importArgs(path("odd.png")), 1, "20"},
      {"no picture file", importArgs(path("missing.png")), 1, "missing.png"},
      {"tiles into a missing folder", tilesNowhere, 1, "tiles.dat': Could not Save Tile File."},
      {"no room after the tile base",
       importArgs(path("screen.png")) << QStringLiteral("--tile-base") << QStringLiteral("1020"), 1,
       "From tile 1020 on there is room for 4 tiles, but the picture needs"},
      {"subpalettes past the eighth",
       importArgs(path("screen.png")) << QStringLiteral("--palette-base") << QStringLiteral("4")
                                      << QStringLiteral("--subpalettes") << QStringLiteral("5"),
       2, "make 9 subpalettes: there are 8"},
      {"five schemes from subpalette 4",
       importArgs(path("screen.png")) << QStringLiteral("--palette-base") << QStringLiteral("4"), 1,
       "needs 5 subpalettes: at most 4"},
      {"tiles-in of another format's length",
       importArgs(path("screen.png")) << QStringLiteral("--tiles-in") << path("odd.dat"), 1,
       "holds 100 bytes: that is no whole number of 32-byte tiles"},
      {"tiles over the tiles-in file", overTilesIn, 2, "would overwrite the --tiles-in file"},
      {"screens of 30 rows",
       importArgs(path("screen.png")) << QStringLiteral("--order") << QStringLiteral("screens"), 1,
       "The picture has 32 x 30 cells: screen order needs whole screens of 32 x 32 cells."},
      {"two masks for one picture",
       importArgs(path("screen.png"))
           << QStringLiteral("--priority-from") << path("a.png") + "," + path("b.png"),
       2, "--priority-from names 2 pictures, one for each of the 1 picture"},
      {"map over a mask",
       importArgs(path("screen.png")) << QStringLiteral("--priority-from") << path("level.map"), 2,
       "would overwrite the --priority-from picture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = runQuillet(c.args);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, c.status);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("quillet: "))) << run.err.toStdString();
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(anyOutput());
  }
}

}  // namespace
}  // namespace quillet::test
