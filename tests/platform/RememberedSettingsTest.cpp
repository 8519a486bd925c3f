// What one session of the editor leaves in its settings file and the next one starts with.
#include <QDir>
#include <QFile>

#include "core/StateLifecycle.h"
#include "files/commands/CommandTest.h"
#include "files/commands/FileOpening.h"
#include "platform/Settings.h"

namespace quillet::test {
namespace {

class RememberedSettingsTest : public CommandTest {
 protected:
  QString settingsFile() { return QString::fromStdString(dir.path() + "/config/quillet.ini"); }

  // Ends the running editor and starts the next session over the settings file.
  void startSession() {
    app.reset();
    QDir().mkpath(QString::fromStdString(dir.path() + "/config"));
    app = std::make_unique<EditorApp>(std::make_unique<Settings>(settingsFile()));
    ASSERT_TRUE(app->start());
  }
};

TEST_F(RememberedSettingsTest, TheNextSessionStartsWithTheViewFoldersFormatsAndRecentFiles) {
  startSession();
  ASSERT_TRUE(app->settings->persists());
  QDir().mkpath(QString::fromStdString(dir.path() + "/maps"));
  QDir().mkpath(QString::fromStdString(dir.path() + "/tiles"));
  const QString map = makeFile("maps/level.map", countingBytes(1920));
  const QString tiles = makeFile("tiles/t.dat", countingBytes(4096));
  openTilemap(map);
  openTileFile(0, tiles);
  formatItem(SnesFourBitplane)->trigger();
  form().scale2Action->trigger();
  form().showGridAction->trigger();
  form().paletteSupportAction->trigger();

  startSession();
  EXPECT_EQ(state().viewScale, 1);
  EXPECT_EQ(form().clientSize(), QSize(640, 499));
  EXPECT_TRUE(state().showGrid);
  EXPECT_TRUE(form().showGridAction->isChecked());
  EXPECT_FALSE(state().paletteSupport);
  EXPECT_FALSE(form().paletteSupportAction->isChecked());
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
  EXPECT_EQ(state().tileBanks[state().curBank].format, SnesFourBitplane);
  EXPECT_EQ(state().tileBanks[state().curBank].rows, 8);
  EXPECT_TRUE(form().formatActions[SnesFourBitplane]->isChecked());
}

TEST_F(RememberedSettingsTest, WindowTestsRunWithSettingsThatTouchNoFile) {
  EXPECT_FALSE(app->settings->persists());
  form().scale2Action->trigger();
  EXPECT_FALSE(QFile::exists(settingsFile()));
}

TEST_F(RememberedSettingsTest, AnUnreadableSettingsFileStartsTheEditorWithItsDefaults) {
  QDir().mkpath(QString::fromStdString(dir.path() + "/config"));
  QFile f(settingsFile());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("\xff\xfe\x00garbage[", 11));
  f.close();
  startSession();
  EXPECT_FALSE(app->settings->persists());
  EXPECT_EQ(state().viewScale, 0);
  EXPECT_TRUE(state().paletteSupport);
  form().scale2Action->trigger();
  f.open(QIODevice::ReadOnly);
  EXPECT_EQ(f.readAll(), QByteArray("\xff\xfe\x00garbage[", 11));
}

}  // namespace
}  // namespace quillet::test
