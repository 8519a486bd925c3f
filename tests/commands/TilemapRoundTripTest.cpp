// Tilemaps of every length through the menu: opened, saved without a change of size, and given
// back byte for byte; and the PNG export of a map larger than the view.
#include <QImage>

#include "commands/CommandTest.h"
#include "engine/PixelOps.h"
#include "state/MapViewRendering.h"
#include "support/ReferenceEngine.h"
#include "support/TestBytes.h"

namespace quillet::test {
namespace {

class TilemapRoundTrip : public CommandTest, public ::testing::WithParamInterface<std::size_t> {};

// A file at least as long as the 32 x 30 map it opens as comes back byte for byte; a shorter
// one as the whole map, its bytes and then the zeros the map shows past them.
TEST_P(TilemapRoundTrip, OpenAndSaveGiveBackTheSameBytes) {
  const std::size_t length = GetParam();
  const QString path = makeFile("level.map", countingBytes(length, 3));
  openTilemap(path);
  std::vector<std::uint8_t> expected = countingBytes(length, 3);
  if (expected.size() < 1920) expected.resize(1920, 0);
  mapWindow().saveTilemapAction->trigger();
  EXPECT_EQ(script.notices.back(), "Tilemap File Saved");
  EXPECT_EQ(readAll(path.toStdString()), expected);

  // Save As writes the same bytes to the new file.
  const QString copy = QString::fromStdString(dir.file("copy.map"));
  script.chooseFile(copy);
  mapWindow().saveTilemapAsAction->trigger();
  EXPECT_EQ(readAll(copy.toStdString()), expected);
}

// Short, odd, whole rows and not, the old 32 x 30 size and round it, the entry buffer's 12800
// bytes and round it, and a file with bytes past the buffer.
INSTANTIATE_TEST_SUITE_P(Lengths, TilemapRoundTrip,
                         ::testing::Values(0, 1, 2, 63, 64, 1919, 1920, 1921, 2047, 2048, 4097,
                                           8192, 12799, 12800, 12801, 20000, 40001));

// A file longer than the entry buffer keeps the bytes past it whatever size the keys set: here
// the map made 32 x 200 to reach an entry far below the 32 x 30 it opens with.
TEST_F(TilemapRoundTrip, AnEditKeepsEveryOtherByteAndTheLength) {
  const QString path = makeFile("level.map", countingBytes(20001));
  openTilemap(path);
  app->document->resizeMap(32, 200);
  app->document->writeMapEntries({{32 * 150 + 7, 0xBEEF}});
  mapWindow().saveTilemapAction->trigger();
  std::vector<std::uint8_t> expected = countingBytes(20001);
  expected[(32 * 150 + 7) * 2] = 0xEF;
  expected[(32 * 150 + 7) * 2 + 1] = 0xBE;
  EXPECT_EQ(readAll(path.toStdString()), expected);

  // The shutdown save writes the same.
  app->document->writeMapEntries({{0, 0x1234}});
  expected[0] = 0x34;
  expected[1] = 0x12;
  script.answer(Answer::Yes);
  EXPECT_TRUE(mapWindow().close());
  EXPECT_EQ(readAll(path.toStdString()), expected);
}

TEST_F(TilemapRoundTrip, ThePngExportHoldsTheWholeMapNotOnlyTheView) {
  openTileFile(0, makeFile("tiles.dat", countingBytes(4096, 9)));
  openTilemap(makeFile("tall.map", countingBytes(12800)));
  app->document->resizeMap(32, 200);
  app->document->scrollMap({0, 120});
  const QString out = QString::fromStdString(dir.file("map.png"));
  script.chooseFile(out);
  mapWindow().exportMapPngAction->trigger();
  EXPECT_TRUE(script.notices.empty());

  const QImage png(out);
  ASSERT_EQ(png.size(), QSize(32 * 8, 200 * 8));
  std::vector<Color16> expected(32 * 8 * 200 * 8, kMapBackground);
  renderTileMapReference(expected.data(), state().mainMap, 32 * 8, MapMode, tileSourceOf(state()));
  for (int y = 0; y < png.height(); y += 7) {
    for (int x = 0; x < png.width(); x += 3) {
      const Rgb888 c = expandRgb565(expected[static_cast<std::size_t>(y) * png.width() + x]);
      ASSERT_EQ(png.pixel(x, y), qRgb(c.r, c.g, c.b)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace quillet::test
