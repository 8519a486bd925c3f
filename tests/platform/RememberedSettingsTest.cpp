// What one session of the editor leaves in its settings file and the next one starts with, with
// Option > "Remember settings between sessions" on and off, and what it says when the file
// cannot be kept.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "commands/CommandTest.h"
#include "commands/FileOpening.h"
#include "core/StateLifecycle.h"
#include "formats/MapLayout.h"
#include "help/HelpWindow.h"
#include "platform/Settings.h"
#include "tileeditor/TileEditorWindow.h"

namespace quillet::test {
namespace {

class RememberedSettingsTest : public CommandTest {
 protected:
  QString settingsFile() { return QString::fromStdString(dir.path() + "/config/quillet.ini"); }

  // Ends the running editor and starts the next session over the settings file at `file`.
  void startSession(const QString& file) {
    // The old editor must be gone before the new one reads the file. Assigning the new one
    // directly would build it first and destroy the old one afterwards, so the two would overlap
    // on the same file.
    app.reset();
    // Cleared after the old editor has ended and before the new one starts, so the list holds only
    // what the new session says.
    script.notices.clear();
    QDir().mkpath(QString::fromStdString(dir.path() + "/config"));
    app = std::make_unique<EditorApp>(std::make_unique<Settings>(file), script);
    ASSERT_TRUE(app->start());
  }
  void startSession() { startSession(settingsFile()); }

  // A session that opens a map and a tile file from their own folders and changes the format,
  // the scale, the grid, palette support, the shading of unused tiles, the Tile Viewer's
  // palette, the pointer over the Tile Editor's grid and the help text's flow.
  void changeEverything() {
    QDir().mkpath(QString::fromStdString(dir.path() + "/maps"));
    QDir().mkpath(QString::fromStdString(dir.path() + "/tiles"));
    map = makeFile("maps/level.map", countingBytes(1920));
    tiles = makeFile("tiles/t.dat", countingBytes(4096));
    openTilemap(map);
    openTileFile(0, tiles);
    formatItem(SnesFourBitplane)->trigger();
    mapWindow().scale2Action->trigger();
    mapWindow().showGridAction->trigger();
    mapWindow().paletteSupportAction->trigger();
    mapWindow().showUnusedTilesAction->trigger();
    mapWindow().viewerInPaletteAction->trigger();
    mapWindow().toolPointerAction->trigger();
    mapWindow().wrapHelpTextAction->trigger();
  }

  // Every start and dialog as without settings: the state and the menu's checks at start, each
  // dialog in the working directory, a tile file in the format of its bank.
  void expectStartAsWithoutSettings() {
    EXPECT_EQ(state().viewScale, 0);
    EXPECT_EQ(mapWindow().clientSize(), QSize(320, 259));
    EXPECT_FALSE(state().showGrid);
    EXPECT_FALSE(mapWindow().showGridAction->isChecked());
    EXPECT_TRUE(state().paletteSupport);
    EXPECT_TRUE(mapWindow().paletteSupportAction->isChecked());
    EXPECT_FALSE(state().showUnusedTiles);
    EXPECT_FALSE(mapWindow().showUnusedTilesAction->isChecked());
    EXPECT_FALSE(state().sheetInCurrentPalette);
    EXPECT_FALSE(mapWindow().viewerInPaletteAction->isChecked());
    EXPECT_FALSE(mapWindow().toolPointerAction->isChecked());
    EXPECT_EQ(app->tileEditor->pixelGrid->cursor().shape(), Qt::BlankCursor);
    EXPECT_FALSE(mapWindow().wrapHelpTextAction->isChecked());
    EXPECT_FALSE(app->helpWindow->wrapsFileText());
    script.cancelDialog();
    app->tilemaps->open();
    EXPECT_EQ(lastDialog().initialDir, startDir());
    script.cancelDialog();
    mapWindow().tileFile1Action->trigger();
    EXPECT_EQ(lastDialog().initialDir, startDir());
    app->opening->openRecent(tiles);
    EXPECT_EQ(state().banks[state().curBank].format, NesOneBitplane);
    EXPECT_EQ(state().banks[state().curBank].rows, 32);
  }

  // The keys are sorted so that a test can compare them with a fixed list. Comparing the full list
  // also shows keys that should not have been written.
  QStringList keysInSettingsFile() {
    QStringList keys = QSettings(settingsFile(), QSettings::IniFormat).allKeys();
    keys.sort();
    return keys;
  }

  // Set by changeEverything and kept across sessions, so a later session can open the same files
  // again.
  QString map;
  QString tiles;
};

TEST_F(RememberedSettingsTest, TheOptionIsAnOptionMenuItemOffAtStart) {
  QAction* item = mapWindow().rememberSettingsAction;
  EXPECT_EQ(item->text(), "&Remember settings between sessions");
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  const QMenu* option = mapWindow().findChild<QMenu*>(QStringLiteral("optionMenu"));
  ASSERT_TRUE(option);
  EXPECT_TRUE(option->actions().contains(item));
  // Its letter is its own in the menu.
  for (const QAction* other : option->actions()) {
    if (other == item || other->text().isEmpty()) continue;
    EXPECT_FALSE(other->text().contains(QStringLiteral("&R"), Qt::CaseInsensitive))
        << other->text().toStdString();
  }
}

TEST_F(RememberedSettingsTest, WithTheOptionOnTheNextSessionStartsWithTheViewFoldersAndFormats) {
  startSession();
  EXPECT_FALSE(app->settings->persists()) << "nothing is written until the option is on";
  mapWindow().rememberSettingsAction->trigger();
  ASSERT_TRUE(app->settings->persists());
  changeEverything();

  startSession();
  EXPECT_TRUE(mapWindow().rememberSettingsAction->isChecked()) << "the option is remembered too";
  EXPECT_EQ(state().viewScale, 1);
  EXPECT_EQ(mapWindow().clientSize(), QSize(640, 499));
  EXPECT_TRUE(state().showGrid);
  EXPECT_TRUE(mapWindow().showGridAction->isChecked());
  EXPECT_FALSE(state().paletteSupport);
  EXPECT_FALSE(mapWindow().paletteSupportAction->isChecked());
  EXPECT_TRUE(state().showUnusedTiles);
  EXPECT_TRUE(mapWindow().showUnusedTilesAction->isChecked());
  EXPECT_TRUE(state().sheetInCurrentPalette);
  EXPECT_TRUE(mapWindow().viewerInPaletteAction->isChecked());
  EXPECT_TRUE(mapWindow().toolPointerAction->isChecked());
  EXPECT_EQ(app->tileEditor->pixelGrid->cursor().shape(), Qt::BitmapCursor);
  EXPECT_TRUE(mapWindow().wrapHelpTextAction->isChecked());
  EXPECT_TRUE(app->helpWindow->wrapsFileText());
  EXPECT_EQ(app->settings->recentFiles().paths(),
            (std::vector<std::string>{tiles.toStdString(), map.toStdString()}));

  // Each kind of dialog starts where it was last used.
  script.cancelDialog();
  app->tilemaps->open();
  EXPECT_EQ(lastDialog().initialDir, QString::fromStdString(dir.path() + "/maps"));
  script.cancelDialog();
  app->palettes->loadPalFile();
  EXPECT_EQ(lastDialog().initialDir, startDir());

  // The tile file comes back in the format it was last shown in.
  app->opening->openRecent(tiles);
  EXPECT_EQ(state().banks[state().curBank].format, SnesFourBitplane);
  EXPECT_EQ(state().banks[state().curBank].rows, 8);
  EXPECT_TRUE(mapWindow().formatActions[SnesFourBitplane]->isChecked());
}

// Off, nothing is written, not even the recent files, which the session keeps for itself; and
// a file found at start that does not say the option is on is neither read nor changed.
TEST_F(RememberedSettingsTest, WithTheOptionOffEveryStartAndDialogIsAsWithoutSettings) {
  startSession();
  changeEverything();
  // Within the session too, the dialogs open in the working directory.
  script.cancelDialog();
  app->tilemaps->open();
  EXPECT_EQ(lastDialog().initialDir, startDir());
  EXPECT_EQ(app->settings->recentFiles().paths(),
            (std::vector<std::string>{tiles.toStdString(), map.toStdString()}));
  EXPECT_FALSE(QFileInfo::exists(settingsFile()));

  startSession();
  EXPECT_FALSE(mapWindow().rememberSettingsAction->isChecked());
  EXPECT_TRUE(app->settings->recentFiles().paths().empty());
  expectStartAsWithoutSettings();

  const std::string text =
      "[view]\nscale=1\n[recentFiles]\n1\\path=" + map.toStdString() + "\nsize=1\n";
  makeFile("config/quillet.ini", std::vector<std::uint8_t>(text.begin(), text.end()));
  startSession();
  EXPECT_TRUE(app->settings->recentFiles().paths().empty());
  EXPECT_EQ(state().viewScale, 0);
  openTilemap(map);
  EXPECT_EQ(readAll(settingsFile().toStdString()),
            std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST_F(RememberedSettingsTest, TurningTheOptionOnKeepsTheViewAsItIsAndTurningItOffForgetsIt) {
  startSession();
  changeEverything();
  mapWindow().rememberSettingsAction->trigger();
  startSession();
  EXPECT_EQ(state().viewScale, 1);
  EXPECT_TRUE(state().showGrid);
  EXPECT_FALSE(state().paletteSupport);
  EXPECT_TRUE(state().showUnusedTiles);
  EXPECT_TRUE(state().sheetInCurrentPalette);
  app->opening->openRecent(tiles);
  EXPECT_EQ(state().banks[state().curBank].format, SnesFourBitplane);

  // Off again: the file goes, and with it the editor's folder, left empty.
  mapWindow().rememberSettingsAction->trigger();
  EXPECT_FALSE(QFileInfo::exists(settingsFile()));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.path() + "/config")));
  startSession();
  EXPECT_FALSE(mapWindow().rememberSettingsAction->isChecked());
  expectStartAsWithoutSettings();

  // On, the file holds the option and the session's recent files at once.
  openTilemap(map);
  EXPECT_FALSE(QFileInfo::exists(settingsFile()));
  mapWindow().rememberSettingsAction->trigger();
  const QStringList keys = keysInSettingsFile();
  for (const char* key : {"options/rememberSettings", "recentFiles/1/path", "recentFiles/2/path"}) {
    EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
  }
}

TEST_F(RememberedSettingsTest, AMapFileReopensInTheLayoutItWasLastReadInWhileTheOptionIsOn) {
  startSession();
  mapWindow().rememberSettingsAction->trigger();
  std::vector<std::uint8_t> bytes(64 * 32 * 2 + 3);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 5);
  map = makeFile("wide.map", bytes);
  const QString other = makeFile("other.map", bytes);
  openTilemap(map);
  script.setMapLayout({64, 32, 2, MapOrder::Screens, 5});
  mapWindow().mapLayoutAction->trigger();
  ASSERT_TRUE((state().mapShape != nullptr));

  startSession();
  openTilemap(map);
  ASSERT_TRUE((state().mapShape != nullptr));
  EXPECT_EQ(state().mapShape->layout, (MapLayout{64, 32, 2, MapOrder::Screens, 5}));
  EXPECT_EQ(state().mainMap.cols, 64);
  EXPECT_FALSE(mapWindow().undoAction->isEnabled());
  // Another file with the same bytes opens plain, and the save gives the file back.
  openTilemap(other);
  EXPECT_FALSE((state().mapShape != nullptr));
  openTilemap(map);
  mapWindow().saveTilemapAction->trigger();
  EXPECT_EQ(readAll(map.toStdString()), bytes);

  // Off, the layouts are forgotten.
  mapWindow().rememberSettingsAction->trigger();
  openTilemap(map);
  EXPECT_FALSE((state().mapShape != nullptr));
}

TEST_F(RememberedSettingsTest, WindowTestsRunWithSettingsThatTouchNoFile) {
  EXPECT_FALSE(app->settings->persists());
  mapWindow().rememberSettingsAction->trigger();
  mapWindow().scale2Action->trigger();
  EXPECT_FALSE(QFile::exists(settingsFile()));
  EXPECT_TRUE(script.notices.empty()) << "--no-settings is no trouble to tell of";
}

TEST_F(RememberedSettingsTest, AnUnreadableSettingsFileStartsTheEditorWithItsDefaultsAndSaysSo) {
  QDir().mkpath(QString::fromStdString(dir.path() + "/config"));
  QFile f(settingsFile());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("\xff\xfe\x00garbage[", 11));
  f.close();
  startSession();
  EXPECT_FALSE(app->settings->persists());
  EXPECT_EQ(state().viewScale, 0);
  EXPECT_TRUE(state().paletteSupport);
  EXPECT_EQ(script.notices,
            std::vector<QString>{"Settings will not be kept this session: '" + settingsFile() +
                                 "' is not a settings file (it holds bytes that are not text)."});
  mapWindow().rememberSettingsAction->trigger();
  mapWindow().scale2Action->trigger();
  openTilemap(makeFile("level.map", countingBytes(1920)));
  EXPECT_EQ(script.notices.size(), 1u) << "said once";
  f.open(QIODevice::ReadOnly);
  EXPECT_EQ(f.readAll(), QByteArray("\xff\xfe\x00garbage[", 11));
}

TEST_F(RememberedSettingsTest, AReadOnlySettingsFileIsNamedAtStart) {
  startSession();
  mapWindow().rememberSettingsAction->trigger();
  QFile::setPermissions(settingsFile(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  startSession();
  EXPECT_TRUE(mapWindow().rememberSettingsAction->isChecked()) << "what it holds is read";
  EXPECT_EQ(script.notices, std::vector<QString>{"Settings will not be kept this session: '" +
                                                 settingsFile() + "' is read-only."});
}

TEST_F(RememberedSettingsTest, TheFirstFailedWriteIsToldOnce) {
  makeFile("taken", {1});
  const QString unwritable = QString::fromStdString(dir.path() + "/taken/quillet.ini");
  startSession(unwritable);
  EXPECT_TRUE(script.notices.empty()) << "nothing failed yet";
  openTilemap(makeFile("level.map", countingBytes(1920)));
  EXPECT_TRUE(script.notices.empty()) << "nothing is written with the option off";
  mapWindow().rememberSettingsAction->trigger();
  EXPECT_EQ(script.notices,
            std::vector<QString>{"Settings will not be kept for the rest of this session: '" +
                                 unwritable + "' could not be written."});
  openTileFile(0, makeFile("t.dat", countingBytes(4096)));
  mapWindow().rememberSettingsAction->trigger();
  mapWindow().rememberSettingsAction->trigger();
  EXPECT_EQ(script.notices.size(), 1u);
  EXPECT_EQ(app->settings->recentFiles().paths().size(), 2u) << "the session keeps its list";
}

}  // namespace
}  // namespace quillet::test
