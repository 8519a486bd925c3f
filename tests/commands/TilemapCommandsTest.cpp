// Opening and saving tilemaps from the File menu.
#include <unistd.h>
#include <QDir>
#include <QLabel>
#include <QTest>

#include "commands/CommandTest.h"

namespace quillet::test {
namespace {

// Runs the tilemap Open, Save and Save As commands against real files while a script stands in for
// the user at dialogs and questions. Answers and chosen paths are queued on the script before the
// command that uses them, and the dialogs, questions and notices it records are checked
// afterwards. The checks compare the editor's state, the window caption and the bytes on disk.
// Entries are 16-bit values stored low byte first, so sizes in bytes are twice the entry counts.
class TilemapCommandsTest : public CommandTest {};

// One open could not tell fresh settings from leftover ones, so the same file is opened twice and
// the second dialog is examined.
TEST_F(TilemapCommandsTest, OpenDialogIsPreparedAfreshEachTime) {
  const QString path = makeFile("a.map", countingBytes(64));
  openTilemap(path);
  openTilemap(path);
  // ASSERT rather than EXPECT: a shorter list must end the test here, because the next line
  // indexes element 1.
  ASSERT_EQ(script.dialogs.size(), 2u);
  const FileDialogSettings& d = script.dialogs[1];
  EXPECT_EQ(d.kind, DialogKind::Open);
  EXPECT_EQ(d.title, "Open a Tilemap file...");
  EXPECT_EQ(d.filter, "Tilemaps ( *.map, *.dat )| *.map; *.dat");
  EXPECT_EQ(d.filterIndex, 0);
  EXPECT_EQ(d.initialDir, startDir());
  EXPECT_FALSE(d.initialDir.isEmpty());
  EXPECT_TRUE(d.fileName.isEmpty()) << "the name of the last choice must be emptied";
}

// A 40 x 30 map saved as 2400 bytes, entry k = k.
std::vector<std::uint8_t> fortyByThirtyMap() {
  std::vector<std::uint8_t> bytes;
  // Low byte first: k = 300 becomes 0x2C, 0x01. Since each entry holds its own index, a test can
  // read from a cell's value which place in the file it came from.
  for (int k = 0; k < 1200; ++k) {
    bytes.push_back(static_cast<std::uint8_t>(k & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(k >> 8));
  }
  return bytes;
}

TEST_F(TilemapCommandsTest, OpenSets32By30TheCaptionAndClearsModified) {
  const std::vector<std::uint8_t> bytes = fortyByThirtyMap();
  state().mainMap.modified = 1;
  state().mainMap.entries[1200] = 0x5555;
  script.answer(Answer::No);
  openTilemap(makeFile("level 1.map", bytes));

  EXPECT_EQ(state().mainMap.rows, 30) << "whatever the file's length";
  EXPECT_EQ(state().mainMap.cols, 32);
  EXPECT_EQ(state().mainMap.entries[0], 0);
  EXPECT_EQ(state().mainMap.entries[1199], 1199);
  EXPECT_EQ(state().mainMap.entries[1200], 0) << "past the file the map holds zeros";
  EXPECT_EQ(state().mainMap.modified, 0);
  EXPECT_EQ(mapWindow().windowTitle(), "Quillet - level 1.map");
  EXPECT_TRUE(script.notices.empty());
}

// A map opened after a longer one shows, exports and saves zeros past its end, never the first
// map's entries: a 1792-byte map after a 2048-byte one has rows 28 and 29 of tile 0, and its
// save writes the whole 32 x 30 map, also the cell placed there with the value it showed.
TEST_F(TilemapCommandsTest, ACellPastAShortFilesEndShowsExportsAndSavesZero) {
  std::vector<std::uint8_t> tiles(16, 0);  // NES 1-bitplane: tile 0 index 0, tile 1 index 1
  std::fill(tiles.begin() + 8, tiles.end(), 0xFF);
  openTileFile(0, makeFile("tiles.dat", tiles));
  std::vector<std::uint8_t> first(2048, 0);
  for (std::size_t i = 0; i < first.size(); i += 2) first[i] = 1;
  openTilemap(makeFile("first.map", first));
  ASSERT_EQ(state().mainMap.cell(0, 29), 1);
  std::vector<std::uint8_t> second(first.begin(), first.begin() + 1792);
  const QString path = makeFile("second.map", second);
  openTilemap(path);

  const Color16 tile0 = defaultPalette[0];
  const Color16 tile1 = defaultPalette[1];
  ASSERT_NE(tile0, tile1);
  EXPECT_EQ(state().mainMap.cell(0, 28), 0);
  EXPECT_EQ(state().mainMap.cell(31, 29), 0);
  EXPECT_EQ(pixelAt(mapView(), 3, 27 * 8 + 3), tile1);
  EXPECT_EQ(pixelAt(mapView(), 3, 28 * 8 + 3), tile0);
  EXPECT_EQ(pixelAt(mapView(), 31 * 8 + 3, 29 * 8 + 3), tile0);

  const QString png = QString::fromStdString(dir.file("second.png"));
  script.chooseFile(png);
  mapWindow().exportMapPngAction->trigger();
  const QImage exported = QImage(png).convertToFormat(QImage::Format_RGB16);
  ASSERT_EQ(exported.size(), QSize(256, 240));
  EXPECT_EQ(pixelAt(exported, 3, 27 * 8 + 3), tile1);
  EXPECT_EQ(pixelAt(exported, 3, 28 * 8 + 3), tile0);

  // Unedited, the save writes the whole map: the file's bytes, then zeros.
  app->tilemaps->save();
  std::vector<std::uint8_t> expected = second;
  expected.resize(1920, 0);
  EXPECT_EQ(readAll(path.toStdString()), expected);
  // A place of the value a cell past the old end showed is written in its place.
  state().curTile = 0;
  state().curAttr = 0;
  QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, QPoint(5 * 8 + 2, 29 * 8 + 2));
  app->tilemaps->save();
  EXPECT_EQ(readAll(path.toStdString()), expected);
}

// The 40 x 30 file opens 32 x 30 with its first 960 entries row by row; eight Right arrows
// widen it back to the layout it was saved with, and the save writes those 2400 bytes again.
// Saved at the size it opened with it keeps its length; at a size set with the keys it is
// rows x cols entries long.
TEST_F(TilemapCommandsTest, AFortyByThirtyFileWidenedBackSavesTheLayoutItWasSavedWith) {
  const std::vector<std::uint8_t> bytes = fortyByThirtyMap();
  const QString path = makeFile("level 1.map", bytes);
  openTilemap(path);
  TileMap& map = state().mainMap;
  EXPECT_EQ(map.cell(0, 1), 32);
  EXPECT_EQ(map.cell(31, 29), 959);

  for (int i = 0; i < 8; ++i) QTest::keyClick(&mapWindow(), Qt::Key_Right);
  ASSERT_EQ(map.cols, 40);
  ASSERT_EQ(map.rows, 30);
  EXPECT_EQ(map.cell(0, 1), 40);
  EXPECT_EQ(map.cell(39, 29), 1199);
  EXPECT_EQ(mapWindow().mapSizePanel->text(), "Map Width:  40, Map Height:  30");
  app->tilemaps->save();
  EXPECT_EQ(readAll(path.toStdString()), bytes);

  for (int i = 0; i < 8; ++i) QTest::keyClick(&mapWindow(), Qt::Key_Left);
  app->tilemaps->save();
  EXPECT_EQ(readAll(path.toStdString()), bytes) << "the opened size keeps the bytes past the map";

  QTest::keyClick(&mapWindow(), Qt::Key_Up);
  app->tilemaps->save();
  EXPECT_EQ(readAll(path.toStdString()),
            std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 32 * 29 * 2));
}

// Past a short file's end the map holds zeros, not the entries of the map opened before: the
// last byte of an odd file is the low byte of an entry whose high byte is 0.
TEST_F(TilemapCommandsTest, OpenReadsAtMost12800BytesAndZeroesPastAnOddEnd) {
  openTilemap(makeFilled("big.map", 20000, 0x11));
  EXPECT_EQ(state().mainMap.entries[6399], 0x1111);
  EXPECT_EQ(state().mainMap.entries.size(), 6400u);

  openTilemap(makeFilled("odd.map", 3, 0x22));
  EXPECT_EQ(state().mainMap.entries[0], 0x2222);
  EXPECT_EQ(state().mainMap.entries[1], 0x0022) << "only the low byte comes from the file";
  EXPECT_EQ(state().mainMap.entries[2], 0);
  EXPECT_EQ(state().mainMap.entries[6399], 0);
}

TEST_F(TilemapCommandsTest, EmptyFileZeroesTheEntriesAndTakesLayoutAndCaption) {
  openTilemap(makeFilled("first.map", 10, 0x33));
  state().mainMap.cols = 40;
  openTilemap(makeFile("empty.map", {}));
  EXPECT_EQ(state().mainMap.entries[0], 0);
  EXPECT_EQ(state().mainMap.cols, 32);
  EXPECT_EQ(mapWindow().windowTitle(), "Quillet - empty.map");
  EXPECT_TRUE(script.notices.empty());
}

// The map that stays is still the one of its old path: a save writes there, never over the file
// that failed to open.
TEST_F(TilemapCommandsTest, FailedOpenKeepsTheMapAndItsPath) {
  const QString good = makeFilled("good.map", 10, 0x44);
  openTilemap(good);
  const std::string folder = dir.file("a folder.map");
  QDir().mkpath(QString::fromStdString(folder));
  const std::string missing = dir.file("missing.map");
  for (const std::string& target : {folder, missing}) {
    SCOPED_TRACE(target);
    state().mainMap.cols = 20;
    script.notices.clear();
    openTilemap(QString::fromStdString(target));
    EXPECT_EQ(script.notices, std::vector<QString>{"Could not Open Tilemap File."});
    EXPECT_EQ(state().mainMap.entries[0], 0x4444);
    EXPECT_EQ(state().mainMap.cols, 20);
    EXPECT_EQ(state().mapFileName, good.toStdString());
    EXPECT_EQ(mapWindow().windowTitle(), "Quillet - good.map");
  }

  state().mainMap.entries[0] = 0x0102;
  app->tilemaps->save();
  EXPECT_EQ(lastNotice(), "Tilemap File Saved");
  EXPECT_EQ(readAll(good.toStdString()).size(), 20u * 30 * 2);
  EXPECT_EQ(readAll(good.toStdString())[0], 0x02);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));
}

TEST_F(TilemapCommandsTest, CancelledOpenChangesNothing) {
  script.cancelDialog();
  app->tilemaps->open();
  EXPECT_EQ(state().mainMap.cols, 40);
  EXPECT_TRUE(state().mapFileName.empty());
  EXPECT_EQ(mapWindow().windowTitle(), "Quillet");
}

TEST_F(TilemapCommandsTest, SaveRightAfterStartAsksForAPathAndWrites2400ZeroBytes) {
  const std::string target = dir.file("new.dat");
  script.chooseFile(QString::fromStdString(target));
  app->tilemaps->save();

  ASSERT_EQ(script.dialogs.size(), 1u);
  const FileDialogSettings& d = lastDialog();
  EXPECT_EQ(d.kind, DialogKind::Save);
  EXPECT_EQ(d.title, "Save a Tilemap file...");
  EXPECT_EQ(d.filter, "Tilemap files ( *.map ) | *.map; *.dat");
  EXPECT_EQ(d.filterIndex, 1);
  EXPECT_EQ(d.defaultExt, ".dat");
  EXPECT_EQ(d.initialDir, startDir());
  EXPECT_TRUE(d.fileName.isEmpty());
  EXPECT_EQ(readAll(target), std::vector<std::uint8_t>(2400, 0));
  EXPECT_EQ(script.notices, std::vector<QString>{"Tilemap File Saved"});
  EXPECT_EQ(mapWindow().windowTitle(), "Quillet") << "saving leaves the caption";

  // With a path the file is overwritten without a dialog, and the map counts as saved.
  state().mainMap.entries[0] = 0xBEEF;
  state().mainMap.modified = 1;
  app->tilemaps->save();
  EXPECT_EQ(script.dialogs.size(), 1u);
  EXPECT_EQ(readAll(target)[0], 0xEF);
  EXPECT_EQ(readAll(target)[1], 0xBE);
  EXPECT_EQ(state().mainMap.modified, 0);
  EXPECT_TRUE(mapWindow().close());
  EXPECT_TRUE(script.questions.empty()) << "nothing unsaved to ask about at the exit";
}

// The file fills the entry buffer exactly, while the 32 x 30 map covers only its first 1920 bytes.
// The remaining 10880 must survive the save.
TEST_F(TilemapCommandsTest, SaveAtTheOpenedSizeGivesBackTheWholeFile) {
  const QString path = makeFile("full.map", countingBytes(12800));
  openTilemap(path);
  EXPECT_EQ(state().mainMap.rows, 30);
  app->tilemaps->save();
  const std::vector<std::uint8_t> written = readAll(path.toStdString());
  EXPECT_EQ(written, countingBytes(12800)) << "32 x 30 entries and the bytes past them";
}

TEST_F(TilemapCommandsTest, CancelledSaveWritesNothing) {
  script.cancelDialog();
  app->tilemaps->save();
  EXPECT_TRUE(script.notices.empty());
  EXPECT_TRUE(state().mapFileName.empty());
}

TEST_F(TilemapCommandsTest, FailedSaveReportsAndKeepsTheChosenPath) {
  state().mainMap.modified = 1;
  const std::string folder = dir.file("taken");
  QDir().mkpath(QString::fromStdString(folder));
  script.chooseFile(QString::fromStdString(folder));
  app->tilemaps->save();
  EXPECT_EQ(script.notices, std::vector<QString>{"Could not Save Tilemap File."});
  // The chosen path is stored even though the write failed, so it does not show that a file was
  // written there.
  EXPECT_EQ(state().mapFileName, folder);
  EXPECT_EQ(state().mainMap.modified, 1) << "the edits are still only in memory";

  script.notices.clear();
  // Setting the path directly lets the save run without a dialog. The parent folder is absent, and
  // the save reports failure instead of creating it.
  state().mapFileName = dir.file("no such folder/x.map");
  app->tilemaps->save();
  EXPECT_EQ(script.notices, std::vector<QString>{"Could not Save Tilemap File."});
}

// Permissions are removed only after the open, so it is the write that fails. The old 100 bytes
// must remain, which rules out emptying the file before the failure is noticed. Root ignores
// permission bits, hence the skip.
TEST_F(TilemapCommandsTest, SaveOntoAReadOnlyFileFailsAndLeavesIt) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write read-only files";
  const QString path = makeFile("locked.map", countingBytes(100));
  openTilemap(path);
  QFile::setPermissions(path, QFileDevice::ReadOwner);
  app->tilemaps->save();
  EXPECT_EQ(lastNotice(), "Could not Save Tilemap File.");
  EXPECT_EQ(readAll(path.toStdString()), countingBytes(100));
}

TEST_F(TilemapCommandsTest, SaveAsWritesAndNamesTheWindowTheMenuEditor) {
  openTilemap(makeFile("old.map", countingBytes(1920)));
  state().mainMap.modified = 1;
  const std::string target = dir.file("copy.dat");
  script.chooseFile(QString::fromStdString(target));
  app->tilemaps->saveAs();

  ASSERT_EQ(script.dialogs.size(), 2u);
  const FileDialogSettings& d = script.dialogs[1];
  EXPECT_EQ(d.kind, DialogKind::Save);
  EXPECT_EQ(d.title, "Save a Menu Map file...");
  EXPECT_EQ(d.filter, "Menu Map files ( *.map ) | *.map; *.dat");
  EXPECT_EQ(d.filterIndex, 1);
  EXPECT_EQ(d.defaultExt, ".dat");
  EXPECT_EQ(d.initialDir, startDir());
  EXPECT_TRUE(d.fileName.isEmpty());
  EXPECT_EQ(readAll(target), countingBytes(1920));
  EXPECT_EQ(state().mapFileName, target);
  EXPECT_EQ(script.notices, std::vector<QString>{"Tilemap File Saved"});
  EXPECT_EQ(state().mainMap.modified, 0);
  EXPECT_EQ(mapWindow().windowTitle(), "Menu Editor - copy.dat");
  // The save it runs prepared the dialog with its own settings without showing it.
  EXPECT_EQ(app->dialogs.save.settings.title, "Save a Tilemap file...");
}

TEST_F(TilemapCommandsTest, CancelledSaveAsStillChangesTheCaption) {
  openTilemap(makeFile("kept.map", countingBytes(10)));
  script.cancelDialog();
  app->tilemaps->saveAs();
  EXPECT_EQ(mapWindow().windowTitle(), "Menu Editor - kept.map");
  EXPECT_EQ(state().mapFileName, dir.file("kept.map"));
  EXPECT_TRUE(script.notices.empty());
}

TEST_F(TilemapCommandsTest, CancelledSaveAsRightAfterStartNamesNoFile) {
  script.cancelDialog();
  app->tilemaps->saveAs();
  EXPECT_EQ(mapWindow().windowTitle(), "Menu Editor - ");
  EXPECT_TRUE(state().mapFileName.empty());
}

TEST_F(TilemapCommandsTest, PathsWithSpacesAndNonAsciiCharacters) {
  QDir().mkpath(QString::fromStdString(dir.file("my maps")));
  const QString path = makeFile("my maps/kärta ü 1.map", countingBytes(40));
  openTilemap(path);
  EXPECT_EQ(state().mainMap.entries[0], 0x0100);
  EXPECT_EQ(mapWindow().windowTitle(), QString::fromUtf8("Quillet - kärta ü 1.map"));

  const QString target = QString::fromStdString(dir.file("my maps/ßave → 2.dat"));
  script.chooseFile(target);
  app->tilemaps->saveAs();
  std::vector<std::uint8_t> whole = countingBytes(40);
  whole.resize(1920, 0);
  EXPECT_EQ(readAll(target.toStdString()), whole) << "the file as it was opened, as a whole map";
  EXPECT_EQ(mapWindow().windowTitle(), QString::fromUtf8("Menu Editor - ßave → 2.dat"));
}

// A tilemap file that another program changed since it was opened (here past the map's bytes,
// which the save gives back as they were read) is overwritten only after a question: by Save,
// by Save As under another spelling or through a link, and by the question at the exit. No or
// Cancel leaves the other program's bytes; Yes writes the map.
TEST_F(TilemapCommandsTest, ASaveOverBytesAnotherProgramChangedAsksFirst) {
  enum class How { Save, SaveAsOtherSpelling, SaveAsLink, Close };
  for (const How how : {How::Save, How::SaveAsOtherSpelling, How::SaveAsLink, How::Close}) {
    const std::string name = "m" + std::to_string(static_cast<int>(how)) + ".map";
    SCOPED_TRACE(name);
    const QString path = makeFile(name, countingBytes(13000));
    state().mainMap.modified = 0;
    openTilemap(path);
    state().mainMap.entries[0] = 0xABCD;
    state().mainMap.modified = 1;
    std::vector<std::uint8_t> theirs = countingBytes(13000);
    theirs[12900] = 0x5A;
    writeFile(path.toStdString(), theirs);

    QString target = path;
    if (how == How::SaveAsOtherSpelling) target = QString::fromStdString(dir.path() + "//" + name);
    if (how == How::SaveAsLink) {
      target = QString::fromStdString(dir.file("link to " + name));
      QFile::link(path, target);
    }
    // The exit is only cancelled: a Yes would end the editor.
    const std::vector<Answer> answers = how == How::Close
                                            ? std::vector<Answer>{Answer::Cancel}
                                            : std::vector<Answer>{Answer::No, Answer::Yes};
    for (const Answer overwrite : answers) {
      script.questions.clear();
      if (how == How::Save) {
        script.answer(overwrite);
        app->tilemaps->save();
      } else if (how == How::Close) {
        script.answer(Answer::Yes);  // save the map?
        script.answer(overwrite);
        EXPECT_FALSE(mapWindow().close());
      } else {
        script.chooseFile(target);
        script.answer(overwrite);
        app->tilemaps->saveAs();
      }
      ASSERT_FALSE(script.questions.empty());
      const auto& asked = script.questions[how == How::Close ? 1 : 0];
      EXPECT_EQ(asked.text, "MAP file '" + target +
                                "' changed on disk since it was opened: it was 13000 bytes long "
                                "and is 13000 bytes now.\nOverwrite it with the map of the "
                                "editor?");
      EXPECT_EQ(asked.caption, "Save MAP File...");
      std::vector<std::uint8_t> ours = countingBytes(13000);
      ours[0] = 0xCD;
      ours[1] = 0xAB;
      EXPECT_EQ(readAll(path.toStdString()), overwrite == Answer::Yes ? ours : theirs);
    }
    if (how == How::Close) continue;
    script.questions.clear();
    app->tilemaps->save();
    EXPECT_TRUE(script.questions.empty()) << "the editor's own save is no outside change";
  }
}

// The question shows the path as it is, whatever marks of the message it holds.
TEST_F(TilemapCommandsTest, TheChangedOnDiskQuestionShowsAPathWithPercentMarksAsItIs) {
  const QString path = makeFile("50%2 off %3 %1.map", countingBytes(4000));
  openTilemap(path);
  state().mainMap.entries[0] = 0xABCD;
  state().mainMap.modified = 1;
  writeFile(path.toStdString(), countingBytes(4100));
  script.answer(Answer::No);
  app->tilemaps->save();
  ASSERT_EQ(script.questions.size(), 1u);
  EXPECT_EQ(script.questions[0].text, "MAP file '" + path +
                                          "' changed on disk since it was opened: it was 4000 "
                                          "bytes long and is 4100 bytes now.\nOverwrite it with "
                                          "the map of the editor?");
  EXPECT_EQ(readAll(path.toStdString()), countingBytes(4100));
}

// Save As over another existing file overwrites nothing of the map's own file: whatever
// another program did to that one, no question is asked about it and it keeps their bytes.
TEST_F(TilemapCommandsTest, SaveAsOverAnotherFileAsksNothingAboutTheChangedOpenedOne) {
  const QString path = makeFile("opened.map", countingBytes(100));
  openTilemap(path);
  state().mainMap.entries[0] = 0xABCD;
  state().mainMap.modified = 1;
  const std::vector<std::uint8_t> theirs(120, 0x5A);
  writeFile(path.toStdString(), theirs);
  const QString other = makeFile("other.map", std::vector<std::uint8_t>(100, 0x11));
  script.chooseFile(other);
  app->tilemaps->saveAs();
  EXPECT_TRUE(script.questions.empty());
  std::vector<std::uint8_t> ours = countingBytes(100);
  ours[0] = 0xCD;
  ours[1] = 0xAB;
  ours.resize(1920, 0);  // the whole map
  EXPECT_EQ(readAll(other.toStdString()), ours);
  EXPECT_EQ(readAll(path.toStdString()), theirs);
  EXPECT_EQ(script.unscripted, 0);
}

TEST_F(TilemapCommandsTest, OpenedMapIsDrawnOnTheView) {
  // Tile 0 all colour 1, tile 1 all colour 0, in NES 1-bitplane.
  std::vector<std::uint8_t> tiles(16, 0);
  // Each tile takes 8 bytes, one per pixel row, so the first 8 bytes are tile 0 and the zeros
  // after them tile 1.
  std::fill(tiles.begin(), tiles.begin() + 8, 0xFF);
  openTileFile(0, makeFile("tiles.dat", tiles));
  const Color16 colour1 = defaultPalette[1];

  // Entries: cell 0 tile 1, cell 1 tile 0.
  openTilemap(makeFile("two.map", {0x01, 0x00, 0x00, 0x00}));
  // Samples sit 3 pixels inside a cell, away from its edges: x = 3 is column 0, x = 11 column 1,
  // and x = 259 column 32, the first one past the map. The entries swap the tiles, so column 0
  // shows colour 0 and column 1 shows colour 1.
  const QImage view = mapView();
  EXPECT_EQ(pixelAt(view, 3, 3), defaultPalette[0]);
  EXPECT_EQ(pixelAt(view, 8 + 3, 3), colour1);
  EXPECT_EQ(pixelAt(view, 8 * 32 + 3, 3), kMapBackground) << "columns past 32 are background";
}

}  // namespace
}  // namespace quillet::test
