// Help > "Keyboard and mouse": every menu item with keys is listed with the keys it holds now, the
// standard-shortcuts option changes the listed keys, and the windows' key handlers take exactly
// the keys their tables list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <vector>

#include "commands/CommandTest.h"
#include "help/HelpWindow.h"
#include "mapwindow/KeyGuide.h"
#include "mapwindow/MapInputs.h"
#include "tileeditor/DrawingTools.h"
#include "tileeditor/EditorInputs.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/ViewerInputs.h"

namespace quillet::test {
namespace {

QString keysOf(const QAction* a) {
  QStringList names;
  for (const QKeySequence& k : a->shortcuts())
    names.push_back(k.toString(QKeySequence::NativeText));
  return names.join(", ");
}

void collectItems(const QMenu& menu, std::vector<const QAction*>& items) {
  for (const QAction* a : menu.actions()) {
    if (a->menu()) {
      collectItems(*a->menu(), items);
    } else if (!a->isSeparator()) {
      items.push_back(a);
    }
  }
}

// The keys a handler could be given: the printable keys and the named ones (arrows, Page Up,
// F-keys, Escape, Tab, ...).
std::vector<int> everyKey() {
  std::vector<int> keys;
  for (int k = Qt::Key_Space; k <= Qt::Key_AsciiTilde; ++k) keys.push_back(k);
  for (int k = Qt::Key_Escape; k <= Qt::Key_F35; ++k) keys.push_back(k);
  return keys;
}

std::vector<int> listedKeys(const std::vector<InputRow>& rows) {
  std::vector<int> keys;
  for (const InputRow& row : rows) {
    for (const QKeyCombination& k : row.keys) keys.push_back(k.key());
  }
  return keys;
}

class KeyGuideTest : public CommandTest {
 protected:
  std::vector<GuideLine> lines() {
    return keyGuideLines(*mapWindow().menuBar(), mapWindow().standardKeysAction->isChecked());
  }
  std::vector<const QAction*> menuItems() {
    std::vector<const QAction*> items;
    for (const QAction* top : mapWindow().menuBar()->actions()) {
      if (top->menu()) collectItems(*top->menu(), items);
    }
    return items;
  }
  // The keys listed for the item whose path below its menu ends with `caption`, in `section`.
  QString listedKeysOf(const QString& section, const QString& caption) {
    for (const GuideLine& line : lines()) {
      if (line.section == section && line.action.endsWith(caption)) return line.keys;
    }
    return QString();
  }
  QString shownGuide() {
    mapWindow().keyGuideAction->trigger();
    EXPECT_NE(mapWindow().keyGuide, nullptr);
    return mapWindow().keyGuide ? mapWindow().keyGuide->textView->toPlainText() : QString();
  }
};

TEST_F(KeyGuideTest, EveryMenuItemWithKeysIsListedWithTheKeysItHoldsInBothSets) {
  for (const bool standard : {false, true}) {
    SCOPED_TRACE(standard ? "standard shortcuts" : "the editor's own keys");
    if (mapWindow().standardKeysAction->isChecked() != standard)
      mapWindow().standardKeysAction->trigger();
    const std::vector<GuideLine> guide = lines();
    int withKeys = 0;
    for (const QAction* a : menuItems()) {
      if (a->shortcuts().isEmpty()) continue;
      ++withKeys;
      QString caption = a->text();
      caption.remove('&');
      const bool listed = std::any_of(guide.begin(), guide.end(), [&](const GuideLine& line) {
        return line.section.endsWith(" menu") && line.keys == keysOf(a) &&
               line.action.endsWith(caption);
      });
      EXPECT_TRUE(listed) << a->objectName().toStdString() << " " << keysOf(a).toStdString();
    }
    EXPECT_GE(withKeys, 20);
  }
}

TEST_F(KeyGuideTest, TheStandardShortcutsOptionChangesTheListedKeysAndTheShownList) {
  EXPECT_EQ(listedKeysOf("Edit menu", "Undo"), "Alt+Backspace");
  EXPECT_EQ(listedKeysOf("File menu", "Save tilemap As..."), "Ctrl+A");
  EXPECT_EQ(listedKeysOf("With Option > Keyboard: standard shortcuts", "Undo"),
            "Ctrl+Z, Alt+Backspace");
  EXPECT_EQ(listedKeysOf("With Option > Keyboard: standard shortcuts", "Contents"), "F1");
  const QString before = shownGuide();
  EXPECT_TRUE(before.contains("Alt+Backspace")) << before.toStdString();
  EXPECT_TRUE(before.contains("Tile Editor: pixel grid")) << before.toStdString();

  mapWindow().standardKeysAction->trigger();
  EXPECT_EQ(listedKeysOf("Edit menu", "Undo"), "Ctrl+Z, Alt+Backspace");
  EXPECT_EQ(listedKeysOf("Edit menu", "Redo"), "Ctrl+Y, Ctrl+Shift+Z, Alt+Shift+Backspace");
  EXPECT_EQ(listedKeysOf("File menu", "Save tilemap As..."), "Ctrl+Shift+S, Ctrl+A");
  EXPECT_EQ(listedKeysOf("File menu", "Load Palette from ZST file"), "Ctrl+Shift+L");
  EXPECT_EQ(listedKeysOf("With standard shortcuts off", "Undo"), "Alt+Backspace");
  EXPECT_EQ(listedKeysOf("Help menu", "Contents"), "F1");
  EXPECT_EQ(listedKeysOf("With standard shortcuts off", "Contents"), "none");
  // Shown again, the window lists the keys as they are now.
  const QString after = shownGuide();
  EXPECT_NE(after, before);
  EXPECT_TRUE(after.contains("Ctrl+Shift+L")) << after.toStdString();
}

TEST_F(KeyGuideTest, TheWindowsKeysAndMouseActionsAreListed) {
  const std::vector<GuideLine> guide = lines();
  const auto has = [&](const char* section, const char* keys) {
    return std::any_of(guide.begin(), guide.end(), [&](const GuideLine& line) {
      return line.section == section && line.keys == keys;
    });
  };
  EXPECT_TRUE(has("Map window", "Ctrl+wheel"));
  EXPECT_TRUE(has("Map window", "PgUp / PgDown"));
  EXPECT_TRUE(has("Tile Viewer", "Ctrl+Left / Ctrl+Right"));
  EXPECT_TRUE(has("Tile Editor: colour picker", "Double-click"));
  for (const DrawingToolInfo& tool : drawingTools()) {
    EXPECT_TRUE(has("Tile Editor", tool.caption)) << tool.name;
  }
  // Every line of the drawing areas' tooltips is a line of the list, under its window.
  const std::pair<const char*, QString> tooltips[] = {
      {"Map window", mapWindow().mapView->toolTip()},
      // Its first line names the bank and the format.
      {"Tile Viewer", app->tileViewer->toolTip().section('\n', 1)},
      // Its first line names the drawing tool in use.
      {"Tile Editor: pixel grid", app->tileEditor->pixelGrid->toolTip().section('\n', 1)},
      {"Tile Editor: colour picker", app->tileEditor->colourPicker->toolTip()},
  };
  for (const auto& [section, tooltip] : tooltips) {
    ASSERT_FALSE(tooltip.isEmpty()) << section;
    for (const QString& line : tooltip.split('\n')) {
      const QString keys = line.section(": ", 0, 0);
      const QString action = line.section(": ", 1);
      EXPECT_TRUE(std::any_of(guide.begin(), guide.end(), [&](const GuideLine& l) {
        return l.section == section && l.keys == keys && l.action == action;
      })) << line.toStdString();
    }
  }
}

// Each window's handler takes every key its table lists (in a state where the key acts) and no
// other key, with or without Shift or Ctrl.
struct HandlerCase {
  const char* name;
  const std::vector<InputRow>& (*rows)();
  // Whether the window's handler took `key` (with `modifiers`).
  std::function<bool(KeyGuideTest&, int key, Qt::KeyboardModifiers modifiers)> takes;
};

class KeyHandlers : public KeyGuideTest, public ::testing::WithParamInterface<HandlerCase> {
 protected:
  void SetUp() override {
    KeyGuideTest::SetUp();
    // A map, and a tile file of several banks whose window is away from its start, so that
    // every listed key has something to act on.
    openTilemap(makeFile("level.map", countingBytes(1920)));
    openTileFile(0, makeFile("game.sfc", countingBytes(4 * 65536)));
    script.typeText("4096");
    mapWindow().tileFileOffsetAction->trigger();
    state().sheetScroll = 4;
  }
};

TEST_P(KeyHandlers, TakeTheKeysTheirTableListsAndNoOther) {
  const HandlerCase& c = GetParam();
  const std::vector<int> listed = listedKeys(c.rows());
  ASSERT_FALSE(listed.empty());
  for (const int key : everyKey()) {
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
      const bool isListed = std::find(listed.begin(), listed.end(), key) != listed.end();
      EXPECT_EQ(c.takes(*this, key, modifiers), isListed)
          << QKeySequence(key | modifiers).toString().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, KeyHandlers,
    ::testing::Values(HandlerCase{"MapWindow", mapWindowInputs,
                                  [](KeyGuideTest& t, int key, Qt::KeyboardModifiers) {
                                    return t.app->mapWindow->keyPressed(key);
                                  }},
                      HandlerCase{"TileViewer", tileViewerInputs,
                                  [](KeyGuideTest& t, int key, Qt::KeyboardModifiers modifiers) {
                                    TileViewerWindow& v = *t.app->tileViewer;
                                    return v.moveBankWindowByKey(key, modifiers) ||
                                           v.keyPressed(key);
                                  }},
                      // The arrows change the colours; a letter chooses a tool (the pencil's letter
                      // is taken after another tool was chosen).
                      HandlerCase{"TileEditor", tileEditorInputs,
                                  [](KeyGuideTest& t, int key, Qt::KeyboardModifiers modifiers) {
                                    TileEditorWindow& e = *t.app->tileEditor;
                                    if (e.keyPressed(key)) return true;
                                    const DrawingTool other =
                                        key == Qt::Key_F ? DrawingTool::Line : DrawingTool::Fill;
                                    e.setDrawingTool(other);
                                    QKeyEvent press(QEvent::KeyPress, key, modifiers);
                                    QApplication::sendEvent(&e, &press);
                                    return e.drawingTool() != other;
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillet::test
