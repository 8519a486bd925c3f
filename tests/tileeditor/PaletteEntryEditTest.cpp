// Palettes by hand: a double-click on a swatch of the Tile Editor's picker edits that entry of
// the palette in use through the colour dialog (scripted here), with a live preview in the
// windows, as one undo step; the built-in VGA table is copied, never written. The picker names
// the entry under the pointer and frames the entries the current tile's palette number reaches.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

#include "core/EditorState.h"
#include "formats/PaletteFile.h"
#include "formats/PaletteFormats.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "support/HeldMouse.h"
#include "support/TestBytes.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

QPoint swatchCentre(int i) {
  return QPoint(6 * (i % 16) + 3, 6 * (i / 16) + 3);
}

class PaletteEntryEdit : public EditorFixture {
 protected:
  QWidget* picker() { return tileEditor()->colourPicker; }
  QUndoStack& stack() { return app->document->history().stack(); }
  void doubleClickSwatch(int i) {
    QTest::mouseDClick(picker(), Qt::LeftButton, {}, swatchCentre(i));
  }
  Color16 swatchShown(int i) {
    const QPoint p = swatchCentre(i);
    return pixelAt(picker()->grab().toImage(), p.x(), p.y());
  }
  // Pixel k of the map's picture (320 to a row), at scale 1:1.
  Color16 mapShown(int k) {
    app->mapWindow->repaintAll();
    return pixelAt(app->mapWindow->mapView->grab().toImage(), k % 320, k / 320);
  }
};

TEST_F(PaletteEntryEdit, EditingTheVgaPaletteCopiesItPreviewsAndIsOneStep) {
  openTileFile(0, makeFile("tiles.dat", patternedBank(32)));
  EditorState& s = state();
  openTilemap(makeFile("level.map", countingMap()));
  // A pixel of the map that shows entry 1.
  int k = 0;
  while (k < 320 * 240 && s.mapBuffer[k] != defaultPalette[1]) ++k;
  ASSERT_LT(k, 320 * 240);
  ASSERT_EQ(mapShown(k), defaultPalette[1]);
  const std::array<Color16, 256> loadedBefore = s.loadedPalette;

  std::vector<Color16> previewSwatch, previewMap;
  script.whileColourShown = [&](std::uint16_t) {
    previewSwatch.push_back(swatchShown(1));
    previewMap.push_back(mapShown(k));
  };
  script.setColour({0x001F, 0x7C00});  // red, then blue
  doubleClickSwatch(1);

  ASSERT_EQ(script.colourRequests.size(), 1u);
  EXPECT_EQ(script.colourRequests[0].entry, 1);
  EXPECT_EQ(script.colourRequests[0].word, color16ToSnes(defaultPalette[1]));
  EXPECT_TRUE(script.colourRequests[0].copiesBuiltIn);
  // Every window showed each colour while the dialog was open.
  const std::vector<Color16> shown{snesToColor16(0x001F), snesToColor16(0x7C00)};
  EXPECT_EQ(previewSwatch, shown);
  EXPECT_EQ(previewMap, shown);

  // OK: the loaded palette is the VGA one with the entry changed, and it is in use.
  EXPECT_FALSE(s.usingDefaultPalette());
  std::array<Color16, 256> expected = defaultPalette;
  expected[1] = snesToColor16(0x7C00);
  EXPECT_EQ(s.loadedPalette, expected);
  EXPECT_EQ(swatchShown(1), snesToColor16(0x7C00));
  EXPECT_EQ(stack().count(), 1);
  EXPECT_EQ(app->mapWindow->undoAction->text(), "&Undo Edit Palette Entry");
  EXPECT_EQ(s.banks[0].modified, 0);  // the tiles' bytes are the same

  app->mapWindow->undoAction->trigger();
  EXPECT_TRUE(s.usingDefaultPalette());
  EXPECT_EQ(s.loadedPalette, loadedBefore);
  EXPECT_EQ(mapShown(k), defaultPalette[1]);
  app->mapWindow->redoAction->trigger();
  EXPECT_EQ(s.loadedPalette, expected);
  EXPECT_EQ(mapShown(k), snesToColor16(0x7C00));
}

TEST_F(PaletteEntryEdit, CancelTakesThePreviewBackAndRecordsNothing) {
  EditorState& s = state();
  for (int i = 0; i < 256; ++i) s.loadedPalette[i] = static_cast<Color16>(i * 0x0101);
  app->document->swapPalettes();
  const std::array<Color16, 256> before = s.loadedPalette;
  script.cancelColour({0x1234});
  doubleClickSwatch(200);
  ASSERT_EQ(script.colourRequests.size(), 1u);
  EXPECT_FALSE(script.colourRequests[0].copiesBuiltIn);
  EXPECT_EQ(s.loadedPalette, before);
  EXPECT_FALSE(s.usingDefaultPalette());
  EXPECT_EQ(swatchShown(200), before[200]);
  EXPECT_EQ(stack().count(), 0);

  // On the loaded palette only the one entry changes, and the first press chose the colour.
  script.setColour({0x03E0});
  doubleClickSwatch(200);
  std::array<Color16, 256> expected = before;
  expected[200] = snesToColor16(0x03E0);
  EXPECT_EQ(s.loadedPalette, expected);
  EXPECT_EQ(s.leftColour, before[200]);
  EXPECT_EQ(stack().count(), 1);
}

// A SNES word holds five bits of green, a colour of the palette six: OK on the word the dialog
// opened with keeps the entry's colour as it was, its sixth bit too.
TEST_F(PaletteEntryEdit, AWordLeftAsItWasKeepsTheColourExactly) {
  const struct {
    const char* name;
    bool loaded;  // the entry is in a loaded palette, else in the built-in VGA table
    int entry;
    Color16 colour;
  } cases[] = {
      // Green 1 alone: the word is 0, which gives black back.
      {"green's low bit alone", true, 40, 0x0020},
      // VGA entry 6 is 0xAAA0: green 21, whose low bit the word takes from red's top bit.
      {"VGA entry 6", false, 6, defaultPalette[6]},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditorState& s = state();
    if (c.loaded) {
      s.loadedPalette = defaultPalette;
      s.loadedPalette[c.entry] = c.colour;
    }
    if (c.loaded == s.usingDefaultPalette()) app->document->swapPalettes();
    ASSERT_EQ(s.activePalette[c.entry], c.colour);
    ASSERT_EQ(c.colour & 0x0020, 0x0020);
    const std::array<Color16, 256> before = s.loadedPalette;
    script.setColour({color16ToSnes(c.colour)});
    doubleClickSwatch(c.entry);
    EXPECT_EQ(s.activePalette[c.entry], c.colour);
    EXPECT_EQ(swatchShown(c.entry), c.colour);
    EXPECT_EQ(s.loadedPalette, c.loaded ? before : defaultPalette);
  }
}

TEST_F(PaletteEntryEdit, APlainClickOpensNoDialog) {
  QTest::mouseClick(picker(), Qt::LeftButton, {}, swatchCentre(9));
  EXPECT_TRUE(script.colourRequests.empty());
  EXPECT_EQ(state().leftColour, defaultPalette[9]);
}

TEST_F(PaletteEntryEdit, ThePointerNamesTheEntryAndItsColourWord) {
  moveHolding(picker(), swatchCentre(37), script);
  const QString word = QString::asprintf("%04X", color16ToSnes(defaultPalette[37]));
  EXPECT_TRUE(picker()->toolTip().startsWith("Entry 37: $" + word + "\n"))
      << picker()->toolTip().toStdString();
}

struct ReachCase {
  const char* name;
  int format;
  std::uint16_t attr;
  bool support;
  int first, count;
};
void PrintTo(const ReachCase& c, std::ostream* os) {
  *os << c.name;
}

class PickerMarks : public PaletteEntryEdit, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(PickerMarks, FrameTheEntriesTheTilesPaletteNumberReaches) {
  const ReachCase& c = GetParam();
  openTileFile(0, makeFile("tiles.dat", patternedBank(4)));
  app->document->setTileFormat(c.format);
  app->document->setPaletteSupport(c.support);
  app->document->setCurrentValue(0, c.attr);
  tileEditor()->repaintAll();
  const QImage image = picker()->grab().toImage();
  const EditorState& s = state();
  for (int i = 0; i < 256; ++i) {
    const int x = 6 * (i % 16), y = 6 * (i / 16);
    const bool inRun = i >= c.first && i < c.first + c.count;
    const bool leftEnd = inRun && i == c.first, rightEnd = inRun && i == c.first + c.count - 1;
    // The top edge of a framed swatch is white, the row inside it black; others as they are.
    EXPECT_EQ(pixelAt(image, x + 2, y), inRun ? 0xFFFF : s.activePalette[i]) << i;
    EXPECT_EQ(pixelAt(image, x + 2, y + 1), inRun ? 0x0000 : s.activePalette[i]) << i;
    EXPECT_EQ(pixelAt(image, x, y + 3), leftEnd ? 0xFFFF : s.activePalette[i]) << i;
    EXPECT_EQ(pixelAt(image, x + 5, y + 3), rightEnd ? 0xFFFF : s.activePalette[i]) << i;
    EXPECT_EQ(pixelAt(image, x + 3, y + 3), s.activePalette[i]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PickerMarks,
    ::testing::Values(ReachCase{"Snes4Palette2", 3, 0x0800, true, 32, 16},
                      ReachCase{"Snes4Palette7Flipped", 3, 0xDC00, true, 112, 16},
                      ReachCase{"Snes2Palette3", 2, 0x0C00, true, 12, 4},
                      ReachCase{"Nes2Palette1", 1, 0x0400, true, 4, 4},
                      ReachCase{"Nes1Palette5", 0, 0x1400, true, 10, 2},
                      ReachCase{"SupportOffReachesTheFirst", 3, 0x0800, false, 0, 16},
                      ReachCase{"Snes8ReachesAllAndMarksNone", 4, 0x0800, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaletteEntryEdit, NoBankNoMarks) {
  state().curAttr = 0x0800;
  tileEditor()->repaintAll();
  EXPECT_EQ(swatchShown(32), state().activePalette[32]);
  const QImage image = picker()->grab().toImage();
  EXPECT_EQ(pixelAt(image, 2, 12), state().activePalette[32]);
}

}  // namespace
}  // namespace quillet::test
