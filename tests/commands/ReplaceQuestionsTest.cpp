// Opening a file over unsaved work asks first, as the shutdown does.
#include <QDir>

#include "commands/CommandTest.h"

namespace quillet::test {
namespace {

// Checks what happens to unsaved edits when another file is opened over them: Yes saves the old
// file and then opens, No opens and drops them, Cancel leaves everything alone. A test calls
// editedBank or editedMap to get a modified bank or map, scripts the answer, and then opens, in
// that order, because the question comes up inside the open. The result is read from three places:
// the questions and notices in script, the old file on disk, and state().
class ReplaceQuestionsTest : public CommandTest {
 protected:
  // Bank 0 loaded from old.dat, then edited in memory.
  void editedBank() {
    oldTiles = makeFile("old.dat", countingBytes(64));
    openTileFile(0, oldTiles);
    state().banks[0].tileData[0] = 0xEE;
    // Writing into tileData by hand does not mark the bank, and an unmarked bank is replaced
    // without a question.
    state().banks[0].modified = 1;
    // Byte 0 tells the three contents apart: 0x00 in old.dat, 0xEE after the edit, 0x55 in
    // new.dat. The lengths differ too, 64 against 128 bytes.
    newTiles = makeFilled("new.dat", 128, 0x55);
  }
  // The map opened from old.map, then edited in memory.
  void editedMap() {
    // 1920 bytes are 32 x 30 entries of 2 bytes, the size a map opens with, so a save writes back
    // exactly this length.
    oldMap = makeFile("old.map", countingBytes(1920));
    openTilemap(oldMap);
    state().mainMap.entries[0] = 0xABCD;
    state().mainMap.modified = 1;
    newMap = makeFilled("new.map", 1920, 0x11);
  }
  // The file a saved edit must leave: the opened bytes with byte 0 replaced. It is built apart
  // from the bank, so a wrong bank cannot make a wrong file look right.
  std::vector<std::uint8_t> editedOldTiles() {
    std::vector<std::uint8_t> v = countingBytes(64);
    v[0] = 0xEE;
    return v;
  }

  QString oldTiles, newTiles, oldMap, newMap;
};

TEST_F(ReplaceQuestionsTest, ModifiedBankYesSavesThenOpens) {
  editedBank();
  script.answer(Answer::Yes);
  openTileFile(0, newTiles);
  ASSERT_EQ(script.questions.size(), 1u);
  EXPECT_EQ(script.questions[0].text, "TILE file '" + oldTiles + "' not saved.\nSave this file?");
  EXPECT_EQ(script.questions[0].caption, "Save TILE File...");
  // Comparing the whole list also shows that the open after the save adds no notice of its own.
  EXPECT_EQ(script.notices,
            std::vector<QString>{"Success: TILE data successfully saved to '" + oldTiles + "'."});
  EXPECT_EQ(readAll(oldTiles.toStdString()), editedOldTiles());
  EXPECT_EQ(state().banks[0].fileName, newTiles.toStdString());
  EXPECT_EQ(state().banks[0].tileData[0], 0x55);
  EXPECT_EQ(state().banks[0].modified, 0) << "the new bank is unmodified";
}

TEST_F(ReplaceQuestionsTest, ModifiedBankNoOpensWithoutSaving) {
  editedBank();
  script.answer(Answer::No);
  openTileFile(0, newTiles);
  EXPECT_EQ(script.questions.size(), 1u);
  EXPECT_TRUE(script.notices.empty());
  EXPECT_EQ(readAll(oldTiles.toStdString()), countingBytes(64));
  EXPECT_EQ(state().banks[0].fileName, newTiles.toStdString());
  EXPECT_EQ(state().banks[0].modified, 0);
}

TEST_F(ReplaceQuestionsTest, ModifiedBankCancelChangesNothing) {
  editedBank();
  // With bank 1 in use, an open that switched to bank 0 before asking would show in curBank and in
  // the caption.
  openTileFile(1, makeFile("other.dat", countingBytes(64)));  // bank 1 in use now
  const QString caption = app->tileViewer->windowTitle();
  script.answer(Answer::Cancel);
  openTileFile(0, newTiles);
  EXPECT_EQ(script.questions.size(), 1u);
  EXPECT_TRUE(script.notices.empty());
  EXPECT_EQ(state().curBank, 1);
  EXPECT_EQ(state().banks[0].fileName, oldTiles.toStdString());
  EXPECT_EQ(state().banks[0].tileData[0], 0xEE);
  EXPECT_EQ(state().banks[0].bytes, 64);
  EXPECT_EQ(state().banks[0].modified, 1);
  EXPECT_EQ(app->tileViewer->windowTitle(), caption);
  EXPECT_EQ(readAll(oldTiles.toStdString()), countingBytes(64));
}

TEST_F(ReplaceQuestionsTest, NoQuestionForAnUnmodifiedBankOrAnotherBankOrAnUnreadableFile) {
  editedBank();
  openTileFile(1, newTiles);  // another bank: its own edits are not at stake
  // A folder fails to open as a file even for root, which permission bits would not ensure.
  QDir().mkpath(QString::fromStdString(dir.file("dir.dat")));
  openTileFile(0, QString::fromStdString(dir.file("dir.dat")));  // cannot be read: no question
  // Looked at after both opens, so neither may have asked; the single notice below belongs to the
  // folder.
  EXPECT_TRUE(script.questions.empty());
  EXPECT_EQ(script.notices, std::vector<QString>{"Could not Open Tile File."});
  EXPECT_EQ(state().banks[0].modified, 1);
}

// Re-opening the bank's own file: the edits the Yes saved are what the bank loads.
TEST_F(ReplaceQuestionsTest, ReopeningTheBanksOwnFileYesKeepsTheEditsInBankAndFile) {
  editedBank();
  script.answer(Answer::Yes);
  openTileFile(0, oldTiles);
  ASSERT_EQ(script.questions.size(), 1u);
  EXPECT_EQ(readAll(oldTiles.toStdString()), editedOldTiles());
  // 0xEE shows that the file was read after the save; bytes read before it would give 0x00.
  EXPECT_EQ(state().banks[0].tileData[0], 0xEE);
  EXPECT_EQ(state().banks[0].modified, 0);

  // The next save writes the same edits back, not the bytes from before.
  script.answer(Answer::Yes);
  // save() asks a question of its own, hence the second scripted Yes.
  app->tileFiles->save();
  EXPECT_EQ(readAll(oldTiles.toStdString()), editedOldTiles());
}

// A Yes whose save failed stops the open: the error, then nothing more; the edits stay.
TEST_F(ReplaceQuestionsTest, ModifiedBankYesWithAFailedSaveShowsTheErrorAndDoesNotOpen) {
  editedBank();
  openTileFile(1, makeFile("other.dat", countingBytes(64)));  // bank 1 in use now
  const QString caption = app->tileViewer->windowTitle();
  // The file has to go first: mkpath cannot make a folder where a file has the name.
  QFile::remove(oldTiles);
  QDir().mkpath(oldTiles);  // the old file is now a folder
  script.answer(Answer::Yes);
  openTileFile(0, newTiles);
  EXPECT_EQ(script.questions.size(), 1u);
  EXPECT_EQ(script.notices,
            std::vector<QString>{"Error: Could not save TILE data to '" + oldTiles + "'."});
  EXPECT_EQ(state().curBank, 1);
  EXPECT_EQ(state().banks[0].fileName, oldTiles.toStdString());
  EXPECT_EQ(state().banks[0].tileData[0], 0xEE);
  EXPECT_EQ(state().banks[0].modified, 1);
  EXPECT_EQ(app->tileViewer->windowTitle(), caption);
}

TEST_F(ReplaceQuestionsTest, ModifiedMapYesWithAFailedSaveShowsTheErrorAndDoesNotOpen) {
  editedMap();
  QFile::remove(oldMap);
  QDir().mkpath(oldMap);
  script.answer(Answer::Yes);
  openTilemap(newMap);
  EXPECT_EQ(script.questions.size(), 1u);
  EXPECT_EQ(script.notices,
            std::vector<QString>{"Error: Could not save MAP data to '" + oldMap + "'."});
  // Path, entries and flag stay together: with the new path kept, a later save would write the old
  // map over new.map.
  EXPECT_EQ(state().mapFileName, oldMap.toStdString());
  EXPECT_EQ(state().mainMap.entries[0], 0xABCD);
  EXPECT_EQ(state().mainMap.modified, 1);
  EXPECT_EQ(mapWindow().windowTitle(), "Quillet - old.map");
}

TEST_F(ReplaceQuestionsTest, ModifiedMapYesSavesThenOpens) {
  editedMap();
  script.answer(Answer::Yes);
  openTilemap(newMap);
  ASSERT_EQ(script.questions.size(), 1u);
  EXPECT_EQ(script.questions[0].text, "MAP file '" + oldMap + "' not saved.\nSave this file?");
  EXPECT_EQ(script.questions[0].caption, "Save MAP File...");
  EXPECT_EQ(script.notices,
            std::vector<QString>{"Success: MAP data successfully saved to '" + oldMap + "'."});
  std::vector<std::uint8_t> expected = countingBytes(1920);
  // Entries are stored low byte first, so 0xABCD becomes CD AB.
  expected[0] = 0xCD;
  expected[1] = 0xAB;
  EXPECT_EQ(readAll(oldMap.toStdString()), expected);
  EXPECT_EQ(state().mapFileName, newMap.toStdString());
  EXPECT_EQ(state().mainMap.entries[0], 0x1111);
  EXPECT_EQ(state().mainMap.modified, 0);
}

TEST_F(ReplaceQuestionsTest, ModifiedMapNoOpensWithoutSaving) {
  editedMap();
  script.answer(Answer::No);
  openTilemap(newMap);
  EXPECT_TRUE(script.notices.empty());
  EXPECT_EQ(readAll(oldMap.toStdString()), countingBytes(1920));
  EXPECT_EQ(state().mainMap.entries[0], 0x1111);
  EXPECT_EQ(mapWindow().windowTitle(), "Quillet - new.map");
}

TEST_F(ReplaceQuestionsTest, ModifiedMapCancelKeepsEverythingIncludingThePath) {
  editedMap();
  // Opening a map sets 32 columns, so 40 makes a layout reset before the Cancel visible.
  state().mainMap.cols = 40;
  script.answer(Answer::Cancel);
  openTilemap(newMap);
  EXPECT_EQ(script.questions.size(), 1u);
  EXPECT_TRUE(script.notices.empty());
  EXPECT_EQ(state().mapFileName, oldMap.toStdString());
  EXPECT_EQ(state().mainMap.entries[0], 0xABCD);
  EXPECT_EQ(state().mainMap.cols, 40);
  EXPECT_EQ(state().mainMap.modified, 1);
  EXPECT_EQ(mapWindow().windowTitle(), "Quillet - old.map");
}

TEST_F(ReplaceQuestionsTest, ModifiedMapStaysModifiedWhenTheNewFileCannotBeRead) {
  editedMap();
  // Even with leave to drop the edits, the open may do so only once the new file has been read.
  script.answer(Answer::No);
  openTilemap(QString::fromStdString(dir.file("missing.map")));
  EXPECT_EQ(script.notices, std::vector<QString>{"Could not Open Tilemap File."});
  EXPECT_EQ(state().mainMap.entries[0], 0xABCD);
  EXPECT_EQ(state().mainMap.modified, 1) << "the edits are still only in memory";
}

}  // namespace
}  // namespace quillet::test
