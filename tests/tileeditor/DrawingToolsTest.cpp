// The Tile Editor's drawing tools driven like a user: choosing them by button and key, a fill,
// a line and a rectangle stroke, each one undo step, checked against editPixels and the
// window's pixels.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <array>

#include "core/EditorState.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "support/HeldMouse.h"
#include "tileeditor/TileEditorWindow.h"

namespace quillet::test {
namespace {

using Tile = std::array<Color16, 64>;

QPoint pixelCentre(int px, int py) {
  return QPoint(12 * px + 6, 12 * py + 6);
}

class DrawingToolsTest : public EditorFixture {
 protected:
  Tile& pixels() { return state().editPixels; }
  QUndoStack& stack() { return app->document->history().stack(); }
  void choose(DrawingTool tool) {
    tileEditor()->toolButtons[static_cast<int>(tool)]->click();
    ASSERT_EQ(tileEditor()->drawingTool(), tool);
  }
  // Press at `from`, moves through `via` with the button held, release at the last.
  void stroke(Qt::MouseButton button, QPoint from, std::initializer_list<QPoint> via) {
    QTest::mousePress(tileEditor()->pixelGrid, button, {}, pixelCentre(from.x(), from.y()));
    (button == Qt::LeftButton ? script.left : script.right) = true;
    QPoint last = from;
    for (QPoint p : via) {
      moveHolding(tileEditor()->pixelGrid, pixelCentre(p.x(), p.y()), script);
      last = p;
    }
    script.left = script.right = false;
    QTest::mouseRelease(tileEditor()->pixelGrid, button, {}, pixelCentre(last.x(), last.y()));
  }
  // editPixels as the grid shows them, one sample a cell.
  void expectShown(const Tile& t) {
    EXPECT_EQ(pixels(), t);
    tileEditor()->repaintAll();
    const QImage shown = tileEditor()->pixelGrid->grab().toImage();
    for (int i = 0; i < 64; ++i) {
      ASSERT_EQ(pixelAt(shown, 12 * (i % 8) + 1, 12 * (i / 8) + 10), t[i]) << i;
    }
  }
  // One step named `name`; undo gives back `before`, redo `after`.
  void expectOneStep(const char* name, const Tile& before, const Tile& after) {
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(app->mapWindow->undoAction->text(), QString("&Undo ") + name);
    app->mapWindow->undoAction->trigger();
    expectShown(before);
    app->mapWindow->redoAction->trigger();
    expectShown(after);
  }
};

// The tools have keys and no buttons on the window: the hidden buttons only keep which is
// checked.
TEST_F(DrawingToolsTest, ThePencilIsTheDefaultAndLettersChooseATool) {
  EXPECT_EQ(tileEditor()->drawingTool(), DrawingTool::Pencil);
  EXPECT_TRUE(tileEditor()->toolButtons[0]->isChecked());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(tileEditor()->toolButtons[i]->isVisible()) << i;
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    DrawingTool expected;
  } cases[] = {
      {Qt::Key_F, Qt::NoModifier, DrawingTool::Fill},
      {Qt::Key_L, Qt::NoModifier, DrawingTool::Line},
      {Qt::Key_L, Qt::ShiftModifier, DrawingTool::Line},
      {Qt::Key_R, Qt::NoModifier, DrawingTool::Rectangle},
      {Qt::Key_P, Qt::ControlModifier, DrawingTool::Rectangle},  // Ctrl+P is the menu's
      {Qt::Key_P, Qt::NoModifier, DrawingTool::Pencil},
  };
  for (const Case& c : cases) {
    QTest::keyClick(tileEditor(), static_cast<Qt::Key>(c.key), c.modifiers);
    EXPECT_EQ(tileEditor()->drawingTool(), c.expected) << c.key;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(tileEditor()->toolButtons[i]->isChecked(), i == static_cast<int>(c.expected)) << i;
    }
  }
  // Keys that reach the Rotate Tile button choose too; the arrows still step the colours.
  QTest::keyClick(tileEditor()->rotateButton, Qt::Key_F);
  EXPECT_EQ(tileEditor()->drawingTool(), DrawingTool::Fill);
  state().leftColour = 0;
  QTest::keyClick(tileEditor(), Qt::Key_Down);
  EXPECT_EQ(state().leftColour, 1);
  choose(DrawingTool::Rectangle);
  choose(DrawingTool::Pencil);
}

TEST_F(DrawingToolsTest, TheGridsPointerIsHiddenOrTheToolsShapeAndItsTooltipNamesTheKey) {
  struct Case {
    Qt::Key key;
    DrawingTool tool;
    const char* firstLine;
  } cases[] = {
      {Qt::Key_F, DrawingTool::Fill, "Fill tool (F)"},
      {Qt::Key_L, DrawingTool::Line, "Line tool (L)"},
      {Qt::Key_R, DrawingTool::Rectangle, "Rectangle tool (R)"},
      {Qt::Key_P, DrawingTool::Pencil, "Pencil tool (P)"},
  };
  // At start the pointer is hidden over the grid, whichever the tool.
  QAction* toolPointer = app->mapWindow->toolPointerAction;
  ASSERT_FALSE(toolPointer->isChecked());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine);
    QTest::keyClick(tileEditor(), c.key);
    ASSERT_EQ(tileEditor()->drawingTool(), c.tool);
    EXPECT_EQ(tileEditor()->pixelGrid->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(tileEditor()->pixelGrid->toolTip().section('\n', 0, 0), c.firstLine);
  }
  choose(DrawingTool::Fill);
  EXPECT_EQ(tileEditor()->pixelGrid->cursor().shape(), Qt::BlankCursor);

  // Option > "Drawing tool as the pointer": the tool in use at once, then each one chosen.
  toolPointer->trigger();
  EXPECT_EQ(tileEditor()->pixelGrid->cursor().shape(), Qt::BitmapCursor);
  std::vector<QImage> shapes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine);
    QTest::keyClick(tileEditor(), c.key);
    ASSERT_EQ(tileEditor()->drawingTool(), c.tool);
    const QCursor cursor = tileEditor()->pixelGrid->cursor();
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    const QImage shape = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(shape.isNull());
    // Black and white, so that it shows on every colour of a tile; where it draws is drawn on.
    bool black = false, white = false;
    for (int y = 0; y < shape.height(); ++y) {
      for (int x = 0; x < shape.width(); ++x) {
        const QRgb p = shape.pixel(x, y);
        if (qAlpha(p) != 255) continue;
        black = black || (p & 0xFFFFFF) == 0;
        white = white || (p & 0xFFFFFF) == 0xFFFFFF;
      }
    }
    EXPECT_TRUE(black);
    EXPECT_TRUE(white);
    const QPoint hot = cursor.hotSpot();
    ASSERT_TRUE(shape.rect().contains(hot));
    EXPECT_EQ(qAlpha(shape.pixel(hot)), 255);
    for (const QImage& other : shapes) EXPECT_NE(shape, other);
    shapes.push_back(shape);
    EXPECT_EQ(tileEditor()->pixelGrid->toolTip().section('\n', 0, 0), c.firstLine);
  }
  // A button chooses the same way; the picker keeps the hidden pointer and its frame.
  choose(DrawingTool::Line);
  EXPECT_EQ(
      tileEditor()->pixelGrid->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
      shapes[1]);
  EXPECT_EQ(tileEditor()->colourPicker->cursor().shape(), Qt::BlankCursor);
  // Unchecked, hidden again.
  toolPointer->trigger();
  EXPECT_EQ(tileEditor()->pixelGrid->cursor().shape(), Qt::BlankCursor);
  choose(DrawingTool::Pencil);
  EXPECT_EQ(tileEditor()->pixelGrid->cursor().shape(), Qt::BlankCursor);

  // Below the hint of unwritten pixels where there are any: tile 0 picked, a pixel painted.
  openTileFile(0, makeFile("tiles.dat", std::vector<std::uint8_t>(256, 0)));
  app->document->setCurrentValue(0, 0);
  state().leftColour = 0xFFFF;
  QTest::keyClick(tileEditor(), Qt::Key_P);
  QTest::mouseClick(tileEditor()->pixelGrid, Qt::LeftButton, {}, pixelCentre(2, 2));
  const QStringList lines = tileEditor()->pixelGrid->toolTip().split('\n');
  ASSERT_GE(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith("unwritten pixels of tile 0")) << lines[0].toStdString();
  EXPECT_EQ(lines[1], "Pencil tool (P)");
}

TEST_F(DrawingToolsTest, TheToolColumnLeavesEveryOtherControlInItsPlace) {
  const std::pair<QWidget*, QRect> places[] = {
      {tileEditor()->pixelGrid, QRect(0, 0, 96, 96)},
      {tileEditor()->flipTileVerticallyButton, QRect(96, 1, 32, 20)},
      {tileEditor()->flipTileHorizontallyButton, QRect(130, 1, 32, 20)},
      {tileEditor()->shiftLeftButton, QRect(98, 23, 32, 24)},
      {tileEditor()->shiftRightButton, QRect(130, 23, 32, 24)},
      {tileEditor()->rotateButton, QRect(98, 49, 64, 26)},
      {tileEditor()->colourSwatches, QRect(99, 76, 61, 20)},
      {tileEditor()->colourPicker, QRect(163, 0, 96, 96)},
      {tileEditor()->attributeBitsBox, QRect(0, 97, 260, 39)},
  };
  for (const auto& [w, r] : places) EXPECT_EQ(w->geometry(), r) << w->objectName().toStdString();
  EXPECT_EQ(tileEditor()->size(), QSize(260, 136));
  for (QToolButton* b : tileEditor()->toolButtons) {
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
  }
}

TEST_F(DrawingToolsTest, FillFloodsOneValueOutToTheTilesEdgesInOneStep) {
  // A column of 0x1111 at x = 3 splits the tile; the fill starts at the top-right corner.
  Tile before{};
  for (int y = 0; y < 8; ++y) before[y * 8 + 3] = 0x1111;
  before[5 * 8 + 6] = 0x2222;  // an island of another value stays
  pixels() = before;
  state().leftColour = 0x07E0;
  choose(DrawingTool::Fill);
  QTest::mouseClick(tileEditor()->pixelGrid, Qt::LeftButton, {}, pixelCentre(7, 0));
  Tile after = before;
  for (int y = 0; y < 8; ++y) {
    for (int x = 4; x < 8; ++x) {
      if (!(x == 6 && y == 5)) after[y * 8 + x] = 0x07E0;
    }
  }
  expectShown(after);
  expectOneStep("Fill", before, after);

  // A fill in the colour the area has already is no step; Ctrl still samples.
  QTest::mouseClick(tileEditor()->pixelGrid, Qt::LeftButton, {}, pixelCentre(4, 7));
  EXPECT_EQ(stack().count(), 1);
  QTest::mouseClick(tileEditor()->pixelGrid, Qt::RightButton, Qt::ControlModifier,
                    pixelCentre(6, 5));
  EXPECT_EQ(state().rightColour, 0x2222);
  EXPECT_EQ(pixels(), after);
}

TEST_F(DrawingToolsTest, ALineFollowsTheDragAndLeavesOnlyItsLastShape) {
  Tile before{};
  before.fill(0x0001);
  pixels() = before;
  state().leftColour = 0xF800;
  choose(DrawingTool::Line);
  stroke(Qt::LeftButton, QPoint(0, 0), {QPoint(3, 7), QPoint(7, 7), QPoint(7, 0)});
  // The line from the press to the release only: the shapes shown during the drag are gone.
  Tile after = before;
  for (int x = 0; x < 8; ++x) after[x] = 0xF800;
  expectShown(after);
  expectOneStep("Line", before, after);
}

TEST_F(DrawingToolsTest, ARectangleOfTheRightColourAndADragThatEntersTheGrid) {
  Tile before{};
  pixels() = before;
  state().rightColour = 0x001F;
  choose(DrawingTool::Rectangle);
  stroke(Qt::RightButton, QPoint(6, 5), {QPoint(2, 2), QPoint(1, 1)});
  Tile after = before;
  for (int x = 1; x <= 6; ++x) after[1 * 8 + x] = after[5 * 8 + x] = 0x001F;
  for (int y = 1; y <= 5; ++y) after[y * 8 + 1] = after[y * 8 + 6] = 0x001F;
  expectShown(after);
  expectOneStep("Rectangle", before, after);

  // A drag that comes in from outside with the button held starts where it enters.
  stack().clear();
  pixels() = before;
  script.left = true;
  state().leftColour = 0x0700;
  moveHolding(tileEditor()->pixelGrid, pixelCentre(0, 7), script);
  moveHolding(tileEditor()->pixelGrid, pixelCentre(2, 6), script);
  script.left = false;
  Tile entered = before;
  for (int x = 0; x <= 2; ++x) entered[6 * 8 + x] = entered[7 * 8 + x] = 0x0700;
  expectShown(entered);
}

}  // namespace
}  // namespace quillet::test
