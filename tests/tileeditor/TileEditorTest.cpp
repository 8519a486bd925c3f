// The Tile Editor driven like a user: painting, sampling, choosing colours, the tile
// operations and the colour keys, checked against editPixels and the window's pixels.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <array>
#include <functional>

#include "core/EditorState.h"
#include "engine/PixelOps.h"
#include "support/EditorFixture.h"
#include "support/HeldMouse.h"
#include "tileeditor/TileEditorWindow.h"

namespace quillet::test {
namespace {

using Tile = std::array<Color16, 64>;

// Pixel (x, y) holds y * 8 + x + 1: every pixel distinct and none black.
Tile numberedTile() {
  Tile t{};
  for (int i = 0; i < 64; ++i) t[i] = static_cast<Color16>(i + 1);
  return t;
}

QPoint pixelCentre(int px, int py) {
  return QPoint(12 * px + 6, 12 * py + 6);
}
QPoint swatchCentre(int i) {
  return QPoint(6 * (i % 16) + 3, 6 * (i / 16) + 3);
}

class TileEditorTest : public EditorFixture {
 protected:
  Tile& pixels() { return state().editPixels; }
  void clickButton(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  Color16 shownIn(QWidget* w, int x, int y) { return pixelAt(w->grab().toImage(), x, y); }
};

TEST_F(TileEditorTest, CaptionShowsTheMapValue) {
  tileEditor()->grab();  // the first paint replaces "Tile Editor"
  EXPECT_EQ(tileEditor()->windowTitle(), "Map Value: $0000");
  state().curTile = 5;
  state().curAttr = 0x8000;
  tileEditor()->repaintAll();
  EXPECT_EQ(tileEditor()->windowTitle(), "Map Value: $8005");
  state().curTile = 0x03FF;
  state().curAttr = 0xFC00;
  tileEditor()->showMapValueCaption();
  EXPECT_EQ(tileEditor()->windowTitle(), "Map Value: $FFFF");
}

// The swatches are filled with the window colour of each drawing colour (zero low bits); the
// tile and the picker are RGB565 pictures that Qt draws (top bits repeated in the low ones).
TEST_F(TileEditorTest, SwatchesShowTheWindowColourOfEachDrawingColour) {
  auto shown = [](QWidget* w, int x, int y) { return w->grab().toImage().pixel(x, y); };
  auto drawnByQt = [](Color16 c) {
    const Rgb888 e = expandRgb565(c);
    return qRgb(e.r, e.g, e.b);
  };
  const struct {
    Color16 c;
    QRgb swatch;
  } cases[] = {
      {0xFFFF, qRgb(248, 252, 248)},
      {0x738E, qRgb(112, 112, 112)},
      {0x8410, qRgb(128, 128, 128)},
      {0x001F, qRgb(0, 0, 248)},
  };
  EditorState& s = state();
  for (const auto& t : cases) {
    SCOPED_TRACE(t.c);
    pixels()[0] = t.c;
    s.leftColour = t.c;
    s.rightColour = t.c;
    tileEditor()->repaintAll();
    EXPECT_EQ(shown(tileEditor()->colourSwatches, 10, 10), t.swatch);  // the left colour
    EXPECT_EQ(shown(tileEditor()->colourSwatches, 45, 10), t.swatch);  // the right colour
    EXPECT_EQ(shown(tileEditor()->pixelGrid, 5, 5), drawnByQt(t.c));
  }
  EXPECT_EQ(shown(tileEditor()->colourPicker, swatchCentre(5).x(), swatchCentre(5).y()),
            drawnByQt(s.activePalette[5]));
}

TEST_F(TileEditorTest, ShiftsMoveEachRowOnItsOwnAndBringInBlack) {
  struct Case {
    QToolButton* TileEditorWindow::*button;
    std::function<Color16(int x, int y)> expected;  // from the numbered tile
  };
  const Case cases[] = {
      {&TileEditorWindow::shiftLeftButton,
       [](int x, int y) { return x == 7 ? Color16(0) : Color16(y * 8 + x + 2); }},
      {&TileEditorWindow::shiftRightButton,
       [](int x, int y) { return x == 0 ? Color16(0) : Color16(y * 8 + x); }},
  };
  for (const Case& c : cases) {
    pixels() = numberedTile();
    clickButton(tileEditor()->*c.button);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(pixels()[y * 8 + x], c.expected(x, y))
            << (tileEditor()->*c.button)->text().toStdString() << " at " << x << "," << y;
      }
    }
  }
  // Row 0 of the numbered tile is 1..8, the row the two shifts are known by.
  pixels() = numberedTile();
  clickButton(tileEditor()->shiftLeftButton);
  EXPECT_EQ(std::vector<Color16>(pixels().begin(), pixels().begin() + 8),
            (std::vector<Color16>{2, 3, 4, 5, 6, 7, 8, 0}));
}

TEST_F(TileEditorTest, FlipsAndRotationMoveThePixelsAndRestoreTheTile) {
  struct Case {
    QAbstractButton* button;
    int restoresAfter;
    int x, y;  // where old pixel (0, 0) lands after one click
  };
  const Case cases[] = {
      {tileEditor()->flipTileVerticallyButton, 2, 0, 7},
      {tileEditor()->flipTileHorizontallyButton, 2, 7, 0},
      {tileEditor()->rotateButton, 4, 7, 0},  // 90 degrees clockwise
  };
  for (const Case& c : cases) {
    const Tile start = numberedTile();
    pixels() = start;
    clickButton(c.button);
    EXPECT_EQ(pixels()[c.y * 8 + c.x], start[0]) << c.button->text().toStdString();
    for (int i = 1; i < c.restoresAfter; ++i) {
      EXPECT_NE(pixels(), start);
      clickButton(c.button);
    }
    EXPECT_EQ(pixels(), start) << c.button->text().toStdString();
  }
  // Rotation: new row r, column j is old row 7 - j, column r.
  const Tile start = numberedTile();
  pixels() = start;
  clickButton(tileEditor()->rotateButton);
  for (int r = 0; r < 8; ++r) {
    for (int j = 0; j < 8; ++j) EXPECT_EQ(pixels()[r * 8 + j], start[(7 - j) * 8 + r]);
  }
}

TEST_F(TileEditorTest, ClicksPaintOrWithCtrlSampleAndTheMiddleButtonActsAsTheRight) {
  struct Case {
    Qt::MouseButton button;
    bool ctrl;
    bool paintsLeftColour;  // otherwise the right colour
  };
  const Case cases[] = {
      {Qt::LeftButton, false, true},    {Qt::RightButton, false, false},
      {Qt::MiddleButton, false, false}, {Qt::LeftButton, true, true},
      {Qt::RightButton, true, false},   {Qt::MiddleButton, true, false},
  };
  EditorState& s = state();
  for (const Case& c : cases) {
    pixels() = numberedTile();
    s.leftColour = 0xAAAA;
    s.rightColour = 0x5555;
    QTest::mouseClick(tileEditor()->pixelGrid, c.button,
                      c.ctrl ? Qt::ControlModifier : Qt::NoModifier, pixelCentre(2, 3));
    const Color16 under = numberedTile()[3 * 8 + 2];
    if (c.ctrl) {
      EXPECT_EQ(pixels(), numberedTile());
      EXPECT_EQ(s.leftColour, c.paintsLeftColour ? under : 0xAAAA);
      EXPECT_EQ(s.rightColour, c.paintsLeftColour ? 0x5555 : under);
    } else {
      Tile expected = numberedTile();
      expected[3 * 8 + 2] = c.paintsLeftColour ? 0xAAAA : 0x5555;
      EXPECT_EQ(pixels(), expected);
    }
  }

  // The picker sets the left colour with the left button, the right one with the others.
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    s.leftColour = s.rightColour = 0;
    QTest::mouseClick(tileEditor()->colourPicker, b, Qt::NoModifier, swatchCentre(40));
    EXPECT_EQ(b == Qt::LeftButton ? s.leftColour : s.rightColour, 0xF800);
    EXPECT_EQ(b == Qt::LeftButton ? s.rightColour : s.leftColour, 0);
  }
}

TEST_F(TileEditorTest, ArrowKeysStepTheDrawingColoursWithWrapAround) {
  struct Case {
    Qt::Key key;
    Color16 leftBefore, rightBefore, leftAfter, rightAfter;
  };
  const Case cases[] = {
      {Qt::Key_Up, 0x0000, 7, 0xFFFF, 7},
      {Qt::Key_Down, 0xFFFF, 7, 0x0000, 7},
      {Qt::Key_Down, 0x001F, 7, 0x0020, 7},  // blue carries into green
      {Qt::Key_Left, 7, 0x0000, 7, 0xFFFF},
      {Qt::Key_Right, 7, 0xFFFF, 7, 0x0000},
      {Qt::Key_A, 7, 9, 7, 9},
  };
  EditorState& s = state();
  for (const Case& c : cases) {
    s.leftColour = c.leftBefore;
    s.rightColour = c.rightBefore;
    QTest::keyClick(tileEditor(), c.key);
    EXPECT_EQ(s.leftColour, c.leftAfter) << c.key;
    EXPECT_EQ(s.rightColour, c.rightAfter) << c.key;
  }
  // The swatches show the colours with a black gap between them.
  s.leftColour = 0xFFFF;
  s.rightColour = 0xF800;
  tileEditor()->repaintAll();
  const QImage swatches = tileEditor()->colourSwatches->grab().toImage();
  EXPECT_EQ(pixelAt(swatches, 0, 0), 0xFFFF);
  EXPECT_EQ(pixelAt(swatches, 29, 19), 0xFFFF);
  EXPECT_EQ(pixelAt(swatches, 30, 5), 0x0000);
  EXPECT_EQ(pixelAt(swatches, 31, 5), 0x0000);
  EXPECT_EQ(pixelAt(swatches, 32, 5), 0xF800);
  EXPECT_EQ(pixelAt(swatches, 59, 19), 0xF800);
  EXPECT_EQ(pixelAt(swatches, 60, 5), 0x0000);

  EXPECT_TRUE(tileEditor()->keyPressed(Qt::Key_Up));
  EXPECT_FALSE(tileEditor()->keyPressed(Qt::Key_A));

  // Every key repaints the window, one it does not take too: the caption follows a Map Value
  // changed behind its back, and the hover frame is wiped.
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_A, Qt::Key_Space, Qt::Key_F5}) {
    s.curTile = 5;
    s.curAttr = 0x8000;
    tileEditor()->setWindowTitle(QStringLiteral("stale"));
    moveHolding(tileEditor()->pixelGrid, pixelCentre(0, 0), script);
    moveHolding(tileEditor()->pixelGrid, pixelCentre(1, 1), script);
    ASSERT_NE(shownIn(tileEditor()->pixelGrid, 12, 12), shownIn(tileEditor()->pixelGrid, 14, 14))
        << key;
    QTest::keyClick(tileEditor(), key);
    EXPECT_EQ(tileEditor()->windowTitle(), QStringLiteral("Map Value: $8005")) << key;
    EXPECT_EQ(shownIn(tileEditor()->pixelGrid, 12, 12), shownIn(tileEditor()->pixelGrid, 14, 14))
        << key;
  }

  // Keys sent to the Rotate Tile button reach the same handler.
  s.leftColour = 0;
  QTest::keyClick(tileEditor()->rotateButton, Qt::Key_Down);
  EXPECT_EQ(s.leftColour, 1);
  EXPECT_EQ(tileEditor()->rotateButton->focusPolicy(), Qt::NoFocus);
}

TEST_F(TileEditorTest, LeftDragPaintsTheCellUnderEachMove) {
  EditorState& s = state();
  pixels() = numberedTile();
  s.leftColour = 0x07E0;
  script.left = true;
  const QPoint path[] = {QPoint(0, 0), QPoint(1, 0), QPoint(2, 1), QPoint(4, 4), QPoint(7, 7)};
  for (QPoint p : path) moveHolding(tileEditor()->pixelGrid, pixelCentre(p.x(), p.y()), script);
  script.left = false;
  Tile expected = numberedTile();
  for (QPoint p : path) expected[p.y() * 8 + p.x()] = 0x07E0;
  EXPECT_EQ(pixels(), expected);
}

TEST_F(TileEditorTest, TheTileShowsAsTwelveByTwelveBlocks) {
  Tile t{};
  for (int i = 0; i < 64; ++i) t[i] = static_cast<Color16>(0x0841 * (i % 31) + i);
  pixels() = t;
  tileEditor()->repaintAll();
  const QImage image = tileEditor()->pixelGrid->grab().toImage();
  ASSERT_EQ(image.size(), QSize(96, 96));
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 96; ++x) {
      ASSERT_EQ(pixelAt(image, x, y), t[(y / 12) * 8 + x / 12]) << x << "," << y;
    }
  }
  // The picker shows activePalette as 6 x 6 swatches.
  const QImage picker = tileEditor()->colourPicker->grab().toImage();
  for (int i : {0, 1, 15, 40, 56, 247}) {
    const QPoint p = swatchCentre(i);
    EXPECT_EQ(pixelAt(picker, p.x() - 3, p.y() - 3), state().activePalette[i]);
    EXPECT_EQ(pixelAt(picker, p.x() + 2, p.y() + 2), state().activePalette[i]);
  }
}

TEST_F(TileEditorTest, HoverFramesTakeTheirColourFromThePreviouslyFramedCell) {
  EditorState& s = state();
  pixels().fill(0x0000);
  pixels()[0] = 0xF800;  // red at pixel (0, 0)
  tileEditor()->repaintAll();
  QWidget* chr = tileEditor()->pixelGrid;

  // The first frame takes the inverse of the cell it surrounds: red gives cyan.
  moveHolding(chr, pixelCentre(0, 0), script);
  EXPECT_EQ(s.pixelHover, (PixelPos{0, 0}));
  EXPECT_EQ(shownIn(chr, 0, 0), 0x07FF);
  EXPECT_EQ(shownIn(chr, 1, 1), 0x07FF);  // the inner frame
  EXPECT_EQ(shownIn(chr, 2, 2), 0xF800);
  // Frames are drawn in the window colour of the inverse, with zero low bits.
  EXPECT_EQ(chr->grab().toImage().pixel(0, 0), qRgb(0, 252, 248));
  // Moving on: the new frame has the inverse of the red cell just left, which is restored.
  moveHolding(chr, pixelCentre(3, 2), script);
  EXPECT_EQ(s.pixelHover, (PixelPos{36, 24}));
  EXPECT_EQ(shownIn(chr, 0, 0), 0xF800);
  EXPECT_EQ(shownIn(chr, 36, 24), 0x07FF);
  EXPECT_EQ(shownIn(chr, 47, 35), 0x07FF);
  EXPECT_EQ(shownIn(chr, 38, 26), 0x0000);
  // Staying in a black cell frames it in white; a repaint wipes the frame.
  moveHolding(chr, pixelCentre(3, 2) + QPoint(1, 1), script);
  EXPECT_EQ(shownIn(chr, 36, 24), 0xFFFF);
  EXPECT_EQ(chr->grab().toImage().pixel(37, 25), qRgb(248, 252, 248));
  tileEditor()->repaintAll();
  EXPECT_EQ(shownIn(chr, 36, 24), 0x0000);

  // The picker's frame is white, except after a near-white swatch.
  QWidget* col = tileEditor()->colourPicker;
  moveHolding(col, swatchCentre(1), script);
  EXPECT_EQ(shownIn(col, 6, 0), 0xFFFF);
  moveHolding(col, swatchCentre(15), script);  // white
  EXPECT_EQ(shownIn(col, 90, 0), 0xFFFF);
  moveHolding(col, swatchCentre(16 + 2), script);
  EXPECT_EQ(s.pickerHover, (PixelPos{12, 6}));
  EXPECT_EQ(shownIn(col, 12, 6), 0x0000);                         // the inverse of white
  moveHolding(col, swatchCentre(16 + 2) + QPoint(1, 0), script);  // after a swatch not near white
  EXPECT_EQ(col->grab().toImage().pixel(12, 6), qRgb(255, 255, 255));
  EXPECT_EQ(shownIn(col, 90, 0), 0xFFFF);  // white swatch restored

  // At the boundary of near white, staying in the swatch: read back as RGB565, so the test
  // holds whatever the exact expansion to the window's colours.
  const struct {
    Color16 swatch;
    Color16 frame;
  } boundary[] = {{0xFFF0, 0x000F}, {0xFFEF, 0xFFFF}};
  for (const auto& b : boundary) {
    SCOPED_TRACE(b.swatch);
    s.loadedPalette.fill(0x0000);
    s.loadedPalette[40] = b.swatch;
    s.activePalette = s.loadedPalette.data();
    tileEditor()->repaintAll();
    moveHolding(col, swatchCentre(40), script);
    moveHolding(col, swatchCentre(40) + QPoint(1, 1), script);
    EXPECT_EQ(s.pickerHover, (PixelPos{48, 12}));
    EXPECT_EQ(shownIn(col, 48, 12), b.frame);
    EXPECT_EQ(shownIn(col, 50, 14), b.swatch);
  }
}

}  // namespace
}  // namespace quillet::test
