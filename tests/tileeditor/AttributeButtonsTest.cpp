// The six attribute buttons of the Tile Editor: clicks set and clear bits of curAttr, and
// setting them from a value keeps "down exactly when the bit is set" without a click action.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <vector>

#include "core/EditorState.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

// Drives the six checkable buttons with real mouse clicks and compares three things that must
// agree: each button's down state, curAttr, and the map value in the window title. The helpers
// give the buttons in one fixed order, from bit 0x8000 down to 0x0400, and the tests' expected
// lists are positional, so they depend on that order. State flows both ways: a press changes
// curAttr and the title, while showAttributeBits carries curAttr to the buttons. A test that
// assigns curAttr directly must therefore call showAttributeBits before it presses or reads a
// button.
class AttributeButtonsTest : public EditorFixture {
 protected:
  std::vector<QToolButton*> buttons() {
    TileEditorWindow* m = tileEditor();
    return {m->vFlipBitButton,    m->hFlipBitButton,    m->priorityBitButton,
            m->paletteBit4Button, m->paletteBit2Button, m->paletteBit1Button};
  }
  void press(QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // Down states in the order Flip-Y, Flip-X, Priority, Pal + 4, Pal + 2, Pal + 1.
  std::vector<bool> downStates() {
    std::vector<bool> down;
    for (QToolButton* b : buttons()) down.push_back(b->isChecked());
    return down;
  }
};

TEST_F(AttributeButtonsTest, ButtonsCarryTheirCaptionsAndBits) {
  const char* captions[] = {"Flip-Y", "Flip-X", "Priority", "Pal + 4", "Pal + 2", "Pal + 1"};
  const unsigned tags[] = {0x8000, 0x4000, 0x2000, 0x1000, 0x0800, 0x0400};
  // Each left edge is the previous one plus the width of 42, so the buttons touch without
  // overlapping: 4, 46, 88 and so on.
  const int lefts[] = {4, 46, 88, 130, 172, 214};
  const std::vector<QToolButton*> all = buttons();
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->text(), captions[i]);
    EXPECT_EQ(all[i]->property("tag").toUInt(), tags[i]);
    EXPECT_EQ(all[i]->geometry(), QRect(lefts[i], 12, 42, 23));
    EXPECT_TRUE(all[i]->isCheckable());
    EXPECT_FALSE(all[i]->isChecked());
  }
}

TEST_F(AttributeButtonsTest, PressingPaletteButtonsAddsAndRemovesTheirBits) {
  EditorState& s = state();
  press(tileEditor()->paletteBit2Button);
  press(tileEditor()->paletteBit1Button);
  EXPECT_EQ(s.curAttr, 0x0C00);
  EXPECT_EQ(tileEditor()->windowTitle(), "Map Value: $0C00");
  // A second press releases the button and clears only its own bit: 0x0C00 without 0x0800 leaves
  // 0x0400.
  press(tileEditor()->paletteBit2Button);
  EXPECT_EQ(s.curAttr, 0x0400);
  EXPECT_EQ(downStates(), (std::vector<bool>{false, false, false, false, false, true}));
}

TEST_F(AttributeButtonsTest, SettingFromAValuePutsExactlyItsBitsDownWithoutAClick) {
  struct Case {
    std::uint16_t attr;
    std::vector<bool> down;
  };
  // Each list is the value split into bits: 0xA400 is 0x8000 + 0x2000 + 0x0400, so Flip-Y,
  // Priority and Pal + 1 are down.
  const Case cases[] = {
      {0xA400, {true, false, true, false, false, true}},
      {0xC400, {true, true, false, false, false, true}},
      {0x1800, {false, false, false, true, true, false}},
      {0xFC00, {true, true, true, true, true, true}},
      {0x0000, {false, false, false, false, false, false}},
  };
  EditorState& s = state();
  for (const Case& c : cases) {
    s.curAttr = c.attr;
    // A press rewrites the title, so this marker text survives only if no click action runs.
    tileEditor()->setWindowTitle("untouched");
    tileEditor()->showAttributeBits();
    EXPECT_EQ(downStates(), c.down) << std::hex << c.attr;
    EXPECT_EQ(s.curAttr, c.attr);
    EXPECT_EQ(tileEditor()->windowTitle(), "untouched");  // no click action ran
  }
}

TEST_F(AttributeButtonsTest, ReleasingAButtonChangesTheValueButNotTheMap) {
  openTileFile(0, makeFile("t.dat", std::vector<std::uint8_t>(2048, 0x3C)));
  EditorState& s = state();
  s.mainMap.cell(0, 0) = 0xA47B;
  s.curTile = 0x07B;
  s.curAttr = 0xA400;
  // Puts Priority down first, so that the press below releases it and clears 0x2000 instead of
  // setting it.
  tileEditor()->showAttributeBits();

  // The click re-renders the map buffer but leaves the map window's picture alone.
  std::fill(s.mapBuffer.begin(), s.mapBuffer.end(), Color16(0x1234));
  app->mapWindow->mapView->setFrame(QRect(0, 0, 8, 8));
  press(tileEditor()->priorityBitButton);
  EXPECT_EQ(s.curAttr, 0x8400);
  // The title joins both parts: attribute 0x8400 and tile 0x07B give $847B, while the map cell
  // keeps 0xA47B.
  EXPECT_EQ(tileEditor()->windowTitle(), "Map Value: $847B");
  EXPECT_EQ(s.mainMap.cell(0, 0), 0xA47B);
  EXPECT_NE(s.mapBuffer[0], 0x1234);
  EXPECT_TRUE(app->mapWindow->mapView->frame().has_value());
}

TEST_F(AttributeButtonsTest, ATileViewerPickRaisesEveryButton) {
  openTileFile(0, makeFile("t.dat", std::vector<std::uint8_t>(2048, 0x3C)));
  EditorState& s = state();
  s.curAttr = 0xFC00;
  tileEditor()->showAttributeBits();
  // With viewer cells 16 pixels wide, (40, 40) is the centre of column 2, row 2.
  QTest::mouseClick(app->tileViewer.get(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
  EXPECT_EQ(s.curAttr, 0);
  EXPECT_EQ(downStates(), std::vector<bool>(6, false));
}

}  // namespace
}  // namespace quillet::test
