// `quillet render` and `quillet sheet` against the editor: the same files give the pixels of
// File > "E&xport map as PNG..." and the sheet's colour indices with the palette in use.
#include <gtest/gtest.h>

#include <QImage>

#include "app/ProgramRun.h"
#include "files/ImageExport.h"
#include "files/PaletteFile.h"
#include "files/commands/CommandTest.h"
#include "support/TestBytes.h"

namespace quillet::test {
namespace {

enum class PaletteKind { Builtin, PalFile, SaveState, PalAndCgram, Gimp };

struct RenderCase {
  TileFormat format;
  const char* formatName;
  PaletteKind palette;
};

void PrintTo(const RenderCase& c, std::ostream* os) {
  *os << c.formatName << "/" << static_cast<int>(c.palette);
}

class RenderCommand : public CommandTest, public ::testing::WithParamInterface<RenderCase> {
 protected:
  // 64 KiB of tiles, and a map whose entries reach past the last tile and use every palette
  // number and flip.
  void makeScene() {
    tiles = makeFile("tiles.dat", randomBytes(65536, 11));
    map = makeFile("level.map", randomBytes(1920, 12));
    pal = makeFile("colours.pal", randomBytes(512, 13));
    zst = makeFile("game.zst", randomBytes(0x618 + 512, 14));
    cgram = makeFile("sub.cgr", randomBytes(64, 15));
    std::string gimpText = "GIMP Palette\n";
    const std::vector<std::uint8_t> rgb = randomBytes(3 * 200, 16);
    for (std::size_t k = 0; k < 200; ++k) {
      gimpText += std::to_string(rgb[3 * k]) + " " + std::to_string(rgb[3 * k + 1]) + " " +
                  std::to_string(rgb[3 * k + 2]) + "\n";
    }
    gimp = makeFile("art.gpl", std::vector<std::uint8_t>(gimpText.begin(), gimpText.end()));
  }

  QImage editorExport(const RenderCase& c) {
    openTileFile(0, tiles);
    formatItem(c.format)->trigger();
    if (c.palette != PaletteKind::Builtin) {
      if (c.palette == PaletteKind::PalFile || c.palette == PaletteKind::PalAndCgram) {
        script.chooseFile(pal);
        app->palettes->loadPalFile();
      } else if (c.palette == PaletteKind::SaveState) {
        script.chooseFile(zst);
        app->palettes->loadZstPalette();
      } else {
        script.chooseFile(gimp);
        form().loadPaintPaletteAction->trigger();
      }
      if (c.palette == PaletteKind::PalAndCgram) {
        script.chooseFile(cgram);
        script.typeText(QStringLiteral("48"));
        form().loadCgramAction->trigger();
      }
      app->palettes->swapPalettes();  // the loaded palette in use
    }
    openTilemap(map);
    const QString out = QString::fromStdString(dir.file("editor.png"));
    script.chooseFile(out);
    app->exports->exportMapPng();
    return QImage(out);
  }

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
      args << QStringLiteral("--palette") << pal << QStringLiteral("--cgram") << cgram + "@48";
    }
    if (c.palette == PaletteKind::Gimp) args << QStringLiteral("--palette") << gimp;
    return args << QStringLiteral("-o") << QString::fromStdString(dir.file(out));
  }

  QImage rendered(const QStringList& args, const char* out) {
    const ProgramRun r = runQuillet(args);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    return QImage(QString::fromStdString(dir.file(out)));
  }

  QString tiles, map, pal, zst, cgram, gimp;
};

TEST_P(RenderCommand, WritesTheEditorsMapExport) {
  makeScene();
  const RenderCase& c = GetParam();
  const QImage expected = editorExport(c).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(expected.size(), QSize(32 * 8, 30 * 8));
  const QImage png = rendered(renderArgs(c, "render.png"), "render.png");
  ASSERT_EQ(png.size(), expected.size());
  const QImage actual = png.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << x << ", " << y;
    }
  }
}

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

class ScaledRender : public RenderCommand {};

TEST_F(ScaledRender, EveryPixelBecomesABlockOfTheScale) {
  makeScene();
  const RenderCase c{SnesFourBitplane, "snes4", PaletteKind::PalFile};
  const QImage one =
      rendered(renderArgs(c, "one.png"), "one.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(one.size(), QSize(256, 240));
  for (int scale : {1, 2, 4}) {
    QStringList args = renderArgs(c, "scaled.png");
    args << QStringLiteral("--scale") << QString::number(scale);
    const QImage big = rendered(args, "scaled.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(big.size(), one.size() * scale) << scale;
    for (int y = 0; y < big.height(); ++y) {
      for (int x = 0; x < big.width(); ++x) {
        ASSERT_EQ(big.pixel(x, y), one.pixel(x / scale, y / scale))
            << scale << ": " << x << ", " << y;
      }
    }
  }
}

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
  bank.resize(2 * bytes.size(), 0);
  const IndexedSheet sheet = sheetIndices(
      bank.data(), bank.size(), static_cast<std::int32_t>(bytes.size()), SnesFourBitplane);
  ASSERT_EQ(sheet.height, 24);
  std::array<Color16, 256> loaded{};
  loadPaletteBytes(loaded.data(), palBytes);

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
    ASSERT_EQ(png.format(), QImage::Format_Indexed8);
    ASSERT_EQ(png.size(), QSize(sheet.width, sheet.height));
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
