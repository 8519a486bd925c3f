// Files opened by their kind without a dialog: the command line's plan, drops on the three
// windows, and File > "Recent files".
#include <QCoreApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <filesystem>

#include "commands/CommandTest.h"
#include "commands/FileOpening.h"
#include "formats/FileKind.h"
#include "platform/FileNames.h"
#include "platform/Settings.h"
#include "support/TestBytes.h"
#include "tileeditor/TileEditorWindow.h"

namespace quillet::test {
namespace {

class FileOpeningTest : public CommandTest {
 protected:
  std::vector<std::string> paths(std::initializer_list<QString> files) {
    std::vector<std::string> v;
    for (const QString& f : files) v.push_back(f.toStdString());
    return v;
  }

  // Drops `files` on `window` as a file manager does, then lets the deferred open run.
  void drop(QWidget* window, std::initializer_list<QString> files) {
    QList<QUrl> urls;
    for (const QString& f : files) urls.append(QUrl::fromLocalFile(f));
    drop(window, urls);
  }
  void drop(QWidget* window, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPointF at(10, 10);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &dropped);
    EXPECT_TRUE(dropped.isAccepted());
    QCoreApplication::processEvents();
  }

  std::vector<QString> recentMenuCaptions() {
    mapWindow().fillRecentFilesMenu();
    std::vector<QString> captions;
    for (QAction* a : mapWindow().recentFilesMenu->actions()) captions.push_back(a->text());
    return captions;
  }
};

TEST_F(FileOpeningTest, CommandLineFilesOpenByKindWithoutAnyDialog) {
  const QString map = makeFile("level.map", countingBytes(1920));
  const QString tiles = makeFile("tiles.chr", countingBytes(4096));
  std::vector<std::uint8_t> pal(512, 0);
  pal[2] = 0x1F;  // entry 1: blue
  const QString palette = makeFile("colours.pal", pal);

  app->openFiles(planOpening(paths({tiles, map, palette})), SnesFourBitplane);

  EXPECT_TRUE(script.dialogs.empty());
  EXPECT_EQ(state().mapFileName, map.toStdString());
  EXPECT_EQ(state().banks[0].fileName, tiles.toStdString());
  EXPECT_EQ(state().banks[0].format, SnesFourBitplane);
  EXPECT_EQ(state().banks[0].rows, 8);
  EXPECT_TRUE(mapWindow().formatActions[SnesFourBitplane]->isChecked());
  // Naming a palette puts it in use, without a notice that would hold the first picture back;
  // the menu item and the recent list still say it.
  EXPECT_FALSE(state().usingDefaultPalette());
  EXPECT_EQ(state().loadedPalette[1], 0x001F);
  EXPECT_TRUE(script.notices.empty()) << script.notices.front().toStdString();
  drop(app->mapWindow.get(), {palette});
  EXPECT_TRUE(script.notices.empty()) << script.notices.front().toStdString();
  app->opening->openRecent(palette);
  script.chooseFile(palette);
  app->palettes->loadPalFile();
  EXPECT_EQ(script.notices, (std::vector<QString>{"Palette File Loaded", "Palette File Loaded"}));
}

// An NES screen as games keep it: pattern tables, a nametable and an NES palette, named on the
// command line, show the picture the NES screen menu items show, without a question.
TEST_F(FileOpeningTest, TheCommonNesKindsOpenAsWhatTheyAre) {
  std::vector<std::uint8_t> chr(8192);
  for (std::size_t i = 0; i < chr.size(); ++i) chr[i] = static_cast<std::uint8_t>(i * 13 + i / 16);
  std::vector<std::uint8_t> names(1024);
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<std::uint8_t> nesPalette = {0x0F, 0x01, 0x21, 0x30, 0x0F, 0x16, 0x27, 0x18,
                                                0x0F, 0x1A, 0x2A, 0x3A, 0x0F, 0x12, 0x22, 0x32};
  const QString tiles = makeFile("Girl5.chr", chr);
  const QString screen = makeFile("Girl5.nam", names);
  const QString palette = makeFile("Girl5.pal", nesPalette);

  // The menus' way first, for the picture to compare with.
  script.chooseFile(palette);
  mapWindow().loadNesPaletteAction->trigger();
  openTileFile(0, tiles);
  formatItem(NesTwoBitplane)->trigger();
  script.chooseFile(screen);
  script.choose({0});
  mapWindow().openNametableAction->trigger();
  ASSERT_TRUE(state().nametableMap());
  const QImage byMenus = mapView();

  app.reset();
  app = std::make_unique<EditorApp>(Settings::inMemoryOnly(), script);
  ASSERT_TRUE(app->start());
  script.dialogs.clear();
  script.choiceRequests.clear();
  app->openFiles(planOpening(paths({tiles, screen, palette})), std::nullopt);
  EXPECT_TRUE(script.dialogs.empty());
  EXPECT_TRUE(script.choiceRequests.empty());
  EXPECT_TRUE(script.notices.empty()) << script.notices.front().toStdString();
  EXPECT_EQ(script.unscripted, 0);
  EXPECT_EQ(state().banks[0].format, NesTwoBitplane);
  EXPECT_TRUE(state().nametableMap());
  EXPECT_TRUE(app->document->nes().paletteLoaded);
  EXPECT_EQ(mapView(), byMenus);

  // --format still decides the tiles; a palette of another length is the editor's own.
  const QString own = makeFile("own.pal", std::vector<std::uint8_t>(512, 0x11));
  app->openFiles(planOpening(paths({tiles, own})), SnesFourBitplane);
  EXPECT_EQ(state().banks[0].format, SnesFourBitplane);
  EXPECT_EQ(state().loadedPalette[100], 0x1111);
  // A file of several nametables asks how they lie, as the menu does.
  script.choose({1, 0});
  app->openFiles(planOpening(paths({makeFile("two.nam", std::vector<std::uint8_t>(2048, 3))})),
                 std::nullopt);
  EXPECT_EQ(script.choiceRequests.size(), 1u);
  EXPECT_EQ(state().mainMap.rows, 60);
}

TEST_F(FileOpeningTest, AFileThatCannotBeOpenedGivesItsMessageAndTheRestStillOpen) {
  const QString tiles = makeFile("tiles.dat", countingBytes(256));
  const QString map = makeFile("m.map", countingBytes(64));
  const QString missing = QString::fromStdString(dir.path() + "/gone.map");
  const QString folder = QString::fromStdString(dir.path());

  app->openFiles(planOpening(paths({folder, missing, tiles, map})), std::nullopt);

  // The folder is taken for a tile file: it cannot be read, and the other tile file takes the
  // second bank.
  EXPECT_EQ(script.notices,
            (std::vector<QString>{"Could not Open Tile File.", "Could not Open Tilemap File."}));
  EXPECT_EQ(state().mapFileName, map.toStdString());
  EXPECT_EQ(state().banks[1].fileName, tiles.toStdString());
  EXPECT_TRUE(state().usingDefaultPalette());
}

// Only tile files that opened count: the next one takes the bank of one that failed, and only
// those left over once two have opened are named.
TEST_F(FileOpeningTest, ATileFileThatFailsLeavesItsBankToTheNextOne) {
  const QString missing = QString::fromStdString(dir.file("gone.dat"));
  const QString a = makeFile("a.dat", countingBytes(512));
  const QString b = makeFile("b.dat", countingBytes(1024));
  const QString c = makeFile("c.dat", countingBytes(2048));

  EXPECT_TRUE(app->openFiles(planOpening(paths({missing, a, b})), std::nullopt).empty());
  EXPECT_EQ(script.notices, std::vector<QString>{"Could not Open Tile File."});
  EXPECT_EQ(state().banks[0].fileName, b.toStdString());
  EXPECT_EQ(state().banks[1].fileName, a.toStdString());
  EXPECT_EQ(state().curBank, 0);

  script.notices.clear();
  drop(app->tileEditor.get(), {c, missing, missing, a, b});
  EXPECT_EQ(state().banks[0].fileName, c.toStdString());
  EXPECT_EQ(state().banks[1].fileName, a.toStdString());
  ASSERT_EQ(script.notices.size(), 3u);
  EXPECT_EQ(script.notices[0], "Could not Open Tile File.");
  EXPECT_EQ(script.notices[1], "Could not Open Tile File.");
  EXPECT_TRUE(script.notices[2].contains("'" + b + "' is not opened"));
}

TEST_F(FileOpeningTest, DropsOpenByTheSameRulesAndTheViewerTakesTilesIntoItsBank) {
  const QString a = makeFile("a.dat", countingBytes(512));
  const QString b = makeFile("b.dat", countingBytes(1024));
  const QString c = makeFile("c.dat", countingBytes(2048));

  // On the Tile Editor: the first tile file into Tile File #1, the second into #2, the third
  // named in a notice.
  drop(app->tileEditor.get(), {a, b, c});
  EXPECT_EQ(state().banks[0].fileName, a.toStdString());
  EXPECT_EQ(state().banks[1].fileName, b.toStdString());
  ASSERT_EQ(script.notices.size(), 1u);
  EXPECT_TRUE(script.notices[0].contains(c));
  EXPECT_EQ(state().curBank, 0);

  // On the Tile Viewer a tile file goes into the bank in use.
  app->tileFiles->swap();
  drop(app->tileViewer.get(), {c});
  EXPECT_EQ(state().banks[1].fileName, c.toStdString());
  EXPECT_EQ(state().banks[0].fileName, a.toStdString());
  EXPECT_EQ(app->tileViewer->windowTitle(), "Tile Viewer [File #2] - c.dat");
}

TEST_F(FileOpeningTest, ADropOverUnsavedWorkAsksFirstAndCancelKeepsEverything) {
  const QString first = makeFile("first.map", countingBytes(1920));
  const QString second = makeFile("second.map", std::vector<std::uint8_t>(1920, 0x11));
  openTilemap(first);
  state().mainMap.modified = 1;

  script.answer(Answer::Cancel);
  drop(app->mapWindow.get(), {second});
  ASSERT_EQ(script.questions.size(), 1u);
  EXPECT_EQ(script.questions[0].caption, "Save MAP File...");
  EXPECT_EQ(state().mapFileName, first.toStdString());
  EXPECT_EQ(state().mainMap.entries[0], 0x0100);

  script.answer(Answer::No);
  drop(app->mapWindow.get(), {second});
  EXPECT_EQ(state().mapFileName, second.toStdString());
  EXPECT_EQ(state().mainMap.entries[0], 0x1111);
}

// Linux names are bytes: files whose names are no UTF-8 open and save by every route, under
// their own names.
TEST_F(FileOpeningTest, NamesThatAreNoUtf8OpenAndSaveByEveryRoute) {
  const std::string map = dir.write("level\xFF.map", countingBytes(1920));
  const std::string tiles = dir.write("tiles\xFF.dat", countingBytes(4096));

  // The dialogs, then the same files from the recent list.
  openTilemap(toDialogPath(map));
  openTileFile(0, toDialogPath(tiles));
  EXPECT_TRUE(script.notices.empty()) << script.notices.front().toStdString();
  EXPECT_EQ(state().mapFileName, map);
  EXPECT_EQ(state().banks[0].fileName, tiles);
  ASSERT_EQ(app->settings->recentFiles().paths(), (std::vector<std::string>{tiles, map}));
  state().mapFileName.clear();
  mapWindow().fillRecentFilesMenu();
  mapWindow().recentFilesMenu->actions()[1]->trigger();
  EXPECT_EQ(state().mapFileName, map);
  EXPECT_TRUE(script.notices.empty());

  // Saves: over the file's own name, and under new names chosen in the dialogs.
  state().mainMap.entries[0] = 0x1234;
  script.answer(Answer::Yes);
  app->tileFiles->save();
  const std::string savedMap = dir.file("saved\xFE.map");
  const std::string picture = dir.file("map\xFF.png");
  script.chooseFile(toDialogPath(savedMap));
  app->tilemaps->saveAs();
  script.chooseFile(toDialogPath(picture));
  app->exports->exportMapPng();
  ASSERT_EQ(script.notices.size(), 2u);
  EXPECT_TRUE(script.notices[0].startsWith("Success: Tile File Saved"));
  EXPECT_TRUE(script.notices[1].startsWith("Tilemap File Saved"));
  EXPECT_EQ(readAll(tiles), countingBytes(4096));
  std::vector<std::uint8_t> edited = countingBytes(1920);
  edited[0] = 0x34, edited[1] = 0x12;
  EXPECT_EQ(readAll(savedMap), edited);
  EXPECT_FALSE(readAll(picture).empty());

  // The command line, as the program hands on its arguments, and a drop whose URL holds the
  // name's bytes percent-encoded.
  const std::string named = dir.write("named\xFF.map", std::vector<std::uint8_t>(1920, 0x11));
  const std::string dropped = dir.write("dropped\xFF.map", std::vector<std::uint8_t>(1920, 0x22));
  script.notices.clear();
  app->openFiles(planOpening({named}), std::nullopt);
  EXPECT_EQ(state().mapFileName, named);
  drop(app->mapWindow.get(),
       {QUrl::fromEncoded("file://" + QByteArray::fromStdString(dropped).toPercentEncoding("/"))});
  EXPECT_EQ(state().mapFileName, dropped);
  EXPECT_EQ(state().mainMap.entries[0], 0x2222);
  EXPECT_TRUE(script.notices.empty());

  // Nothing was written under a name that lost a byte.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().string().find("\xEF\xBF\xBD"), std::string::npos) << entry.path();
  }
}

TEST_F(FileOpeningTest, DataWithoutLocalFilesIsNotTaken) {
  QMimeData data;
  data.setText(QStringLiteral("level.map"));
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(app->mapWindow.get(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

TEST_F(FileOpeningTest, RecentFilesListOpenedFilesNewestFirstAndOpenEachByItsKind) {
  EXPECT_FALSE(mapWindow().recentFilesMenu->isEnabled() && !recentMenuCaptions().empty());
  const QString map = makeFile("a&b.map", countingBytes(1920));
  const QString tiles = makeFile("t.dat", countingBytes(4096));
  openTilemap(map);
  openTileFile(1, tiles);

  const std::vector<QString> captions = recentMenuCaptions();
  ASSERT_EQ(captions.size(), 2u);
  EXPECT_EQ(captions[0], "&1 " + tiles);
  EXPECT_EQ(captions[1], "&2 " + QString(map).replace("&", "&&"));
  EXPECT_TRUE(mapWindow().recentFilesMenu->isEnabled());

  // The map from the list, without a dialog; a tile file goes into the bank in use.
  state().mapFileName.clear();
  app->tileFiles->swap();
  mapWindow().recentFilesMenu->actions()[1]->trigger();
  EXPECT_EQ(state().mapFileName, map.toStdString());
  app->opening->openRecent(tiles);
  EXPECT_EQ(state().banks[0].fileName, tiles.toStdString());
  EXPECT_EQ(script.dialogs.size(), 2u);  // the two menu opens only
}

TEST_F(FileOpeningTest, ARecentFileThatCannotBeOpenedLeavesTheList) {
  const QString map = makeFile("m.map", countingBytes(64));
  openTilemap(map);
  ASSERT_EQ(recentMenuCaptions().size(), 1u);
  ASSERT_EQ(std::remove(map.toStdString().c_str()), 0);

  mapWindow().recentFilesMenu->actions()[0]->trigger();
  EXPECT_EQ(lastNotice(), "Could not Open Tilemap File.");
  EXPECT_TRUE(recentMenuCaptions().empty());
  EXPECT_FALSE(mapWindow().recentFilesMenu->isEnabled());
}

TEST_F(FileOpeningTest, ACancelledQuestionKeepsTheRecentFileListed) {
  const QString map = makeFile("m.map", countingBytes(64));
  openTilemap(map);
  state().mainMap.modified = 1;
  script.answer(Answer::Cancel);
  app->opening->openRecent(map);
  EXPECT_EQ(recentMenuCaptions().size(), 1u);
}

}  // namespace
}  // namespace quillet::test
