// File > "Save tile data as...": the bank's tiles written to a new file, which the bank then
// belongs to.
#include "commands/CommandTest.h"
#include "platform/Settings.h"
#include "support/TestBytes.h"

namespace quillet::test {
namespace {

// Runs the menu action with a scripted save dialog and checks that the bank moves to the chosen
// file, with its name, caption and recent-files entry, once the write has succeeded. After a
// cancel or a failed write the bank keeps its old file; the two differ in that a failure is
// reported and a cancel is silent.
class SaveTileDataAsTest : public CommandTest {
 protected:
  std::vector<std::uint8_t> fileBytes(const QString& path) { return readAll(path.toStdString()); }
};

TEST_F(SaveTileDataAsTest, WritesTheBankToTheChosenFileWhichTheBankThenBelongsTo) {
  const std::vector<std::uint8_t> bytes = countingBytes(4096, 3);
  openTileFile(0, makeFile("old.dat", bytes));
  // The flag is set without an edit, so its return to 0 below can come from the save alone.
  state().banks[0].modified = 1;
  const QString target = QString::fromStdString(dir.path() + "/new.16b");
  script.chooseFile(target);
  mapWindow().saveTileDataAsAction->trigger();

  const FileDialogSettings& d = lastDialog();
  EXPECT_EQ(d.kind, DialogKind::Save);
  EXPECT_EQ(d.title, "Save a TILE file...");
  EXPECT_EQ(d.filter, "Tile files ( *.16b ) | *.16b");
  EXPECT_TRUE(script.questions.empty());
  EXPECT_EQ(fileBytes(target), bytes);
  EXPECT_EQ(state().banks[0].fileName, target.toStdString());
  EXPECT_EQ(state().banks[0].modified, 0);
  EXPECT_EQ(app->tileViewer->windowTitle(), "Tile Viewer [File #1] - new.16b");
  EXPECT_EQ(app->settings->recentFiles().paths().front(), target.toStdString());
  EXPECT_EQ(lastNotice(), "Success: Tile File Saved");
}

TEST_F(SaveTileDataAsTest, AFailedOrCancelledSaveAsKeepsTheBanksFile) {
  const QString old = makeFile("old.dat", countingBytes(256));
  openTileFile(0, old);
  script.cancelDialog();
  mapWindow().saveTileDataAsAction->trigger();
  EXPECT_TRUE(script.notices.empty());

  script.chooseFile(QString::fromStdString(dir.path()));  // a folder cannot be written
  mapWindow().saveTileDataAsAction->trigger();
  EXPECT_EQ(lastNotice(), "Could not Save Tile File.");
  // Checked after both attempts, so neither the cancel nor the failure may have changed the name.
  EXPECT_EQ(state().banks[0].fileName, old.toStdString());
  EXPECT_EQ(app->tileViewer->windowTitle(), "Tile Viewer [File #1] - old.dat");
}

}  // namespace
}  // namespace quillet::test
