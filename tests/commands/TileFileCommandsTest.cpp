// Opening tile files into the two banks, saving them, swapping banks and choosing formats.
#include <unistd.h>
#include <QActionGroup>
#include <QDir>

#include "commands/CommandTest.h"
#include "core/Allocation.h"
#include "support/NamedPipe.h"

namespace quillet::test {
namespace {

// Drives the tile file commands with scripted dialogs and answers and compares state(), the files
// on disk and what the windows show. An open fills one of two banks and makes it the bank in use;
// save and setFormat then act on that bank, and swap changes which one it is. Each bank has its
// own bytes and format, while the format check mark, the sheet scroll and the open dialog are
// shared. Answers are scripted before the command that asks, since the question comes up inside
// it.
class TileFileCommandsTest : public CommandTest {};

TEST_F(TileFileCommandsTest, OpenDialogKeepsTheDefaultExtensionOfItsLastUse) {
  script.cancelDialog();
  app->palettes->loadPalFile();  // leaves ".pal" on the shared open dialog
  const QString path = makeFile("t.dat", countingBytes(64));
  openTileFile(0, path);
  openTileFile(1, path);

  ASSERT_EQ(script.dialogs.size(), 3u);
  for (std::size_t i = 1; i < 3; ++i) {
    const FileDialogSettings& d = script.dialogs[i];
    EXPECT_EQ(d.kind, DialogKind::Open);
    EXPECT_EQ(d.title, "Open a TILE file...");
    EXPECT_EQ(d.filter, "Tile files ( *.dat ) | *.dat; All files ( *.* ) | *.*");
    EXPECT_EQ(d.filterIndex, 1);
    EXPECT_EQ(d.initialDir, startDir());
    // The tile open sets its own title and filter but leaves defaultExt, so the palette dialog's
    // value is still there.
    EXPECT_EQ(d.defaultExt, ".pal");
    EXPECT_TRUE(d.fileName.isEmpty());
  }
}

TEST_F(TileFileCommandsTest, OpenLoadsTheBankAndNamesItInTheViewerCaption) {
  openTileFile(1, makeFile("sprites one.dat", countingBytes(4096)));
  EXPECT_EQ(state().curBank, 1);
  EXPECT_TRUE(state().bankLoaded(1));
  EXPECT_FALSE(state().bankLoaded(0));
  EXPECT_EQ(state().banks[1].bytes, 4096);
  // The bank starts in the 1-bitplane format of 8 bytes a tile: 4096 / 8 = 512 tiles, at 16 to a
  // row 32 rows.
  EXPECT_EQ(state().banks[1].rows, 32);
  EXPECT_EQ(app->tileViewer->windowTitle(), "Tile Viewer [File #2] - sprites one.dat");
  EXPECT_TRUE(script.notices.empty());

  openTileFile(0, makeFile("bg.dat", countingBytes(64)));
  EXPECT_EQ(state().curBank, 0);
  EXPECT_EQ(app->tileViewer->windowTitle(), "Tile Viewer [File #1] - bg.dat");
}

TEST_F(TileFileCommandsTest, RowsOfA4096ByteFileInEachFormatChosenFromTheViewMenu) {
  openTileFile(0, makeFile("t.dat", countingBytes(4096)));
  // Rows are 4096 / (16 tiles x bytes per tile): 8 bytes give 32 rows, 16 give 16, 32 give 8 and
  // 64 give 4.
  const int expectedRows[kTileFormatCount] = {32, 16, 16, 8, 4, 4};
  // Counting down makes the first choice a real change; the bank already starts in format 0.
  for (int f = kTileFormatCount - 1; f >= 0; --f) {
    SCOPED_TRACE(f);
    state().sheetScroll = 3;
    formatItem(f)->trigger();
    EXPECT_TRUE(formatItem(f)->isChecked());
    EXPECT_EQ(state().banks[0].format, f);
    EXPECT_EQ(state().banks[0].rows, expectedRows[f]);
    EXPECT_EQ(state().sheetScroll, 0);
    // A tile is 8 x 8 pixels: 512 tiles of 8 bytes give 32768 pixels, 64 tiles of 64 bytes give
    // 4096.
    EXPECT_EQ(state().banks[0].pixelCount, 64 * (4096 / tileFormat(f).bytesPerTile));
    for (int g = 0; g < kTileFormatCount; ++g) {
      if (g != f) {
        EXPECT_FALSE(formatItem(g)->isChecked());
      }
    }
  }
}

TEST_F(TileFileCommandsTest, FormatChangeRedecodesWhatTheScreenShows) {
  // Tile 0: plane 0 rows 0xFF, plane 1 rows 0x00 in SNES 2-bitplane (interleaved) gives colour 1;
  // read as NES 1-bitplane, tile 0 is the 8 bytes FF 00 FF 00 ...: alternate rows of 1 and 0.
  std::vector<std::uint8_t> bytes(32, 0);
  for (int r = 0; r < 8; ++r) bytes[2 * r] = 0xFF;
  openTileFile(0, makeFile("t.dat", bytes));
  // Two zero entries, so the top left cell shows tile 0 and its rows can be read off the view.
  openTilemap(makeFile("m.map", std::vector<std::uint8_t>(4, 0)));
  QImage view = mapView();
  EXPECT_EQ(pixelAt(view, 0, 0), defaultPalette[1]);
  EXPECT_EQ(pixelAt(view, 0, 1), defaultPalette[0]);

  app->tileFiles->setFormat(SnesTwoBitplane);
  view = mapView();
  EXPECT_EQ(pixelAt(view, 0, 0), defaultPalette[1]);
  // Row 1 was byte 1, 0x00, in the 1-bitplane reading. With two planes interleaved it is bytes 2
  // and 3, FF and 00, which give colour 1.
  EXPECT_EQ(pixelAt(view, 0, 1), defaultPalette[1]);
  EXPECT_EQ(state().banks[0].tileData[1], 0x00) << "the tile data is not touched";
}

TEST_F(TileFileCommandsTest, CheckMarkMovesWhileTheBankInUseIsNotLoaded) {
  state().sheetScroll = 2;
  app->tileFiles->setFormat(SnesFourBitplane);
  EXPECT_TRUE(mapWindow().formatActions[SnesFourBitplane]->isChecked());
  EXPECT_FALSE(mapWindow().formatActions[NesOneBitplane]->isChecked());
  // With no file in the bank the choice moves the mark and resets the scroll, but the bank's
  // format is not set.
  EXPECT_EQ(state().banks[0].format, NesOneBitplane);
  EXPECT_EQ(state().sheetScroll, 0);

  // A file opened later is decoded in the bank's own format, not the checked one.
  openTileFile(0, makeFile("t.dat", countingBytes(4096)));
  // 32 rows means 8 bytes a tile; the checked 4-bitplane format, at 32 bytes, would give 8 rows.
  EXPECT_EQ(state().banks[0].rows, 32);
  EXPECT_TRUE(mapWindow().formatActions[SnesFourBitplane]->isChecked());
}

// One check mark for both banks, the format chosen last: opening and swapping leave it, and the
// Tile Viewer's tooltip tells the format of the bank in use.
TEST_F(TileFileCommandsTest, CheckMarkStaysOnTheFormatChosenLast) {
  // The action's data holds its format number. checkedAction() is null when nothing is checked, so
  // the lambda needs a mark to be set.
  auto checked = [&] { return mapWindow().formatGroup->checkedAction()->data().toInt(); };
  auto formatHint = [&] { return app->tileViewer->toolTip().section('\n', 0, 0); };
  EXPECT_EQ(formatHint(), "Tile File #1: N.E.S 1-Bitplane");
  const QString path = makeFile("t.dat", countingBytes(4096));
  openTileFile(0, path);
  formatItem(SnesFourBitplane)->trigger();
  EXPECT_EQ(formatHint(), "Tile File #1: SNES 4-Bitplane");

  // Swaps to the bank that is not loaded yet and back.
  mapWindow().swapTileFilesAction->trigger();
  EXPECT_EQ(checked(), SnesFourBitplane);
  EXPECT_EQ(formatHint(), "Tile File #2: N.E.S 1-Bitplane");
  mapWindow().swapTileFilesAction->trigger();
  EXPECT_EQ(checked(), SnesFourBitplane);

  // Opening into the other bank reads it in that bank's own format; the mark stays. (Another
  // file: the same one would come back in the format it was last shown in.)
  openTileFile(1, makeFile("u.dat", countingBytes(4096)));
  EXPECT_EQ(checked(), SnesFourBitplane);
  EXPECT_EQ(state().banks[1].format, NesOneBitplane);
  EXPECT_EQ(state().banks[1].rows, 32);
  EXPECT_EQ(formatHint(), "Tile File #2: N.E.S 1-Bitplane");
  formatItem(SnesMode7)->trigger();
  EXPECT_EQ(state().banks[1].format, SnesMode7);
  EXPECT_EQ(state().banks[0].format, SnesFourBitplane);
  mapWindow().swapTileFilesAction->trigger();
  EXPECT_EQ(checked(), SnesMode7);
  // Bank 0 still has its 4-bitplane rows, 4096 / (16 x 32) = 8, though the mark now names the
  // format chosen for bank 1.
  EXPECT_EQ(state().banks[0].rows, 8);
  EXPECT_EQ(formatHint(), "Tile File #1: SNES 4-Bitplane");
  openTileFile(0, path);
  EXPECT_EQ(checked(), SnesMode7);
  EXPECT_EQ(formatHint(), "Tile File #1: SNES 4-Bitplane");
  EXPECT_TRUE(app->tileViewer->toolTip().contains("Left click: pick the tile"));
}

TEST_F(TileFileCommandsTest, LongFileShowsItsFirst65536BytesAndIsSavedBackWhole) {
  const std::vector<std::uint8_t> bytes = countingBytes(256 * 1024, 7);
  const QString path = makeFile("game.dat", bytes);
  openTileFile(0, path);
  EXPECT_EQ(state().banks[0].bytes, 65536);
  EXPECT_EQ(state().banks[0].rows, 512);

  std::fill_n(state().banks[0].tileData.begin(), 8, 0xEE);  // tile 0 edited
  script.answer(Answer::Yes);
  // modified was not set by the edit above, and save() still asks and writes.
  app->tileFiles->save();
  ASSERT_EQ(script.questions.size(), 1u);
  EXPECT_EQ(script.questions[0].text, "Save the tiles?");
  EXPECT_EQ(script.questions[0].caption, "Save Tile File...");
  EXPECT_EQ(script.notices, std::vector<QString>{"Success: Tile File Saved"});
  const std::vector<std::uint8_t> written = readAll(path.toStdString());
  // The sizes must match before the compare below: std::equal reads written for as long as bytes
  // runs and would pass the end of a shorter file.
  ASSERT_EQ(written.size(), bytes.size());
  EXPECT_EQ(std::vector<std::uint8_t>(written.begin(), written.begin() + 8),
            std::vector<std::uint8_t>(8, 0xEE));
  EXPECT_TRUE(std::equal(bytes.begin() + 8, bytes.end(), written.begin() + 8))
      << "everything but tile 0, the part past 65536 included, is as it was";
}

TEST_F(TileFileCommandsTest, SavingWritesTheEditedBytesAndClearsModified) {
  // 100 bytes are 12 and a half tiles, so the test also shows that a save keeps the length and
  // does not fill up the last tile.
  const QString path = makeFile("t.dat", countingBytes(100));
  openTileFile(0, path);
  state().banks[0].tileData[5] = 0xAB;
  state().banks[0].modified = 1;
  script.answer(Answer::Yes);
  app->tileFiles->save();
  std::vector<std::uint8_t> expected = countingBytes(100);
  expected[5] = 0xAB;
  EXPECT_EQ(readAll(path.toStdString()), expected);
  EXPECT_EQ(state().banks[0].modified, 0);

  // Nothing is unsaved any more, so the exit asks nothing.
  EXPECT_TRUE(mapWindow().close());
  EXPECT_EQ(script.questions.size(), 1u);
}

TEST_F(TileFileCommandsTest, NoOrCancelToSaveTheTilesWritesNothing) {
  const QString path = makeFile("t.dat", countingBytes(100));
  openTileFile(0, path);
  state().banks[0].tileData[0] = 0xEE;
  for (Answer a : {Answer::No, Answer::Cancel}) {
    script.answer(a);
    app->tileFiles->save();
  }
  EXPECT_EQ(script.questions.size(), 2u);
  EXPECT_TRUE(script.notices.empty());
  EXPECT_EQ(readAll(path.toStdString()), countingBytes(100));
}

TEST_F(TileFileCommandsTest, SavingAnUnloadedBankAsksForANameAndWritesNothing) {
  const std::string target = dir.file("out.16b");
  script.chooseFile(QString::fromStdString(target));
  app->tileFiles->save();
  ASSERT_EQ(script.dialogs.size(), 1u);
  const FileDialogSettings& d = lastDialog();
  EXPECT_EQ(d.kind, DialogKind::Save);
  EXPECT_EQ(d.title, "Save a TILE file...");
  EXPECT_EQ(d.filter, "Tile files ( *.16b ) | *.16b");
  EXPECT_EQ(d.filterIndex, 1);
  EXPECT_EQ(d.initialDir, startDir());
  EXPECT_TRUE(script.questions.empty());
  EXPECT_TRUE(script.notices.empty());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(target)));
  EXPECT_FALSE(state().bankLoaded(0));
}

TEST_F(TileFileCommandsTest, SaveFailureIsReportedAndNothingIsWritten) {
  const QString path = makeFile("t.dat", countingBytes(100));
  openTileFile(0, path);
  // The file has been replaced by a folder since it was opened.
  QFile::remove(path);
  QDir().mkpath(path);
  state().banks[0].modified = 1;
  script.answer(Answer::Yes);
  app->tileFiles->save();
  EXPECT_EQ(script.notices, std::vector<QString>{"Could not Save Tile File."});
  EXPECT_EQ(state().banks[0].modified, 1) << "the edits are still only in memory";
}

TEST_F(TileFileCommandsTest, SaveOntoAReadOnlyFileFailsAndLeavesIt) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write read-only files";
  const QString path = makeFile("t.dat", countingBytes(100));
  openTileFile(0, path);
  state().banks[0].tileData[0] = 0xEE;
  QFile::setPermissions(path, QFileDevice::ReadOwner);
  script.answer(Answer::Yes);
  app->tileFiles->save();
  EXPECT_EQ(script.notices, std::vector<QString>{"Could not Save Tile File."});
  EXPECT_EQ(readAll(path.toStdString()), countingBytes(100));
}

TEST_F(TileFileCommandsTest, UnopenableFilesLeaveTheBankAsItWas) {
  // The good file sits in bank 0 and the bad ones go to bank 1, so a switch of banks before the
  // read would show in curBank and the caption.
  openTileFile(0, makeFile("good.dat", countingBytes(64)));
  const std::string folder = dir.file("folder.dat");
  QDir().mkpath(QString::fromStdString(folder));
  // A pipe and a device are refused at once, not waited on.
  const NamedPipe pipe(dir.file("pipe.dat"));
  for (const std::string& bad :
       {folder, dir.file("missing.dat"), pipe.path(), std::string("/dev/null")}) {
    SCOPED_TRACE(bad);
    script.notices.clear();
    openTileFile(1, QString::fromStdString(bad));
    EXPECT_EQ(script.notices, std::vector<QString>{"Could not Open Tile File."});
    EXPECT_EQ(state().curBank, 0);
    EXPECT_FALSE(state().bankLoaded(1));
    EXPECT_EQ(state().banks[0].fileName, dir.file("good.dat"));
    EXPECT_EQ(app->tileViewer->windowTitle(), "Tile Viewer [File #1] - good.dat");
  }
  // Opening a pipe for reading blocks while no one has it open for writing, so a plain open would
  // hang here.
  EXPECT_FALSE(pipe.hadToRelease()) << "the open waited on the pipe";
}

TEST_F(TileFileCommandsTest, EmptyAndShortFilesLoadWithoutMessages) {
  openTileFile(0, makeFile("empty.dat", {}));
  // Loaded is not the same as having tiles: an empty file still makes the bank count as loaded.
  EXPECT_TRUE(state().bankLoaded(0));
  EXPECT_EQ(state().banks[0].bytes, 0);
  EXPECT_EQ(state().banks[0].rows, 0);
  EXPECT_EQ(state().banks[0].pixelCount, 0);

  openTileFile(0, makeFilled("short.dat", 100, 0xFF));
  // 100 / 8 rounds up to 13 tiles, the last one half filled. Rows count whole ones: 13 tiles are
  // fewer than 16, so 0.
  EXPECT_EQ(state().banks[0].rows, 0);
  EXPECT_EQ(state().banks[0].pixelCount, 13 * 64);
  // The 13th tile's last 4 rows come from zero bytes.
  EXPECT_EQ(state().banks[0].pixels[12 * 64 + 3 * 8], defaultPalette[1]);
  EXPECT_EQ(state().banks[0].pixels[12 * 64 + 4 * 8], defaultPalette[0]);
  for (std::size_t i = 0; i < state().sheetBuffer.size(); ++i) {
    ASSERT_EQ(state().sheetBuffer[i], 0) << "no whole row, so the sheet stays empty";
  }
  EXPECT_TRUE(script.notices.empty());
}

TEST_F(TileFileCommandsTest, SwapToAnUnloadedBankChangesNoDisplay) {
  openTileFile(0, makeFilled("a.dat", 4096, 0xFF));
  // An empty map file gives entries of 0, so the cells show tile 0 of the bank drawn.
  openTilemap(makeFile("m.map", {}));
  const QImage before = mapView();
  app->tileFiles->swap();
  EXPECT_EQ(state().curBank, 1);
  EXPECT_EQ(app->tileViewer->windowTitle(), "Tile Viewer [File #1] - a.dat");
  EXPECT_EQ(mapView(), before);

  app->tileFiles->swap();
  EXPECT_EQ(state().curBank, 0);
  EXPECT_EQ(pixelAt(mapView(), 0, 0), defaultPalette[1]);
}

TEST_F(TileFileCommandsTest, SwapShowsTheOtherBankWithoutDecodingIt) {
  openTileFile(0, makeFilled("ones.dat", 4096, 0xFF));
  openTileFile(1, makeFilled("zeros.dat", 4096, 0x00));
  openTilemap(makeFile("m.map", {}));
  EXPECT_EQ(pixelAt(mapView(), 0, 0), defaultPalette[0]);

  app->tileFiles->swap();
  EXPECT_EQ(state().curBank, 0);
  EXPECT_EQ(pixelAt(mapView(), 0, 0), defaultPalette[1]);
  EXPECT_EQ(state().sheetBuffer[0], defaultPalette[1]);
  EXPECT_EQ(app->tileViewer->windowTitle(), "Tile Viewer [File #1] - ones.dat");
}

// Bytes another program wrote into the bank's file since it was opened, at the same length, are
// overwritten only after a question: whether the save names the file as it was opened, by
// another spelling or through a link. No leaves them; Yes writes the tiles.
TEST_F(TileFileCommandsTest, ASaveOverBytesAnotherProgramChangedAsksFirst) {
  enum class How { Save, SaveAsOtherSpelling, SaveAsLink };
  for (const How how : {How::Save, How::SaveAsOtherSpelling, How::SaveAsLink}) {
    const std::string name = "t" + std::to_string(static_cast<int>(how)) + ".dat";
    SCOPED_TRACE(name);
    const QString path = makeFile(name, countingBytes(64));
    // An edit left unsaved by a pass that failed would make the next open ask a question of its
    // own.
    state().banks[0].modified = 0;
    openTileFile(0, path);
    state().banks[0].tileData[0] = 0xEE;
    state().banks[0].modified = 1;
    // The length stays 64, so the size cannot give the change away.
    const std::vector<std::uint8_t> theirs = countingBytes(64, 100);
    writeFile(path.toStdString(), theirs);

    QString target = path;
    if (how == How::SaveAsOtherSpelling) target = QString::fromStdString(dir.path() + "/./" + name);
    if (how == How::SaveAsLink) {
      target = QString::fromStdString(dir.file("link to " + name));
      QFile::link(path, target);
    }
    // No has to come first: it leaves the other program's bytes and the edits in place for the
    // second try, while Yes would make the file the editor's own and end the question.
    for (const Answer overwrite : {Answer::No, Answer::Yes}) {
      script.questions.clear();
      script.notices.clear();
      if (how == How::Save) {
        script.answer(Answer::Yes);  // save the tiles?
        script.answer(overwrite);
        app->tileFiles->save();
      } else {
        script.chooseFile(target);
        script.answer(overwrite);
        app->tileFiles->saveAs();
      }
      ASSERT_FALSE(script.questions.empty());
      // save() asks twice, so the question about the change is the last one; saveAs() has the
      // dialog in place of the first. The text names the path as it was chosen, not the file
      // behind a link.
      EXPECT_EQ(script.questions.back().text,
                "TILE file '" + target +
                    "' changed on disk since it was opened: it was 64 bytes long and is 64 bytes "
                    "now.\nOverwrite it with the tile data of the editor?");
      std::vector<std::uint8_t> expected = countingBytes(64);
      expected[0] = 0xEE;
      // Read through the first path: a save that replaced the link with a new file would leave
      // theirs here and fail.
      EXPECT_EQ(readAll(path.toStdString()), overwrite == Answer::Yes ? expected : theirs);
      EXPECT_EQ(state().banks[0].modified, overwrite == Answer::Yes ? 0 : 1);
    }
    // Written by the editor itself, the file is no change of another program's.
    script.questions.clear();
    script.answer(Answer::Yes);
    app->tileFiles->save();
    EXPECT_EQ(script.questions.size(), 1u);
  }
}

// One failing allocation during an open: how many succeed before it, and the first notice that
// must appear.
struct AllocationCase {
  int successesBefore;
  const char* notice;
};

class TileAllocationFailureTest : public TileFileCommandsTest,
                                  public ::testing::WithParamInterface<AllocationCase> {};

TEST_P(TileAllocationFailureTest, NoticeAndTheMainWindowCloses) {
  const QString path = makeFile("t.dat", countingBytes(256));
  ASSERT_TRUE(mapWindow().isVisible());
  failAllocationAfter(GetParam().successesBefore);
  openTileFile(0, path);
  // Ends the failing before the checks, so that it does not reach later code or the next test.
  failAllocationAfter(-1);
  ASSERT_FALSE(script.notices.empty());
  EXPECT_EQ(script.notices.front(), GetParam().notice);
  EXPECT_FALSE(mapWindow().isVisible());
}

// gtest calls this for the name of each case. It goes by position, so kBuffers must keep the order
// and number of the cases below; a fifth case without a fifth name would read past the array.
std::string bufferName(const ::testing::TestParamInfo<AllocationCase>& info) {
  constexpr const char* kBuffers[] = {"TileData", "BankPixels", "BankIndices", "Entries"};
  return kBuffers[info.index];
}

// The number of successes picks the buffer that fails: 0 fails the first allocation, the tile
// data, and 3 lets three through and fails the fourth, named Entries.
INSTANTIATE_TEST_SUITE_P(
    EachBuffer, TileAllocationFailureTest,
    ::testing::Values(AllocationCase{0, "Error: Out of memory for Tiles."},
                      AllocationCase{1, "Fatal Error: Could not allocate needed memory!"},
                      AllocationCase{2, "Fatal Error: Could not allocate needed memory!"},
                      AllocationCase{3, "Error: Could not allocate needed memory."}),
    bufferName);

}  // namespace
}  // namespace quillet::test
