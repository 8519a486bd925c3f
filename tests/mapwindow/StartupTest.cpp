// Start-up: the windows with their sizes, captions and places, the complete main menu, and the
// allocation failures that end the editor before it shows anything.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QWindow>

#include "core/Allocation.h"
#include "core/EditorState.h"
#include "help/AboutBox.h"
#include "help/HelpWindow.h"
#include "mapwindow/CompanionArrangement.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "platform/Settings.h"
#include "support/EditorFixture.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

using Startup = EditorFixture;

// The client height is the view plus the status line, 240 + 19 = 259; the menu bar is not counted
// in it.
TEST_F(Startup, MainWindowHasItsDesignedSizeCaptionAndPlace) {
  MapWindow& f = *app->mapWindow;
  EXPECT_EQ(QApplication::applicationName(), "Quillet");
  EXPECT_EQ(f.windowTitle(), "Quillet");
  EXPECT_EQ(f.clientSize(), QSize(320, 259));
  EXPECT_EQ(f.mapView->size(), QSize(320, 240));
  EXPECT_EQ(f.statusLine->height(), 19);
  EXPECT_FALSE(f.statusLine->isSizeGripEnabled());
  // The zeros stand although the state already holds a 40 x 30 map at start, so this text is not a
  // plain print of mainMap.
  EXPECT_EQ(f.mapSizePanel->text(), "Map Width: 000, Map Height: 000");
  EXPECT_EQ(f.mapSizePanel->width(), 170);
  // The second field shows what lies under the pointer, empty until the pointer moves.
  EXPECT_GE(f.pointerPanel->width(), 50);
  EXPECT_TRUE(f.pointerPanel->text().isEmpty());
  EXPECT_TRUE(f.firstCellPanel->isHidden()) << "shown only for a map larger than the view";
  EXPECT_EQ(f.mapView->cursor().shape(), Qt::BlankCursor);
  // This is the corner of the outer frame, not of the client area, which lies further in by the
  // width of the frame and the title.
  EXPECT_EQ(f.frameGeometry().topLeft(), QPoint(10, 53));
  // Equal limits fix the window's size: the user cannot drag it larger, and a change of scale has
  // to move both limits.
  EXPECT_EQ(f.minimumSize(), f.maximumSize());
  EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

// The top-level window of that object name, or nullptr.
QWidget* topLevelNamed(const char* name) {
  // topLevelWidgets() lists hidden windows too, which is how the about box and the help window are
  // found before they have ever been shown.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String(name)) return w;
  }
  return nullptr;
}

TEST_F(Startup, TheFiveWindowsGoByTheirNamesAndOnlyTheThreeToolWindowsShow) {
  EXPECT_EQ(topLevelNamed("mapWindow"), app->mapWindow.get());
  EXPECT_EQ(topLevelNamed("tileViewerWindow"), app->tileViewer.get());
  EXPECT_EQ(topLevelNamed("tileEditorWindow"), app->tileEditor.get());
  EXPECT_EQ(topLevelNamed("aboutBox"), app->aboutBox.get());
  EXPECT_EQ(topLevelNamed("helpWindow"), app->helpWindow.get());
  EXPECT_TRUE(app->mapWindow->isVisible());
  EXPECT_TRUE(app->tileViewer->isVisible());
  EXPECT_TRUE(app->tileEditor->isVisible());
  // Both windows exist from the start and are merely hidden, so finding them by name above says
  // nothing about their being on screen.
  EXPECT_FALSE(app->aboutBox->isVisible());
  EXPECT_FALSE(app->helpWindow->isVisible());
}

TEST_F(Startup, ViewerIsRightOfAndEditorBelowTheMainWindowWithAOnePixelGap) {
  const QRect main = app->mapWindow->frameGeometry();
  const QRect viewer = app->tileViewer->frameGeometry();
  const QRect tileEditor = app->tileEditor->frameGeometry();
  // left + width is the first column outside the frame, and the extra 1 leaves that column free.
  // With a frame 320 wide at x = 10, columns 10 to 329 are taken, 330 is the gap and the viewer
  // begins at 331.
  EXPECT_EQ(viewer.left(), main.left() + main.width() + 1);
  EXPECT_EQ(viewer.top(), main.top());
  // Below the main window is the place for 1:1 only; at the larger scales the Tile Editor goes
  // under the Tile Viewer, as LateFrames checks.
  EXPECT_EQ(tileEditor.left(), main.left());
  EXPECT_EQ(tileEditor.top(), main.top() + main.height() + 1);
}

// Start-up on a desktop whose window manager puts the frames around the windows only after
// they are shown, one window after the other and in any order, as X11 window managers do.
enum class Window { Main, Viewer, Editor };

// The windows are named by an enum and not by pointers, because the rows are built before any
// editor exists; LateFrameStart::window() turns them into widgets.
struct LateFrameCase {
  const char* name;
  int scale;  // chosen before any frame has come
  std::vector<Window> arrivals;
};
// GoogleTest calls this to print the parameter. The suite has no name generator, so its tests are
// only numbered, and this print tells which arrival order a failing number stands for.
void PrintTo(const LateFrameCase& c, std::ostream* os) {
  *os << c.name;
}

// Builds its own platform and editor instead of using EditorFixture, because the frames must be
// marked as unknown before start() places the windows.
class LateFrameStart : public ::testing::Test {
 protected:
  void SetUp() override {
    script.framesKnown = false;
    ASSERT_TRUE(editorApp.start());
  }
  QWidget* window(Window w) {
    if (w == Window::Main) return editorApp.mapWindow.get();
    if (w == Window::Viewer) return editorApp.tileViewer.get();
    return editorApp.tileEditor.get();
  }
  // The window manager puts its frame around `w`; the editor's checks get a turn before the
  // next frame comes.
  void frameArrives(Window w) {
    // From here on the script counts the window as framed. The wait must run the event loop, as
    // qWait does, since a plain sleep would let no check happen between two arrivals.
    script.framed.insert(window(w));
    QTest::qWait(2 * CompanionArrangement::kCheckInterval);
  }
  // Gives true as soon as the arrangement has stopped following, or false after four times the
  // span of all its checks, which leaves room for a slow machine. Positions are read only after
  // this, because until then the companions may still be moved.
  bool followingEnds() {
    return QTest::qWaitFor(
        [this] { return !editorApp.mapWindow->arrangement().following(); },
        4 * CompanionArrangement::kChecks * CompanionArrangement::kCheckInterval);
  }
  // Declared before editorApp, which is initialised with it: members are built in this order and
  // destroyed in reverse, so the platform exists for the editor's whole life.
  ScriptedPlatform script;
  EditorApp editorApp{Settings::forSession(true), script};
};

// Kept apart from LateFrameStart so that a plain TEST_F on the base runs once and not once per
// arrival order.
class LateFrames : public LateFrameStart, public ::testing::WithParamInterface<LateFrameCase> {};

TEST_P(LateFrames, CompanionsEndBesideTheOuterRectanglesOnceEveryFrameHasCome) {
  MapWindow& f = *editorApp.mapWindow;
  // Without a frame both rectangles are equal, and a companion placed by the inner rectangle could
  // not be told from one placed by the outer.
  ASSERT_NE(f.frameGeometry(), f.geometry()) << "the platform gives the windows no frame";
  // The scale changes while no frame has come yet, so the companions are first laid out from sizes
  // that the arrivals then make wrong.
  f.setViewScale(GetParam().scale);
  for (Window w : GetParam().arrivals) frameArrives(w);
  ASSERT_TRUE(followingEnds());

  const QRect main = f.frameGeometry();
  const QRect viewer = editorApp.tileViewer->frameGeometry();
  const QRect tileEditor = editorApp.tileEditor->frameGeometry();
  EXPECT_EQ(viewer.topLeft(), QPoint(main.left() + main.width() + 1, main.top()));
  // At 1:1 the Tile Editor depends on the main window alone. At 2:1 and 4:1 it hangs below the
  // Tile Viewer, so the viewer's own frame height shifts it as well.
  if (GetParam().scale == 0) {
    EXPECT_EQ(tileEditor.topLeft(), QPoint(main.left(), main.top() + main.height() + 1));
  } else {
    EXPECT_EQ(tileEditor.topLeft(), QPoint(viewer.left(), viewer.top() + viewer.height() + 1));
  }
}

// The rows vary which frame comes last, since that one corrects the layout made so far. At 2:1 a
// late viewer frame still pushes the Tile Editor down, and a late main frame shifts the viewer and
// with it the Tile Editor.
INSTANTIATE_TEST_SUITE_P(
    ArrivalOrders, LateFrames,
    ::testing::Values(
        LateFrameCase{"MainViewerEditor", 0, {Window::Main, Window::Viewer, Window::Editor}},
        LateFrameCase{"EditorViewerMain", 0, {Window::Editor, Window::Viewer, Window::Main}},
        LateFrameCase{"ViewerMainEditor", 0, {Window::Viewer, Window::Main, Window::Editor}},
        LateFrameCase{"ViewerLastAt2To1", 1, {Window::Main, Window::Editor, Window::Viewer}},
        LateFrameCase{"ViewerLastAt4To1", 2, {Window::Editor, Window::Main, Window::Viewer}},
        LateFrameCase{"MainLastAt2To1", 1, {Window::Viewer, Window::Editor, Window::Main}}));

TEST_F(LateFrameStart, CompanionsTheUserHasMovedStayWhereTheUserPutThem) {
  // Lets checks run while the companions are still where the editor put them, so the moves below
  // come in the middle of the following and not before it.
  QTest::qWait(2 * CompanionArrangement::kCheckInterval);
  editorApp.tileViewer->move(700, 600);
  editorApp.tileEditor->move(5, 700);
  for (Window w : {Window::Main, Window::Viewer, Window::Editor}) frameArrives(w);
  ASSERT_TRUE(followingEnds());
  // move() sets the corner of the outer frame, so the same point is expected back from
  // frameGeometry().
  EXPECT_EQ(editorApp.tileViewer->frameGeometry().topLeft(), QPoint(700, 600));
  EXPECT_EQ(editorApp.tileEditor->frameGeometry().topLeft(), QPoint(5, 700));
}

// The Tile Viewer and the Tile Editor, each closed as the window manager closes a window
// (Alt+F4, the close box) and as a program closes it.
struct CompanionCase {
  const char* name;
  // A function and not a pointer to the window, because the rows are built before the fixture has
  // created the editor whose window is meant.
  QWidget* (*window)(EditorApp&);
};
void PrintTo(const CompanionCase& c, std::ostream* os) {
  *os << c.name;
}

// Uses the ordinary fixture, in which the editor is already running, and repeats the test for each
// companion.
class CompanionClose : public EditorFixture, public ::testing::WithParamInterface<CompanionCase> {};

TEST_P(CompanionClose, IsIgnoredAndTheWindowStaysMinimisable) {
  QWidget& w = *GetParam().window(*app);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // windowHandle() is null until the widget has a native window, so this must hold before close()
  // is called through it.
  ASSERT_TRUE(w.windowHandle());
  // Closing the QWindow goes the way a close from the window manager goes, while QWidget::close()
  // below is the call a program makes. Both must leave the window visible.
  w.windowHandle()->close();
  EXPECT_TRUE(w.isVisible());
  // QWidget::close() returns false when the widget has ignored the close event.
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());

  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  // Refusing to close must not stand in the way of minimising, so the window goes down and comes
  // back once.
  w.showMinimized();
  EXPECT_TRUE(w.isMinimized());
  w.showNormal();
  EXPECT_FALSE(w.isMinimized());
  EXPECT_TRUE(w.isVisible());
}

// The return type is spelled out because a lambda converts to the function pointer only if it
// returns exactly QWidget*; left to deduction it would return the derived window type.
INSTANTIATE_TEST_SUITE_P(
    BothCompanions, CompanionClose,
    ::testing::Values(
        CompanionCase{"TileViewer", [](EditorApp& a) -> QWidget* { return a.tileViewer.get(); }},
        CompanionCase{"TileEditor", [](EditorApp& a) -> QWidget* { return a.tileEditor.get(); }}));

TEST_F(Startup, StateIsSetUp) {
  const EditorState& s = state();
  EXPECT_EQ(s.mainMap.cols, 40);
  EXPECT_EQ(s.mainMap.rows, 30);
  // The room is larger than the map: 40 x 30 uses 1200 of the 6400 entries, so the length of the
  // vector must not be taken for cols * rows.
  EXPECT_EQ(s.mainMap.entries.size(), 6400u);
  // One colour per pixel of the 1:1 view: 40 * 8 = 320 by 30 * 8 = 240, which makes 76800.
  EXPECT_EQ(s.mapBuffer.size(), 76800u);
  // Column and row -1 lie outside the map: no cell is under the pointer before it has moved.
  EXPECT_EQ(s.mapCursor, (CellPos{-1, -1}));
  EXPECT_EQ(s.viewScale, 0);
  // The view is the grey background.
  const QImage shot = app->mapWindow->mapView->grab().toImage();
  // The first and the last pixel of the 320 x 240 view stand for the whole background.
  EXPECT_EQ(pixelAt(shot, 0, 0), kMapBackground);
  EXPECT_EQ(pixelAt(shot, 319, 239), kMapBackground);
}

// One row per menu item, in menu order; an empty caption is a separator.
struct MenuRow {
  // Keeps the '&' marks, and an item of a submenu has "> " in front for each level, so an item at
  // the wrong depth does not match.
  std::string caption;
  // The portable text of the first key, the same on every platform and in every language; empty if
  // the item has none.
  std::string shortcut;
  int tag;  // -1: no tag
  bool checkable;
  bool checked;
};

// Walks the menu depth first, so the items of a submenu follow directly after the item that opens
// it: "Open &tiles file", then "> Tile File #1" and "> Tile File #2".
std::vector<MenuRow> rowsOf(const QMenu* menu, const QString& indent = {}) {
  std::vector<MenuRow> rows;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) {
      // A separator gets the same row at each level, without the indent, so the expected lists can
      // write it in one way.
      rows.push_back({"", "", -1, false, false});
      continue;
    }
    // An item without data must be told apart from one with tag 0, because toInt() on an empty
    // QVariant also gives 0; hence the -1.
    rows.push_back({(indent + a->text()).toStdString(), a->shortcut().toString().toStdString(),
                    a->data().isValid() ? a->data().toInt() : -1, a->isCheckable(),
                    a->isChecked()});
    if (a->menu()) {
      for (const MenuRow& r : rowsOf(a->menu(), indent + "> ")) rows.push_back(r);
    }
  }
  return rows;
}

void expectMenu(const QMenu* menu, const std::vector<MenuRow>& expected) {
  const std::vector<MenuRow> actual = rowsOf(menu);
  // The loop indexes both lists up to the expected size, so a different count has to stop here. It
  // ends only this call, and the test goes on to the next menu.
  ASSERT_EQ(actual.size(), expected.size()) << menu->title().toStdString();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Names the expected caption, so after an item out of place the first failing row shows where
    // the order broke.
    SCOPED_TRACE(expected[i].caption);
    EXPECT_EQ(actual[i].caption, expected[i].caption);
    EXPECT_EQ(actual[i].shortcut, expected[i].shortcut);
    EXPECT_EQ(actual[i].tag, expected[i].tag);
    EXPECT_EQ(actual[i].checkable, expected[i].checkable);
    EXPECT_EQ(actual[i].checked, expected[i].checked);
  }
}

TEST_F(Startup, MainMenuIsComplete) {
  const QList<QAction*> menus = app->mapWindow->menuBar()->actions();
  // The lines below index the five menus, so a missing one must end the test here.
  ASSERT_EQ(menus.size(), 5);
  EXPECT_EQ(menus[0]->text(), "&File");
  EXPECT_EQ(menus[1]->text(), "&Edit");
  EXPECT_EQ(menus[2]->text(), "&Option");
  EXPECT_EQ(menus[3]->text(), "&View");
  EXPECT_EQ(menus[4]->text(), "&Help");

  // "&Recent files" has no rows beneath it: the menu is read without being opened, and
  // fillRecentFilesMenu is not called here.
  expectMenu(menus[0]->menu(),
             {
                 {"&Open tilemap", "Ctrl+O", -1, false, false},
                 {"Open &tiles file", "", -1, false, false},
                 {"> Tile File #1", "", 0, false, false},
                 {"> Tile File #2", "", 1, false, false},
                 {"Open Mode 7 video memory image...", "", -1, false, false},
                 {"&Recent files", "", -1, false, false},
                 {"", "", -1, false, false},
                 {"&Load Palette from ZST file", "Ctrl+Z", -1, false, false},
                 {"&Load palette from *.PAL file", "Ctrl+L", -1, false, false},
                 {"Save &current Palette data to *.PAL file", "Ctrl+C", -1, false, false},
                 {"Load SNES palette (CGRAM &words)...", "", -1, false, false},
                 {"Sa&ve palette as CGRAM words...", "", -1, false, false},
                 {"Load palette from &JASC, GIMP or ACT file...", "", -1, false, false},
                 {"Save palette as JASC, &GIMP or ACT file...", "", -1, false, false},
                 {"", "", -1, false, false},
                 {"&Save tile&map", "Ctrl+S", -1, false, false},
                 {"Save tilemap &As...", "Ctrl+A", -1, false, false},
                 {"Save &tile data", "Ctrl+T", -1, false, false},
                 {"Save tile &data as...", "", -1, false, false},
                 {"&Export map as PNG...", "", -1, false, false},
                 {"Export tile s&heet as PNG...", "", -1, false, false},
                 {"&Import tile sheet from PNG...", "", -1, false, false},
                 {"Import &picture as tiles and map...", "", -1, false, false},
                 {"Load palette from P&NG...", "", -1, false, false},
                 {"NES screens", "", -1, false, false},
                 {"> &Open NES nametable...", "", -1, false, false},
                 {"> &Save NES nametable", "", -1, false, false},
                 {"> Save NES nametable &as...", "", -1, false, false},
                 {"> Load NES &palette...", "", -1, false, false},
                 {"> Load NES &master palette...", "", -1, false, false},
                 {"> Sa&ve NES palette", "", -1, false, false},
                 {"> Open CHR of an NES ROM...", "", -1, false, false},
                 {"", "", -1, false, false},
                 {"E&xit", "Alt+X", -1, false, false},
             });
  // The shortcut text has its modifiers in the order QKeySequence writes them, so redo, set as
  // Shift+Alt+Backspace, is expected as "Alt+Shift+Backspace".
  expectMenu(menus[1]->menu(), {
                                   {"&Undo", "Alt+Backspace", -1, false, false},
                                   {"&Redo", "Alt+Shift+Backspace", -1, false, false},
                                   {"Replace tile in map...", "", -1, false, false},
                                   {"Remove duplicate tiles", "", -1, false, false},
                                   {"", "", -1, false, false},
                                   {"&Copy tiles", "Ctrl+Shift+C", -1, false, false},
                                   {"&Paste tiles", "Ctrl+Shift+V", -1, false, false},
                                   {"Flip tiles &horizontally", "", -1, false, false},
                                   {"Flip tiles &vertically", "", -1, false, false},
                                   {"R&otate tiles", "", -1, false, false},
                                   {"C&lear tiles", "", -1, false, false},
                                   {"S&wap current and framed tiles", "", -1, false, false},
                               });
  // The tags of the three ratios are the view scale used as a shift: 1 << 0, 1 << 1 and 1 << 2
  // give 1, 2 and 4 screen pixels per map pixel. Palette support is the one switch in this menu
  // that is on at start.
  expectMenu(menus[2]->menu(), {
                                   {"Swap Tile Files", "Tab", -1, false, false},
                                   {"Tile file &offset...", "Ctrl+J", -1, false, false},
                                   {"Map size and &layout...", "", -1, false, false},
                                   {"Map size from &file", "", -1, false, false},
                                   {"", "", -1, false, false},
                                   {"Swap Color &Palettes", "Ctrl+P", -1, false, false},
                                   {"Enable Palette support", "Ctrl+E", -1, true, true},
                                   {"&Next palette number", "", -1, false, false},
                                   {"Pre&vious palette number", "", -1, false, false},
                                   {"", "", -1, false, false},
                                   {"Tile Map Window Size", "", -1, false, false},
                                   {"> Ratio 1 : 1", "Alt+1", 0, false, false},
                                   {"> Ratio 2 : 1", "Alt+2", 1, false, false},
                                   {"> Ratio &4 : 1", "Alt+4", 2, false, false},
                                   {"Show &Grid", "Ctrl+G", -1, true, false},
                                   {"Show NES attribute &areas", "", -1, true, false},
                                   {"", "", -1, false, false},
                                   {"&Remember settings between sessions", "", -1, true, false},
                                   {"&Keyboard: standard shortcuts", "", -1, true, false},
                                   {"Drawing tool as the pointer", "", -1, true, false},
                               });
  // Tags 0 to 5 number the formats in menu order, and the first is checked at start. The switches
  // below the separator have no tag.
  expectMenu(menus[3]->menu(), {
                                   {"N.E.S 1-Bitplane", "", 0, true, true},
                                   {"N.E.S 2-Bitplane", "", 1, true, false},
                                   {"SNES 2-Bitplane", "", 2, true, false},
                                   {"SNES 4-Bitplane", "", 3, true, false},
                                   {"SNES 8-Bitplane", "", 4, true, false},
                                   {"SNES Mode-7", "", 5, true, false},
                                   {"", "", -1, false, false},
                                   {"Show unused tiles", "", -1, true, false},
                                   {"Pointer readout in the status line", "", -1, true, false},
                                   {"Tile Viewer in the current palette", "", -1, true, false},
                                   {"Tile Viewer 2 : 1", "", -1, true, false},
                               });
  expectMenu(menus[4]->menu(), {
                                   {"About...", "", -1, false, false},
                                   {"Contents", "", -1, false, false},
                                   {"Keyboard and mouse", "", -1, false, false},
                                   {"Wrap help text to the window", "", -1, true, false},
                               });
  EXPECT_TRUE(app->mapWindow->formatGroup->isExclusive());
  // Six actions means the formats alone: the other checkable items of the View menu stay outside
  // the exclusive group, or turning one on would uncheck the format.
  EXPECT_EQ(app->mapWindow->formatGroup->actions().size(), 6);
}

// Start-up with one of the allocations of the state failing: its notice, nothing shown, and
// EditorApp::start reports the failure.
struct AllocationCase {
  // Counts from zero: 0 makes the very first allocation fail, and 3 lets the map entries and both
  // banks through and fails at mapBuffer.
  int successesBeforeFailure;
  const char* notice;
};
void PrintTo(const AllocationCase& c, std::ostream* os) {
  *os << "failing allocation #" << c.successesBeforeFailure + 1;
}

// Does without EditorFixture, because here each test must build the editor itself after the
// failure has been set up.
class StartupAllocation : public ::testing::TestWithParam<AllocationCase> {
 protected:
  // The setting is made through a free function and outlasts the fixture, so it is taken back
  // here, where it also happens after an ASSERT has ended the test early. Otherwise it could reach
  // the tests that follow.
  void TearDown() override { failAllocationAfter(-1); }
  ScriptedPlatform script;
};

TEST_P(StartupAllocation, FailureShowsItsNoticeAndEndsTheEditor) {
  // Set before the editor is built, so that the count begins ahead of its first allocation.
  failAllocationAfter(GetParam().successesBeforeFailure);
  EditorApp editorApp{Settings::forSession(true), script};
  EXPECT_FALSE(editorApp.start());
  // Exactly one notice: the shutdown after the failure must not add another, and the next line
  // needs the entry to exist.
  ASSERT_EQ(script.notices.size(), 1u);
  EXPECT_EQ(script.notices[0], GetParam().notice);
  EXPECT_TRUE(script.questions.empty());
  // The map window is created before the allocations can fail and stays hidden, whereas the Tile
  // Viewer has not been created by then.
  ASSERT_TRUE(editorApp.mapWindow);
  EXPECT_FALSE(editorApp.mapWindow->isVisible());
  EXPECT_FALSE(editorApp.tileViewer);
  // The shutdown ran and freed what had been allocated.
  EXPECT_TRUE(editorApp.document->state().mainMap.entries.empty());
  // Tells most in the later rows: after three successes the map entries and bank #1 had been
  // filled and must be empty again, while in the first row neither was ever allocated.
  EXPECT_TRUE(editorApp.document->state().banks[0].entries.empty());
  EXPECT_TRUE(editorApp.document->state().mapBuffer.empty());
}

// Allocation order: map entries, bank #1 entries, bank #2 entries, mapBuffer, sheetBuffer,
// tileBlock.
INSTANTIATE_TEST_SUITE_P(
    EachBuffer, StartupAllocation,
    ::testing::Values(AllocationCase{0, "Error: Could not allocate needed memory."},
                      AllocationCase{1, "Error: Could not allocate needed memory."},
                      AllocationCase{2, "Error: Could not allocate needed memory."},
                      AllocationCase{3, "Fatal Error: Could not allocate needed memory!"},
                      AllocationCase{4, "Fatal Error: Could not allocate needed memory!"},
                      AllocationCase{5, "Fatal Error: Could not allocate needed memory!"}));

}  // namespace
}  // namespace quillet::test
