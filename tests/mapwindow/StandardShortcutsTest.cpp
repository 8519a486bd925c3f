// Option > "Keyboard: standard shortcuts": off at start with every key as the editor has it; on,
// the common keys reach undo, redo, tile copy and paste and Save As, the commands they displace
// take Ctrl+Shift+ keys, no key names two items, and the choice is kept with the settings.
#include <gtest/gtest.h>

#include <QDir>
#include <QMenuBar>
#include <QTest>
#include <map>
#include <memory>

#include "commands/CommandTest.h"
#include "platform/Settings.h"
#include "support/TestBytes.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet::test {
namespace {

// Flips the option through its menu action and reads the outcome two ways: from the shortcuts
// stored in the map window's actions, looked up by object name, and from key presses sent to an
// active window. Each trigger() reverses the option, so the order of triggers in a test decides
// which set of keys is in force at a given check. The duplicate check runs again after each switch
// in the tests that compare the key tables. The last test replaces the fixture's app with fresh
// sessions on one settings file, so only what was written there carries over.
class StandardShortcutsTest : public CommandTest {
 protected:
  // shortcut() gives just the first key of an action, so an action with several needs allKeysOf.
  // An unknown name fails the test here and yields an empty sequence, which lets the remaining
  // checks run.
  QKeySequence keysOf(const char* name) {
    auto* a = mapWindow().findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a ? a->shortcut() : QKeySequence();
  }
  // An unknown name yields an empty list without a failure; the table test calls keysOf first,
  // which reports it.
  QList<QKeySequence> allKeysOf(const char* name) {
    auto* a = mapWindow().findChild<QAction*>(QString::fromLatin1(name));
    return a ? a->shortcuts() : QList<QKeySequence>();
  }
  // No key sequence is given to two menu items.
  void expectNoKeyTwice() {
    std::map<QString, QString> owner;
    for (QAction* a : mapWindow().findChildren<QAction*>()) {
      for (const QKeySequence& k : a->shortcuts()) {
        // emplace leaves an existing entry alone, so on a duplicate `it` still points to the
        // earlier owner and the message can name both actions. Actions without a key have an empty
        // list and never get here.
        const auto [it, fresh] = owner.emplace(k.toString(), a->objectName());
        EXPECT_TRUE(fresh) << k.toString().toStdString() << ": " << it->second.toStdString()
                           << " and " << a->objectName().toStdString();
      }
    }
  }
};

TEST_F(StandardShortcutsTest, OffAtStartEveryKeyIsTheEditorsOwn) {
  EXPECT_FALSE(mapWindow().standardKeysAction->isChecked());
  const std::pair<const char*, QKeySequence> own[] = {
      {"undoAction", QKeySequence(Qt::ALT | Qt::Key_Backspace)},
      {"redoAction", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace)},
      {"loadZstPaletteAction", QKeySequence(Qt::CTRL | Qt::Key_Z)},
      {"savePalFileAction", QKeySequence(Qt::CTRL | Qt::Key_C)},
      {"saveTilemapAction", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"saveTilemapAsAction", QKeySequence(Qt::CTRL | Qt::Key_A)},
      {"copyTilesAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
      {"pasteTilesAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
  };
  for (const auto& [name, keys] : own) {
    EXPECT_EQ(keysOf(name), keys) << name;
    // A count of one rules out a second key, which shortcut() alone would not reveal.
    EXPECT_EQ(allKeysOf(name).size(), 1) << name;
  }
  EXPECT_TRUE(allKeysOf("helpContentsAction").isEmpty()) << "Help > Contents has no key";
  expectNoKeyTwice();
}

TEST_F(StandardShortcutsTest, OnTheCommonKeysWorkAndTheDisplacedCommandsMoveToCtrlShift) {
  // trigger() flips the check mark and emits triggered, as a choice in the menu does; setChecked()
  // would not emit triggered.
  mapWindow().standardKeysAction->trigger();
  ASSERT_TRUE(mapWindow().standardKeysAction->isChecked());
  EXPECT_EQ(keysOf("undoAction"), QKeySequence(Qt::CTRL | Qt::Key_Z));
  // Redo has two keys in this mode, so both are looked up in the whole list, whichever of them
  // comes first.
  EXPECT_TRUE(allKeysOf("redoAction").contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
  EXPECT_TRUE(allKeysOf("redoAction").contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
  EXPECT_EQ(keysOf("copyTilesAction"), QKeySequence(Qt::CTRL | Qt::Key_C));
  EXPECT_EQ(keysOf("pasteTilesAction"), QKeySequence(Qt::CTRL | Qt::Key_V));
  EXPECT_EQ(keysOf("saveTilemapAsAction"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  EXPECT_EQ(keysOf("loadZstPaletteAction"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
  EXPECT_EQ(keysOf("savePalFileAction"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  EXPECT_EQ(keysOf("saveTilemapAction"), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(keysOf("helpContentsAction"), QKeySequence(Qt::Key_F1));
  expectNoKeyTwice();

  // Ctrl+Z takes back a place, Ctrl+Y makes it again.
  openTilemap(makeFile("level.map", countingBytes(1920)));
  state().curTile = 7;
  // At 1:1 a cell is 8 pixels wide and high, so the point (3, 4) lies in cell (0, 0).
  QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, QPoint(3, 4));
  ASSERT_EQ(state().mainMap.cell(0, 0), 7);
  mapWindow().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mapWindow()));
  QTest::keyClick(&mapWindow(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(state().mainMap.cell(0, 0), 7);
  QTest::keyClick(&mapWindow(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(state().mainMap.cell(0, 0), 7);

  // Off again, every key is the editor's own.
  mapWindow().standardKeysAction->trigger();
  EXPECT_EQ(keysOf("undoAction"), QKeySequence(Qt::ALT | Qt::Key_Backspace));
  EXPECT_EQ(keysOf("loadZstPaletteAction"), QKeySequence(Qt::CTRL | Qt::Key_Z));
  // One key left means that both Ctrl+Y and Ctrl+Shift+Z are gone, not just moved behind the
  // editor's own key.
  EXPECT_EQ(allKeysOf("redoAction").size(), 1);
  EXPECT_TRUE(allKeysOf("helpContentsAction").isEmpty());
  expectNoKeyTwice();
}

TEST_F(StandardShortcutsTest, OnTheMenuKeysWorkFromTheTileViewerAndTheTileEditor) {
  openTilemap(makeFile("level.map", countingBytes(1920)));
  QWidget* const windows[] = {app->tileViewer.get(), app->tileEditor.get()};
  // Ctrl+S saves the map, Ctrl+G shows the grid; a save tells it in a notice.
  const auto pressFrom = [&](QWidget* w) {
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << w->objectName().toStdString();
    // Notices left from an earlier press would hide whether this one saved, so each press starts
    // with none.
    script.notices.clear();
    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_G, Qt::ControlModifier);
  };
  // With the option off neither key may do anything here, which shows that the effects in the next
  // loop come from the option.
  for (QWidget* w : windows) {
    pressFrom(w);
    EXPECT_TRUE(script.notices.empty()) << w->objectName().toStdString();
    EXPECT_FALSE(state().showGrid) << w->objectName().toStdString();
  }
  mapWindow().standardKeysAction->trigger();
  for (QWidget* w : windows) {
    // Ctrl+G toggles, so the expected value depends on the window's turn: the Tile Viewer turns
    // the grid on, then the Tile Editor turns it off again.
    const bool gridBefore = state().showGrid;
    pressFrom(w);
    EXPECT_EQ(lastNotice(), "Tilemap File Saved") << w->objectName().toStdString();
    EXPECT_NE(state().showGrid, gridBefore) << w->objectName().toStdString();
  }
  // Off again, they are the map window's alone.
  mapWindow().standardKeysAction->trigger();
  pressFrom(app->tileViewer.get());
  EXPECT_TRUE(script.notices.empty());
}

TEST_F(StandardShortcutsTest, TheChoiceIsKeptOnlyWithTheRememberOption) {
  const QString file = QString::fromStdString(dir.path() + "/config/quillet.ini");
  QDir().mkpath(QString::fromStdString(dir.path() + "/config"));
  const auto startSession = [&] {
    // The old session is destroyed before the next one is built; otherwise the new one would read
    // the settings file while the old one still existed.
    app.reset();
    app = std::make_unique<EditorApp>(std::make_unique<Settings>(file), script);
    ASSERT_TRUE(app->start());
  };
  startSession();
  mapWindow().standardKeysAction->trigger();  // not remembered: the option is off
  startSession();
  EXPECT_FALSE(mapWindow().standardKeysAction->isChecked());

  mapWindow().standardKeysAction->trigger();
  // The choice is already on when remembering is switched on, so this also covers a choice made
  // before the option.
  mapWindow().rememberSettingsAction->trigger();
  startSession();
  EXPECT_TRUE(mapWindow().standardKeysAction->isChecked());
  EXPECT_EQ(keysOf("undoAction"), QKeySequence(Qt::CTRL | Qt::Key_Z));
  // Switched off in a session that had come up with it on: if the stored value were not replaced,
  // the next start would show it on again.
  mapWindow().standardKeysAction->trigger();
  startSession();
  EXPECT_FALSE(mapWindow().standardKeysAction->isChecked());
  EXPECT_EQ(keysOf("undoAction"), QKeySequence(Qt::ALT | Qt::Key_Backspace));
}

}  // namespace
}  // namespace quillet::test
