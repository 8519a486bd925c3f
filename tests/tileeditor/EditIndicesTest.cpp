// Pixels keep the colour index their bytes hold, also where the palette holds their colour more
// than once: a tile picked, edited and written back changes only the pixels the user changed,
// and a map drawn with palette numbers shows each pixel's own index, as the console does.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "core/EditorState.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

using Indices = std::array<std::uint8_t, 64>;

// One SNES 4-bitplane tile from its indices, written here bit by bit: planes 0 and 1 of row y
// at bytes 2y and 2y + 1, planes 2 and 3 at 16 + 2y and 17 + 2y, pixel x in bit 7 - x.
std::vector<std::uint8_t> snes4Tile(const Indices& indices) {
  std::vector<std::uint8_t> bytes(32, 0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      for (int p = 0; p < 4; ++p) {
        if (indices[8 * y + x] >> p & 1) bytes[16 * (p >> 1) + 2 * y + (p & 1)] |= 0x80 >> x;
      }
    }
  }
  return bytes;
}

// Indices 0 and 5, which the palette below gives the same colour, in a checkerboard, with a
// few other indices along the top row.
Indices twoIndicesOfOneColour() {
  Indices t{};
  for (int i = 0; i < 64; ++i) t[i] = ((i / 8 + i % 8) % 2) ? 5 : 0;
  t[1] = 9;
  t[2] = 12;
  return t;
}

// Subpalette 0 black but for a few entries (0 and 5 both black), subpalette 1 all distinct.
std::array<Color16, 256> projectPalette() {
  std::array<Color16, 256> p{};
  p[3] = 0xF800;
  p[9] = 0x07E0;
  p[12] = 0x001F;
  for (int i = 16; i < 256; ++i) p[i] = static_cast<Color16>(0x0841 * (i % 31) + i);
  return p;
}

QPoint pixelCentre(int px, int py) {
  return QPoint(12 * px + 6, 12 * py + 6);
}
QPoint swatchCentre(int i) {
  return QPoint(6 * (i % 16) + 3, 6 * (i / 16) + 3);
}

class EditIndicesTest : public EditorFixture {
 public:  // open to the cases' lambdas
  // Bank #1: tile 0 as given, tiles 1 to 3 all index 1; the project palette in use.
  std::vector<std::uint8_t> openTiles(const Indices& tile0) {
    std::vector<std::uint8_t> bytes = snes4Tile(tile0);
    Indices ones;
    ones.fill(1);
    for (int t = 1; t < 4; ++t) {
      const auto more = snes4Tile(ones);
      bytes.insert(bytes.end(), more.begin(), more.end());
    }
    state().banks[0].format = SnesFourBitplane;
    openTileFile(0, makeFile("tiles.dat", bytes));
    app->document->setLoadedPalette(projectPalette());
    app->palettes->swapPalettes();
    EXPECT_FALSE(state().usingDefaultPalette());
    return bytes;
  }

  // A map of one row: tile 0 with palette 1 in cell 0, tile 0 with palette 1 mirrored in cell 1.
  void openMap() {
    std::vector<std::uint8_t> bytes(64, 0);
    bytes[1] = 0x04;
    bytes[3] = 0x44;
    openTilemap(makeFile("room.map", bytes));
  }

  void viewerClick(Qt::MouseButton b, int c, int r) {
    QTest::mouseClick(app->tileViewer.get(), b, Qt::NoModifier, QPoint(16 * c + 8, 16 * r + 8));
  }
  void paint(int entry, int px, int py) {
    QTest::mouseClick(app->tileEditor->colourPicker, Qt::LeftButton, Qt::NoModifier,
                      swatchCentre(entry));
    QTest::mouseClick(app->tileEditor->pixelGrid, Qt::LeftButton, Qt::NoModifier,
                      pixelCentre(px, py));
  }
  std::vector<std::uint8_t> tileBytes(int tile) {
    const auto& data = state().banks[0].tileData;
    return std::vector<std::uint8_t>(data.begin() + 32 * tile, data.begin() + 32 * tile + 32);
  }
};

// Each edit is made on tile 0, picked in the Tile Viewer or from the map, and written back onto
// tile 1: its bytes are tile 0's with only the edit's pixels changed, every other tile's stay.
struct EditCase {
  const char* name;
  bool pickFromMap;  // cell 0 of the map, palette 1; else the Tile Viewer's cell (0, 0)
  std::function<void(EditIndicesTest&)> edit;
  std::function<void(Indices&)> expected;  // the edit on tile 0's indices
};
void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

class EditKeepsIndices : public EditIndicesTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditKeepsIndices, WriteBackChangesOnlyTheEditedPixels) {
  const EditCase& c = GetParam();
  const Indices tile0 = twoIndicesOfOneColour();
  const std::vector<std::uint8_t> original = openTiles(tile0);
  EditorState& s = state();
  if (c.pickFromMap) {
    openMap();
    QTest::mouseClick(app->mapWindow->mapView, Qt::LeftButton, {}, QPoint(3, 3));
    // The Tile Editor shows the tile in the colours of palette 1.
    EXPECT_EQ(s.editPixels[0], projectPalette()[16 + tile0[0]]);
    EXPECT_EQ(s.editPixels[1], projectPalette()[16 + tile0[1]]);
  } else {
    viewerClick(Qt::LeftButton, 0, 0);
  }
  c.edit(*this);
  viewerClick(Qt::RightButton, 1, 0);

  Indices expected = tile0;
  c.expected(expected);
  EXPECT_EQ(tileBytes(1), snes4Tile(expected));
  EXPECT_EQ(tileBytes(0), std::vector<std::uint8_t>(original.begin(), original.begin() + 32));
  EXPECT_TRUE(std::equal(original.begin() + 64, original.end(), s.banks[0].tileData.begin() + 64));
  // The bank shows what its bytes now hold.
  for (int i = 0; i < 64; ++i) {
    ASSERT_EQ(s.banks[0].indices[64 + i], expected[i]) << i;
    ASSERT_EQ(s.banks[0].pixels[64 + i], projectPalette()[expected[i]]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    TileEditor, EditKeepsIndices,
    ::testing::Values(
        EditCase{"NoEdit", false, [](EditIndicesTest&) {}, [](Indices&) {}},
        EditCase{"PaintAnotherPixel", false, [](EditIndicesTest& t) { t.paint(3, 7, 7); },
                 [](Indices& i) { i[63] = 3; }},
        // Entry 5 holds black like entry 0: the pixel takes the entry it was chosen from.
        EditCase{"PaintWithAPickerEntryWhoseColourRepeats", false,
                 [](EditIndicesTest& t) { t.paint(5, 0, 0); }, [](Indices& i) { i[0] = 5; }},
        // A colour sampled with Ctrl is painted with its first index: black from pixel (0, 1)
        // (index 5) over pixel (5, 4), index 5 too, gives index 0.
        EditCase{"PaintASampledColour", false,
                 [](EditIndicesTest& t) {
                   QTest::mouseClick(t.app->tileEditor->pixelGrid, Qt::LeftButton,
                                     Qt::ControlModifier, pixelCentre(0, 1));
                   QTest::mouseClick(t.app->tileEditor->pixelGrid, Qt::LeftButton, Qt::NoModifier,
                                     pixelCentre(5, 4));
                 },
                 [](Indices& i) { i[37] = 0; }},
        EditCase{"FlipHorizontally", false,
                 [](EditIndicesTest& t) {
                   QTest::mouseClick(t.app->tileEditor->flipTileHorizontallyButton, Qt::LeftButton);
                 },
                 [](Indices& i) {
                   for (int y = 0; y < 8; ++y)
                     std::reverse(i.begin() + 8 * y, i.begin() + 8 * y + 8);
                 }},
        EditCase{"FlipVertically", false,
                 [](EditIndicesTest& t) {
                   QTest::mouseClick(t.app->tileEditor->flipTileVerticallyButton, Qt::LeftButton);
                 },
                 [](Indices& i) {
                   for (int y = 0; y < 4; ++y) {
                     std::swap_ranges(i.begin() + 8 * y, i.begin() + 8 * y + 8,
                                      i.begin() + 8 * (7 - y));
                   }
                 }},
        // The column shifted in is black, whose first index is 0.
        EditCase{"ShiftLeft", false,
                 [](EditIndicesTest& t) {
                   QTest::mouseClick(t.app->tileEditor->shiftLeftButton, Qt::LeftButton);
                 },
                 [](Indices& i) {
                   for (int y = 0; y < 8; ++y) {
                     std::rotate(i.begin() + 8 * y, i.begin() + 8 * y + 1, i.begin() + 8 * y + 8);
                     i[8 * y + 7] = 0;
                   }
                 }},
        // Picked in palette 1's colours: entry 16 + 3 of the picker stores index 3.
        EditCase{"PickedFromTheMapAndPainted", true, [](EditIndicesTest& t) { t.paint(19, 2, 5); },
                 [](Indices& i) { i[42] = 3; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Subpalette 0 is empty (all black but three entries) and the map uses palette 1: every pixel
// draws entry 16 + its index, not entry 16 + the first index of its colour.
TEST_F(EditIndicesTest, AMapUsingPaletteOneOverAnEmptySubpaletteDrawsAsTheConsole) {
  const Indices tile0 = twoIndicesOfOneColour();
  openTiles(tile0);
  openMap();
  const QImage shown = app->mapWindow->mapView->grab().toImage();
  const std::array<Color16, 256> palette = projectPalette();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const int index = tile0[8 * y + x];
      ASSERT_EQ(pixelAt(shown, x, y), palette[16 + index]) << x << ", " << y;
      ASSERT_EQ(pixelAt(shown, 8 + 7 - x, y), palette[16 + index]) << "mirrored " << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace quillet::test
