// `quillet import` as a process: the three files it writes, drawn by `quillet render`, give back
// the picture pixel for pixel; what it refuses comes with its status and one line, and nothing
// is written then.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/ProgramRun.h"
#include "engine/PixelOps.h"
#include "files/PaletteFile.h"
#include "support/TempDir.h"

namespace quillet::test {
namespace {

QRgb expanded(Color16 c) {
  const Rgb888 e = expandRgb565(c);
  return qRgb(e.r, e.g, e.b);
}

// A 256 x 240 screen: 20 shapes of up to 16 colour places in 5 colour schemes whose colours
// come in other orders, flipped at random, one cell in five blank. Every colour is one a CGRAM
// word holds, so that the palette file gives it back exactly.
QImage gameScreen() {
  std::mt19937 random(17);
  std::vector<std::uint8_t> words(2 * 5 * 15);
  for (auto& b : words) b = static_cast<std::uint8_t>(random());
  std::array<Color16, 256> colours{};
  loadSaveStatePalette(colours.data(), words);
  std::vector<std::array<std::uint8_t, 64>> shapes(20);
  for (auto& shape : shapes) {
    for (auto& place : shape) place = static_cast<std::uint8_t>(random() % 16);
  }
  QImage image(256, 240, QImage::Format_RGB32);
  image.fill(expanded(0));
  for (int cy = 0; cy < 30; ++cy) {
    for (int cx = 0; cx < 32; ++cx) {
      if ((cx | cy) == 0 || random() % 5 == 0) continue;
      const auto& shape = shapes[random() % shapes.size()];
      const int scheme = static_cast<int>(random() % 5);
      const bool fx = random() % 2, fy = random() % 2;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          const int place = shape[(fy ? 7 - y : y) * 8 + (fx ? 7 - x : x)];
          const Color16 c = place == 0 ? 0 : colours[scheme * 15 + (place + 3 * scheme) % 15];
          image.setPixel(cx * 8 + x, cy * 8 + y, expanded(c));
        }
      }
    }
  }
  return image;
}

class ImportCommand : public ::testing::Test {
 protected:
  QString path(const char* name) const { return QString::fromStdString(dir.file(name)); }
  QStringList importArgs(const QString& picture) const {
    return {QStringLiteral("import"),      picture,
            QStringLiteral("--format"),    QStringLiteral("snes4"),
            QStringLiteral("-o"),          path("tiles.dat"),
            QStringLiteral("--map-out"),   path("level.map"),
            QStringLiteral("--cgram-out"), path("colours.cgr")};
  }
  bool anyOutput() const {
    for (const char* name : {"tiles.dat", "level.map", "colours.cgr"}) {
      if (std::filesystem::exists(dir.file(name))) return true;
    }
    return false;
  }
  TempDir dir;
};

TEST_F(ImportCommand, RenderOfTheThreeFilesDrawsThePictureBack) {
  const QImage picture = gameScreen();
  ASSERT_TRUE(picture.save(path("screen.png")));
  const ProgramRun run = runQuillet(importArgs(path("screen.png")));
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty());
  EXPECT_TRUE(run.out.contains(QStringLiteral("5 subpalettes, 960 cells")))
      << run.out.toStdString();
  // 20 shapes and the blank tile: the shapes are shared by all five schemes.
  EXPECT_LE(run.out.section(QLatin1Char(' '), 0, 0).toInt(), 21) << run.out.toStdString();

  std::ifstream cgram(dir.file("colours.cgr"), std::ios::binary);
  const std::vector<char> words((std::istreambuf_iterator<char>(cgram)), {});
  EXPECT_EQ(words.size(), 512u);

  const ProgramRun render =
      runQuillet({QStringLiteral("render"), QStringLiteral("--tiles"), path("tiles.dat"),
                  QStringLiteral("--format"), QStringLiteral("snes4"), QStringLiteral("--map"),
                  path("level.map"), QStringLiteral("--cgram"), path("colours.cgr"),
                  QStringLiteral("-o"), path("drawn.png")});
  ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
  const QImage drawn = QImage(path("drawn.png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(drawn.size(), picture.size());
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      ASSERT_EQ(drawn.pixel(x, y), picture.pixel(x, y)) << x << ", " << y;
    }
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
