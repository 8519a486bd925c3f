// A write-back re-encodes only the tiles it wrote. Bytes of other tiles may not survive a decode
// and encode (a palette that is not the one they were decoded with, or duplicate colours in the
// 8-bit formats), so rewriting them would corrupt the tile file on the next save.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <random>
#include <vector>

#include "core/EditorState.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "state/BankCoding.h"
#include "support/EditorFixture.h"
#include "support/TempDir.h"
#include "support/TestBytes.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

class WriteBackEncodeTest : public EditorFixture {
 protected:
  void click(Qt::MouseButton b, int c, int r) {
    QTest::mouseClick(app->tileViewer.get(), b, Qt::NoModifier, QPoint(16 * c + 8, 16 * r + 8));
  }

  std::vector<std::uint8_t> bankBytes(int b, std::size_t n) {
    const auto& data = state().banks[b].tileData;
    return std::vector<std::uint8_t>(data.begin(), data.begin() + n);
  }

  // What encodeBank of the whole bank in use would write now, without touching the bank.
  std::vector<std::uint8_t> fullEncode(std::size_t n) {
    const EditorState& s = state();
    std::vector<std::uint8_t> out(n);
    encodeBank(s.banks[s.curBank].pixels.data(), static_cast<std::int32_t>(n),
               static_cast<TileFormat>(s.banks[s.curBank].format), s.activePalette, out.data());
    return out;
  }

  // Every byte of `now` equals `before`, except inside the written tiles, where it equals the
  // full encode.
  void expectOnlyWrittenTilesEncoded(const std::vector<std::uint8_t>& before,
                                     const std::vector<int>& written, int tileBytes) {
    const std::vector<std::uint8_t> now = bankBytes(state().curBank, before.size());
    const std::vector<std::uint8_t> full = fullEncode(before.size());
    std::vector<bool> isWritten(before.size() / tileBytes, false);
    for (int t : written) isWritten[t] = true;
    int differing = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
      const std::size_t tile = i / tileBytes;
      if (isWritten[tile]) {
        ASSERT_EQ(now[i], full[i]) << "written tile " << tile << " byte " << i % tileBytes;
      } else {
        ASSERT_EQ(now[i], before[i]) << "untouched tile " << tile << " byte " << i % tileBytes;
      }
      differing += full[i] != before[i] && !isWritten[tile];
    }
    // The case is only meaningful when a whole-bank encode would have changed other tiles.
    EXPECT_GT(differing, 0);
  }
};

struct SwapCase {
  const char* name;
  BlockSize block;
  int c, r;
  std::vector<int> written;
};
void PrintTo(const SwapCase& c, std::ostream* os) {
  *os << c.name;
}

class PaletteSwapWriteBack : public WriteBackEncodeTest,
                             public ::testing::WithParamInterface<SwapCase> {};

// Bank #1 was decoded through the default colours; swapping palettes while bank #2 is in use
// re-decodes only bank #2, so bank #1's pixels hold colours the loaded table does not have.
TEST_P(PaletteSwapWriteBack, LeavesEveryOtherTileAsItWas) {
  const SwapCase& p = GetParam();
  EditorState& s = state();
  s.banks[0].format = SnesFourBitplane;
  s.banks[1].format = SnesFourBitplane;
  const std::vector<std::uint8_t> original = randomBytes(8192, 7);
  openTileFile(0, makeFile("one.dat", original));
  openTileFile(1, makeFile("two.dat", randomBytes(4096, 8)));
  ASSERT_EQ(s.curBank, 1);
  for (int i = 0; i < 256; ++i) s.loadedPalette[i] = static_cast<Color16>(i * 0x0841);
  app->palettes->swapPalettes();
  ASSERT_FALSE(s.usingDefaultPalette());
  app->tileFiles->swap();
  ASSERT_EQ(s.curBank, 0);

  s.viewerBlock = BlockSize{1, 1};
  click(Qt::LeftButton, 1, 1);
  if (p.block.larger()) {
    s.viewerBlock = p.block;
    click(Qt::LeftButton, 2, 4);  // fills tileBlock
  }
  click(Qt::RightButton, p.c, p.r);
  EXPECT_EQ(s.banks[0].modified, 1);
  expectOnlyWrittenTilesEncoded(original, p.written, 32);
}

INSTANTIATE_TEST_SUITE_P(
    TileViewer, PaletteSwapWriteBack,
    ::testing::Values(SwapCase{"OneTile", {1, 1}, 6, 3, {54}},
                      // A 3 x 2 block at column 14 is clipped to columns 14 and 15.
                      SwapCase{"BlockClippedAtTheRightEdge", {3, 2}, 14, 2, {46, 47, 62, 63}},
                      SwapCase{"BlockOfThreeRows", {2, 3}, 0, 0, {0, 1, 16, 17, 32, 33}}),
    [](const auto& info) { return std::string(info.param.name); });

// Colour indices that share a colour with a lower index come back as the lower index: in the
// default table index 16 is black like index 0. Bytes of tiles that hold them must survive a
// write-back elsewhere.
TEST_F(WriteBackEncodeTest, DuplicateColourIndicesInEightBitTilesSurviveAWriteBackElsewhere) {
  ASSERT_EQ(defaultPalette[16], defaultPalette[0]);
  struct Case {
    TileFormat format;
    std::vector<std::uint8_t> tile;  // 64 bytes, every pixel index 16
  };
  std::vector<std::uint8_t> planar(64, 0);
  for (int y = 0; y < 8; ++y) planar[0x20 + 2 * y] = 0xFF;  // plane 4 set everywhere
  const Case cases[] = {{SnesEightBitplane, planar},
                        {SnesMode7, std::vector<std::uint8_t>(64, 16)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EditorState& s = state();
    s.banks[0].format = c.format;
    std::vector<std::uint8_t> bytes;
    for (int t = 0; t < 64; ++t) bytes.insert(bytes.end(), c.tile.begin(), c.tile.end());
    openTileFile(0, makeFile("eight.dat", bytes));
    ASSERT_EQ(s.curBank, 0);
    for (int i = 0; i < 64; ++i) {
      s.editPixels[i] = defaultPalette[i * 3 % 256];
      s.editIndices[i] = static_cast<std::uint8_t>(i * 3 % 256);
    }
    click(Qt::RightButton, 5, 2);  // tile 37
    expectOnlyWrittenTilesEncoded(bytes, {37}, 64);
    // The written tile holds the edited pixels.
    const std::vector<Color16> back(s.banks[0].pixels.begin() + 37 * 64,
                                    s.banks[0].pixels.begin() + 38 * 64);
    EXPECT_EQ(back, std::vector<Color16>(s.editPixels.begin(), s.editPixels.end()));
    s.banks[0].modified = 0;
  }
}

// The engine call clips to the tiles the bank holds and writes nothing outside them.
TEST_F(WriteBackEncodeTest, EncodingARangeStaysInsideTheBank) {
  EditorState& s = state();
  s.banks[0].format = SnesFourBitplane;
  openTileFile(0, makeFile("short.dat", randomBytes(100, 3)));  // 4 tiles, the last partial
  const std::vector<std::uint8_t> before(s.banks[0].tileData.begin(), s.banks[0].tileData.end());
  std::fill_n(s.banks[0].indices.begin(), 4 * 64, 1);
  encodeBankTiles(s, 0, -2, 3);   // tile 0 only
  encodeBankTiles(s, 0, 3, 100);  // tile 3 only
  encodeBankTiles(s, 0, 4, 10);   // nothing
  encodeBankTiles(s, 2, 0, 4);    // no such bank
  const auto& now = s.banks[0].tileData;
  ASSERT_EQ(now.size(), before.size());
  for (std::size_t i = 0; i < now.size(); ++i) {
    const std::size_t tile = i / 32;
    if (tile == 0 || tile == 3) {
      // Colour 1 everywhere: plane 0 bytes 0xFF, the other planes 0.
      EXPECT_EQ(now[i], (i % 32) < 16 && i % 2 == 0 ? 0xFF : 0x00) << i;
    } else {
      EXPECT_EQ(now[i], before[i]) << i;
    }
  }
}

// A pixel painted in the Tile Editor and written back is shown as what the tile file then holds,
// so that a save and a reopen change nothing on the screen: a picker colour outside what the
// format stores shows as the colour of the index that is stored, a pixel past the file's end as
// the 0 a reopen reads there. The Tile Editor keeps the colour it was painted with.
struct ShownCase {
  const char* name;
  TileFormat format;
  std::size_t fileBytes;
  int pickerEntry;  // the colour painted, by its place in the picker
  int px, py;       // the pixel painted
  int tile;         // the tile written: sheet cell (tile % 16, tile / 16), map cell (0, 0)
  bool onSheet;     // whether the Tile Viewer draws that tile
  int shownIndex;   // the index whose colour the pixel shows after the write-back
  int storedIndex;  // the index the saved file holds there, -1 past the file's end
};
void PrintTo(const ShownCase& c, std::ostream* os) {
  *os << c.name;
}

class WriteBackShowsTheFile : public WriteBackEncodeTest,
                              public ::testing::WithParamInterface<ShownCase> {};

TEST_P(WriteBackShowsTheFile, BeforeAndAfterASaveAndReopen) {
  const ShownCase& p = GetParam();
  EditorState& s = state();
  MapWindow& form = *app->mapWindow;
  TileEditorWindow& tileEditor = *app->tileEditor;
  TileViewerWindow* viewer = app->tileViewer.get();
  const QString path = makeFile("tiles.dat", std::vector<std::uint8_t>(p.fileBytes, 0));
  openTileFile(0, path);
  form.formatActions[p.format]->trigger();  // the View menu reads the loaded bank anew
  std::vector<std::uint8_t> map(1920, 0);
  map[0] = static_cast<std::uint8_t>(p.tile);  // cell (0, 0) shows the written tile
  openTilemap(makeFile("level.map", map));
  ASSERT_NE(s.activePalette[p.pickerEntry], s.activePalette[p.shownIndex]);

  QTest::mouseClick(tileEditor.colourPicker, Qt::LeftButton, Qt::NoModifier,
                    QPoint(p.pickerEntry % 16 * 6 + 3, p.pickerEntry / 16 * 6 + 3));
  QTest::mouseClick(tileEditor.pixelGrid, Qt::LeftButton, Qt::NoModifier,
                    QPoint(p.px * 12 + 6, p.py * 12 + 6));
  const QImage viewerBefore = viewer->grab().toImage();
  const QImage mapBefore = form.mapView->grab().toImage();
  click(Qt::RightButton, p.tile % 16, p.tile / 16);

  const QImage viewerShown = viewer->grab().toImage();
  const QImage mapShown = form.mapView->grab().toImage();
  const Color16 shown = s.activePalette[p.shownIndex];
  EXPECT_EQ(pixelAt(mapShown, p.px, p.py), shown) << "the map";
  if (p.onSheet) {
    EXPECT_EQ(pixelAt(viewerShown, (p.tile % 16) * 16 + 2 * p.px, (p.tile / 16) * 16 + 2 * p.py),
              shown)
        << "the Tile Viewer";
  }
  EXPECT_EQ(pixelAt(tileEditor.pixelGrid->grab().toImage(), p.px * 12 + 6, p.py * 12 + 6),
            s.activePalette[p.pickerEntry])
      << "the Tile Editor's own tile keeps the painted colour";

  // Undo and redo show the same pixels again.
  form.undoAction->trigger();
  EXPECT_EQ(viewer->grab().toImage(), viewerBefore) << "after undo";
  EXPECT_EQ(form.mapView->grab().toImage(), mapBefore) << "after undo";
  form.redoAction->trigger();
  EXPECT_EQ(viewer->grab().toImage(), viewerShown) << "after redo";
  EXPECT_EQ(form.mapView->grab().toImage(), mapShown) << "after redo";

  script.answer(Answer::Yes);
  form.saveTileDataAction->trigger();
  const std::vector<std::uint8_t> saved = readAll(path.toStdString());
  ASSERT_EQ(saved.size(), p.fileBytes);
  if (p.storedIndex >= 0) {
    std::vector<std::uint8_t> indices(64);
    const int tileBytes = tileFormat(p.format).bytesPerTile;
    decodeTileIndices(saved.data() + p.tile * tileBytes, tileBytes, p.format, indices.data());
    EXPECT_EQ(indices[p.py * 8 + p.px], p.storedIndex);
  }

  script.answer(Answer::No);  // the bank stays modified after a save: no second save
  openTileFile(0, path);
  EXPECT_EQ(viewer->grab().toImage(), viewerShown) << "the Tile Viewer after the reopen";
  EXPECT_EQ(form.mapView->grab().toImage(), mapShown) << "the map after the reopen";
}

INSTANTIATE_TEST_SUITE_P(
    TileViewer, WriteBackShowsTheFile,
    ::testing::Values(
        // Row 6, column 13 of the picker is index 109; four bitplanes keep its low bits, 13.
        ShownCase{"ColourOutsideTheTilesSixteen", SnesFourBitplane, 4096, 6 * 16 + 13, 2, 3, 1,
                  true, 13, 13},
        // 32 whole tiles and 4 bytes: rows 0 to 3 of tile 32 are in the file, the rest is not.
        ShownCase{"PixelPastTheFilesEnd", NesOneBitplane, 260, 1, 2, 5, 32, false, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillet::test
