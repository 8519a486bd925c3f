// File > "Save tile data as...", and tiles that have no file yet: the name is asked for at
// "Save tile data" and at shutdown.
#include "files/TileFile.h"
#include "files/commands/CommandTest.h"
#include "platform/Settings.h"
#include "support/TestBytes.h"

namespace quillet::test {
namespace {

// Drives the save commands through the form's actions with scripted replies: each test queues its
// dialog choices and answers first, triggers the action, then checks the recorded dialogs,
// questions and notices against the bank state and the bytes on disk. The records add up within a
// test, so a later count includes what earlier steps produced.
class SaveTileDataAsTest : public CommandTest {
 protected:
  // Tiles in bank 0 that came without a file, as an import gives them, and edited.
  void giveUnnamedTiles(const std::vector<std::uint8_t>& bytes) {
    // The empty path is what makes the bank unnamed: it then has tiles but does not count as
    // loaded, as the last two checks confirm. A failed ASSERT here leaves only this helper, and
    // the calling test carries on.
    ASSERT_EQ(app->document->loadBank(0, bytes, std::string()), BankLoadResult::Ok);
    app->document->setBankModified(0, true);
    ASSERT_FALSE(state().bankLoaded(0));
    ASSERT_TRUE(state().bankHasTiles(0));
  }
  std::vector<std::uint8_t> fileBytes(const QString& path) { return readAll(path.toStdString()); }
};

TEST_F(SaveTileDataAsTest, WritesTheBankToTheChosenFileWhichTheBankThenBelongsTo) {
  const std::vector<std::uint8_t> bytes = countingBytes(4096, 3);
  openTileFile(0, makeFile("old.dat", bytes));
  // Set by hand so that the check for 0 after the save shows that saving cleared it.
  state().tileBanks[0].modified = 1;
  const QString target = QString::fromStdString(dir.path() + "/new.16b");
  script.chooseFile(target);
  form().saveTileDataAsAction->trigger();

  const FileDialogSettings& d = lastDialog();
  EXPECT_EQ(d.kind, DialogKind::Save);
  EXPECT_EQ(d.title, "Save a TILE file...");
  EXPECT_EQ(d.filter, "Tile files ( *.16b ) | *.16b");
  EXPECT_TRUE(script.questions.empty());
  EXPECT_EQ(fileBytes(target), bytes);
  EXPECT_EQ(state().tileFileNames[0], target.toStdString());
  EXPECT_EQ(state().tileBanks[0].modified, 0);
  EXPECT_EQ(app->tileViewer->windowTitle(), "Tile Viewer [File #1] - new.16b");
  EXPECT_EQ(app->settings->recentFiles().paths().front(), target.toStdString());
  EXPECT_EQ(lastNotice(), "Success: Tile File Saved to '" + target + "'");
}

TEST_F(SaveTileDataAsTest, AFailedOrCancelledSaveAsKeepsTheBanksFile) {
  const QString old = makeFile("old.dat", countingBytes(256));
  openTileFile(0, old);
  script.cancelDialog();
  form().saveTileDataAsAction->trigger();
  EXPECT_TRUE(script.notices.empty());

  script.chooseFile(QString::fromStdString(dir.path()));  // a folder cannot be written
  form().saveTileDataAsAction->trigger();
  EXPECT_EQ(lastNotice(), "Could not Save Tile File.");
  // The bank takes a new name only once the write has succeeded, so the folder's path must not
  // show up here or in the title.
  EXPECT_EQ(state().tileFileNames[0], old.toStdString());
  EXPECT_EQ(app->tileViewer->windowTitle(), "Tile Viewer [File #1] - old.dat");
}

TEST_F(SaveTileDataAsTest, TilesWithoutAFileAskForANameBeforeTheQuestion) {
  const std::vector<std::uint8_t> bytes = countingBytes(512, 9);
  giveUnnamedTiles(bytes);
  const QString target = QString::fromStdString(dir.path() + "/named.16b");
  script.chooseFile(target);
  script.answer(Answer::Yes);
  form().saveTileDataAction->trigger();

  ASSERT_EQ(script.dialogs.size(), 1u);
  EXPECT_EQ(script.dialogs[0].title, "Save a TILE file...");
  ASSERT_EQ(script.questions.size(), 1u);
  // The question already quotes the chosen path, so the dialog has to come before it.
  EXPECT_EQ(script.questions[0].text, "Save the tiles to '" + target + "'?");
  EXPECT_EQ(fileBytes(target), bytes);
  EXPECT_EQ(state().tileFileNames[0], target.toStdString());

  // Without a name chosen nothing is asked or written.
  giveUnnamedTiles(bytes);
  script.cancelDialog();
  form().saveTileDataAction->trigger();
  // Still the one question from the first save; cancelling the dialog added none.
  EXPECT_EQ(script.questions.size(), 1u);
  EXPECT_TRUE(state().tileFileNames[0].empty());
}

TEST_F(SaveTileDataAsTest, ShutdownAsksForAFileForTilesWithoutOne) {
  const std::vector<std::uint8_t> bytes = countingBytes(256, 1);
  giveUnnamedTiles(bytes);

  // Yes, then a cancelled dialog: the editor stays open with its tiles.
  script.answer(Answer::Yes);
  // At shutdown the order is reversed: the question comes first, naming the bank by its number,
  // and the dialog opens only after Yes.
  script.cancelDialog();
  EXPECT_FALSE(form().closeDown());
  ASSERT_EQ(script.questions.size(), 1u);
  EXPECT_EQ(script.questions[0].text, "TILE file 'Tile File #1' not saved.\nSave this file?");
  EXPECT_EQ(script.questions[0].caption, "Save TILE File...");
  // The flag has to survive the cancelled save, because the second closeDown below relies on it to
  // ask again.
  EXPECT_EQ(state().tileBanks[0].modified, 1);

  const QString target = QString::fromStdString(dir.path() + "/kept.16b");
  script.answer(Answer::Yes);
  script.chooseFile(target);
  EXPECT_TRUE(form().closeDown());
  EXPECT_EQ(fileBytes(target), bytes);
  EXPECT_EQ(script.notices.back(), "Success: TILE data successfully saved to '" + target + "'.");
}

}  // namespace
}  // namespace quillet::test
