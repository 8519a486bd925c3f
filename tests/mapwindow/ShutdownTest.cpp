// Shutdown: the save questions for the tile banks and the map in their order, the writes and
// notices, Cancel or a failed save keeping the editor open, and the buffers freed at the end.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QTest>

#include "core/EditorState.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "support/EditorFixture.h"

namespace quillet::test {
namespace {

// Drives the closing of the main window through the fixture's scripted platform. A test flags work
// as modified, queues replies with script.answer, closes the window and then compares the recorded
// questions and notices, the files on disk and the editor state. Replies are used in the order
// they were queued, so they have to be queued before the close. Questions stay recorded across
// closes, so a test that closes twice counts both rounds together.
class Shutdown : public EditorFixture {
 protected:
  // The base SetUp builds the editor and has to run first. The two tile files differ in length and
  // fill, so a save that mixed up the banks would show in the file contents.
  void SetUp() override {
    EditorFixture::SetUp();
    tilePath[0] = makeFile("one.dat", std::vector<std::uint8_t>(64, 0x11));
    tilePath[1] = makeFile("two.dat", std::vector<std::uint8_t>(32, 0x22));
    openTileFile(0, tilePath[0]);
    openTileFile(1, tilePath[1]);
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can index into
    // both banks.
    ASSERT_TRUE(state().bankLoaded(0));
    ASSERT_TRUE(state().bankLoaded(1));
    mapPath = QString::fromStdString(dir.file("level.map"));
    // Sets the name without creating the file, so a file found at this path later was written by a
    // save.
    state().mapFileName = mapPath.toStdString();
    // Drops what opening the tile files may have reported, so tests can compare the whole notice
    // list.
    script.notices.clear();
  }

  // Raises the flags without touching the data. A test that wants to see a save in the file has to
  // change a byte itself.
  void modifyAll() {
    EditorState& s = state();
    s.banks[0].modified = 1;
    s.banks[1].modified = 1;
    s.mainMap.modified = 1;
  }

  // Needs both signs: the window is hidden and the map buffer has been freed.
  bool editorEnded() { return !app->mapWindow->isVisible() && state().mapBuffer.empty(); }

  // Reads tilePath when called, so a test that gives a bank another file name must change tilePath
  // too.
  QString tileQuestion(int b) {
    return "TILE file '" + tilePath[b] + "' not saved.\nSave this file?";
  }
  QString mapQuestion() { return "MAP file '" + mapPath + "' not saved.\nSave this file?"; }

  QString tilePath[2];
  QString mapPath;
};

TEST_F(Shutdown, NothingModifiedAsksNothingWritesNothingAndEnds) {
  // Goes through the menu action, while the other tests call close() on the window.
  app->mapWindow->exitAction->trigger();
  EXPECT_TRUE(script.questions.empty());
  EXPECT_TRUE(script.notices.empty());
  EXPECT_TRUE(editorEnded());
  EXPECT_FALSE(QFile::exists(mapPath));
  // Every buffer is freed.
  const EditorState& s = state();
  EXPECT_TRUE(s.sheetBuffer.empty());
  EXPECT_TRUE(s.tileBlock.empty());
  EXPECT_TRUE(s.mainMap.entries.empty());
  for (int b = 0; b < 2; ++b) {
    EXPECT_TRUE(s.banks[b].pixels.empty());
    EXPECT_TRUE(s.banks[b].entries.empty());
    EXPECT_TRUE(s.banks[b].tileData.empty());
  }
}

TEST_F(Shutdown, AsksAboutBothBanksThenTheMapAndSavesEachYes) {
  modifyAll();
  EditorState& s = state();
  // Replaces the 0x11 that was loaded, so the saved file can be told from the opened one.
  s.banks[0].tileData[0] = 0xAB;
  s.mainMap.cols = 32;
  s.mainMap.entries[0] = 0x1234;
  for (int i = 0; i < 3; ++i) script.answer(Answer::Yes);

  EXPECT_TRUE(app->mapWindow->close());

  // Fatal, because the lines below index the list.
  ASSERT_EQ(script.questions.size(), 3u);
  EXPECT_EQ(script.questions[0].text, tileQuestion(0));
  EXPECT_EQ(script.questions[0].caption, "Save TILE File...");
  EXPECT_EQ(script.questions[1].text, tileQuestion(1));
  EXPECT_EQ(script.questions[1].caption, "Save TILE File...");
  EXPECT_EQ(script.questions[2].text, mapQuestion());
  EXPECT_EQ(script.questions[2].caption, "Save MAP File...");
  EXPECT_EQ(script.notices,
            (std::vector<QString>{"Success: TILE data successfully saved to '" + tilePath[0] + "'.",
                                  "Success: TILE data successfully saved to '" + tilePath[1] + "'.",
                                  "Success: MAP data successfully saved to '" + mapPath + "'."}));

  const auto bank0 = readAll(tilePath[0].toStdString());
  ASSERT_EQ(bank0.size(), 64u);
  EXPECT_EQ(bank0[0], 0xAB);
  EXPECT_EQ(readAll(tilePath[1].toStdString()).size(), 32u);
  const auto map = readAll(mapPath.toStdString());
  ASSERT_EQ(map.size(), 1920u);  // 32 x 30 entries
  // Entries are written low byte first: 0x1234 gives 0x34, then 0x12.
  EXPECT_EQ(map[0], 0x34);
  EXPECT_EQ(map[1], 0x12);
  EXPECT_TRUE(editorEnded());
}

TEST_F(Shutdown, NoSavesNothingAndTheEditorEnds) {
  modifyAll();
  for (int i = 0; i < 3; ++i) script.answer(Answer::No);
  // No lets the close go ahead, so close() returns true with three files still unsaved.
  EXPECT_TRUE(app->mapWindow->close());
  EXPECT_EQ(script.questions.size(), 3u);
  EXPECT_TRUE(script.notices.empty());
  EXPECT_FALSE(QFile::exists(mapPath));
  EXPECT_EQ(readAll(tilePath[0].toStdString()), std::vector<std::uint8_t>(64, 0x11));
  EXPECT_TRUE(editorEnded());
}

TEST_F(Shutdown, OnlyModifiedFilesAreAskedAbout) {
  state().banks[1].modified = 1;
  script.answer(Answer::No);
  EXPECT_TRUE(app->mapWindow->close());
  ASSERT_EQ(script.questions.size(), 1u);
  EXPECT_EQ(script.questions[0].text, tileQuestion(1));
}

TEST_F(Shutdown, CancelKeepsTheEditorOpenWithItsWorkAndAsksNoFurther) {
  modifyAll();
  // One reply for three modified files: the shutdown has to stop at the first question.
  script.answer(Answer::Cancel);
  EXPECT_FALSE(app->mapWindow->close());

  EXPECT_EQ(script.questions.size(), 1u);
  EXPECT_TRUE(script.notices.empty());
  EXPECT_TRUE(app->mapWindow->isVisible());
  const EditorState& s = state();
  EXPECT_EQ(s.banks[0].modified, 1);
  EXPECT_EQ(s.banks[1].modified, 1);
  EXPECT_EQ(s.mainMap.modified, 1);
  // 320 x 240, the pixel size of the map view.
  EXPECT_EQ(s.mapBuffer.size(), 76800u);
  EXPECT_FALSE(s.banks[0].tileData.empty());

  // The editor is still usable: an edit lands in the map, and the next close asks again.
  state().curTile = 5;
  // Cells are 8 pixels wide and high. The click at (25, 17) falls in column 25 / 8 = 3, row 17 / 8
  // = 2, and the right button places the current tile there.
  QTest::mouseClick(app->mapWindow->mapView, Qt::RightButton, {}, QPoint(3 * 8 + 1, 2 * 8 + 1));
  EXPECT_EQ(state().mainMap.cell(3, 2), 5);
  for (int i = 0; i < 3; ++i) script.answer(Answer::No);
  EXPECT_TRUE(app->mapWindow->close());
  // One question from the cancelled close and three from this one.
  EXPECT_EQ(script.questions.size(), 4u);
  EXPECT_TRUE(editorEnded());
}

TEST_F(Shutdown, CancelAfterAYesKeepsThatFileSavedAndTheOthersModified) {
  modifyAll();
  state().banks[0].tileData[5] = 0x5A;
  script.answer(Answer::Yes);
  script.answer(Answer::Cancel);
  EXPECT_FALSE(app->mapWindow->close());

  EXPECT_EQ(readAll(tilePath[0].toStdString())[5], 0x5A);
  const EditorState& s = state();
  // The flag is cleared by the save itself, not at the end of the shutdown, so a later Cancel
  // leaves it at 0.
  EXPECT_EQ(s.banks[0].modified, 0);
  EXPECT_EQ(s.banks[1].modified, 1);
  EXPECT_EQ(s.mainMap.modified, 1);
  EXPECT_TRUE(app->mapWindow->isVisible());

  // Closing again asks only about what is still unsaved.
  script.answer(Answer::No);
  script.answer(Answer::No);
  EXPECT_TRUE(app->mapWindow->close());
  // Two questions from the first close, two from this one; the new ones start at index 2.
  ASSERT_EQ(script.questions.size(), 4u);
  EXPECT_EQ(script.questions[2].text, tileQuestion(1));
  EXPECT_EQ(script.questions[3].text, mapQuestion());
}

TEST_F(Shutdown, CancelAfterANoKeepsThatFileModified) {
  modifyAll();
  script.answer(Answer::No);
  script.answer(Answer::No);
  script.answer(Answer::Cancel);
  EXPECT_FALSE(app->mapWindow->close());
  const EditorState& s = state();
  // No skips the save but leaves the flag up, so the work still counts as unsaved when the
  // shutdown is cancelled.
  EXPECT_EQ(s.banks[0].modified, 1);
  EXPECT_EQ(s.banks[1].modified, 1);
  EXPECT_EQ(s.mainMap.modified, 1);
}

// All three modified and answered Yes; the save of one of them (0, 1: a bank, 2: the map)
// cannot be written. Its error is shown and the shutdown stops there.
class ShutdownSaveFailure : public Shutdown, public ::testing::WithParamInterface<int> {};

TEST_P(ShutdownSaveFailure, ShowsTheErrorAndKeepsTheEditorOpenWithTheWork) {
  const int failing = GetParam();
  modifyAll();
  EditorState& s = state();
  // Nothing here creates the directory "gone", so a file in it cannot be opened for writing.
  const std::string missing = dir.file("gone/file.dat");
  // Same order as the questions, so an index here can be compared with the parameter.
  std::uint8_t* flags[3] = {&s.banks[0].modified, &s.banks[1].modified, &s.mainMap.modified};
  if (failing < 2) {
    s.banks[failing].fileName = missing;
    tilePath[failing] = QString::fromStdString(missing);
  } else {
    s.mapFileName = missing;
    mapPath = QString::fromStdString(missing);
  }
  for (int i = 0; i < 3; ++i) script.answer(Answer::Yes);

  EXPECT_FALSE(app->mapWindow->close());

  const QString shown = QString::fromStdString(missing);
  std::vector<QString> expected;
  // The files before the failing one are saved first. For parameter 2 that gives two TILE
  // successes and then the MAP error.
  for (int b = 0; b < failing; ++b) {
    expected.push_back("Success: TILE data successfully saved to '" + tilePath[b] + "'.");
  }
  expected.push_back(failing < 2 ? "Error: Could not save TILE data to '" + shown + "'."
                                 : "Error: Could not save MAP data to '" + shown + "'.");
  EXPECT_EQ(script.notices, expected);
  EXPECT_EQ(script.questions.size(), static_cast<std::size_t>(failing + 1)) << "nothing more";
  EXPECT_TRUE(app->mapWindow->isVisible());
  EXPECT_EQ(s.mapBuffer.size(), 76800u);
  // Files before the failing one are saved and clean; the failing one and those after it keep
  // their flag.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(*flags[i], i < failing ? 0 : 1) << "file " << i;

  // The next close asks again about the file that failed, and the ones after it.
  script.answers.clear();
  // The unused Yes replies were dropped above; left in the queue, they would be taken before
  // these.
  for (int i = failing; i < 3; ++i) script.answer(Answer::No);
  EXPECT_TRUE(app->mapWindow->close());
  // The first close asked failing + 1 questions and the second 3 - failing, which makes 4 for each
  // parameter.
  ASSERT_EQ(script.questions.size(), static_cast<std::size_t>(failing + 1 + 3 - failing));
  EXPECT_EQ(script.questions[failing + 1].text,
            failing < 2 ? tileQuestion(failing) : mapQuestion());
  EXPECT_TRUE(editorEnded());
}

// Turns the parameter into the test name suffix. googletest wants such names unique and without
// spaces or punctuation.
std::string failingFile(const ::testing::TestParamInfo<int>& info) {
  constexpr const char* kFiles[] = {"TileFile1", "TileFile2", "Map"};
  return kFiles[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachFile, ShutdownSaveFailure, ::testing::Values(0, 1, 2), failingFile);

}  // namespace
}  // namespace quillet::test
