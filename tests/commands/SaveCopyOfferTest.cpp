// Opening a file that a save written in place did not finish: the copy of its old bytes it left
// is offered for a restore first.
#include <QFile>

#include "commands/CommandTest.h"
#include "formats/FileKind.h"
#include "storage/SaveCopy.h"

namespace quillet::test {
namespace {

// Opens files beside which a copy from an unfinished save lies, and checks what each answer to the
// restore question does to the file, the copy and the editor. The tests place the copy themselves,
// at the path saveCopyPlaces gives, instead of breaking off a real save. The copy goes when it is
// restored or when a later save finishes; No and Cancel leave it.
class SaveCopyOfferTest : public CommandTest {};

TEST_F(SaveCopyOfferTest, OpenOffersToRestoreTheFileFromTheCopy) {
  struct Case {
    bool tilemap;
    Answer answer;
  };
  // Both ways to open, as tiles and as a map, with each of the three answers.
  const Case cases[] = {{false, Answer::Yes}, {false, Answer::No}, {false, Answer::Cancel},
                        {true, Answer::Yes},  {true, Answer::No},  {true, Answer::Cancel}};
  int n = 0;
  for (const Case& c : cases) {
    // A new name for each round, so that after Cancel the name in the state can be told from this
    // round's path.
    const std::string name = "f" + std::to_string(n++) + (c.tilemap ? ".map" : ".dat");
    SCOPED_TRACE(name + " answered " + std::to_string(static_cast<int>(c.answer)));
    const std::vector<std::uint8_t> old = countingBytes(64);
    // Counts from another start than the old bytes, so the first byte already tells which of the
    // two was loaded.
    const std::vector<std::uint8_t> torn = countingBytes(64, 200);
    const QString path = makeFile(name, torn);
    const std::optional<SaveCopyPlaces> places = saveCopyPlaces(path.toStdString());
    ASSERT_TRUE(places.has_value());
    // Has to be in place before the file is opened, as the question depends on finding it.
    writeFile(places->beside, old);
    script.questions.clear();
    script.notices.clear();

    script.answer(c.answer);
    if (c.tilemap) {
      openTilemap(path);
    } else {
      openTileFile(0, path);
    }
    ASSERT_EQ(script.questions.size(), 1u);
    EXPECT_EQ(script.questions[0].text,
              "A save into '" + path +
                  "' did not finish, so the file may be damaged. A copy of its bytes from before "
                  "that save is kept in '" +
                  QString::fromStdString(places->beside) +
                  "'.\nRestore the file from that copy? (No opens the file as it is and keeps "
                  "the copy until the file is saved.)");
    EXPECT_EQ(script.questions[0].caption, "Restore File...");
    EXPECT_TRUE(script.notices.empty());
    // Only Yes writes to the file; with No and Cancel the damaged bytes stay.
    EXPECT_EQ(readAll(path.toStdString()), c.answer == Answer::Yes ? old : torn);
    // Once restored the copy has done its work and goes. After the other answers it must remain
    // for a later restore.
    EXPECT_EQ(QFile::exists(QString::fromStdString(places->beside)), c.answer != Answer::Yes);
    const bool opened = c.answer != Answer::Cancel;
    const std::string& shown = c.tilemap ? state().mapFileName : state().banks[0].fileName;
    EXPECT_EQ(shown == path.toStdString(), opened);
    if (opened) {
      const std::uint8_t first = c.answer == Answer::Yes ? old[0] : torn[0];
      if (c.tilemap) {
        // Map cells are stored low byte first, so the low half of entry 0 is the file's first
        // byte.
        EXPECT_EQ(state().mainMap.entries[0] & 0xFF, first);
      } else {
        EXPECT_EQ(state().banks[0].tileData[0], first);
      }
    }
  }
}

// Files named on the command line or dropped open by their kind through the same commands, and
// are offered the copy as well; a *.pal is told apart by the first line of the bytes restored.
TEST_F(SaveCopyOfferTest, FilesOpenedByTheirNameAreOfferedTheCopyBeforeTheyAreRead) {
  const std::string jasc = "JASC-PAL\r\n0100\r\n1\r\n248 0 0\r\n";
  const std::string gimp = "GIMP Palette\n0 248 0\n";
  const struct {
    const char* name;
    std::vector<std::uint8_t> old;
  } cases[] = {
      {"a.map", countingBytes(64)},
      {"a.chr", countingBytes(64)},
      {"a.cgr", {0x1F, 0x00}},
      {"a.gpl", {gimp.begin(), gimp.end()}},
      {"a.pal", {jasc.begin(), jasc.end()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = makeFile(c.name, std::vector<std::uint8_t>(300, 0xEE));
    writeFile(saveCopyPlaces(path.toStdString())->beside, c.old);
    script.questions.clear();
    script.notices.clear();
    state().loadedPalette.fill(0);
    script.answer(Answer::Yes);
    app->openFiles(planOpening({path.toStdString()}), std::nullopt);
    ASSERT_EQ(script.questions.size(), 1u);
    EXPECT_EQ(script.questions[0].caption, "Restore File...");
    EXPECT_TRUE(script.notices.empty()) << script.notices.front().toStdString();
    EXPECT_EQ(readAll(path.toStdString()), c.old);
  }
  // The *.pal came last: read as the JASC-PAL file restored, not as the bytes it had replaced.
  EXPECT_EQ(state().loadedPalette[0], 0xF800);
}

// A save that finishes takes the place of what the copy kept: the copy goes.
TEST_F(SaveCopyOfferTest, AFinishedSaveRemovesTheCopy) {
  const QString path = makeFile("kept.map", countingBytes(64, 200));
  const std::optional<SaveCopyPlaces> places = saveCopyPlaces(path.toStdString());
  ASSERT_TRUE(places.has_value());
  writeFile(places->beside, countingBytes(64));
  script.answer(Answer::No);
  // The No opens the damaged file and keeps the copy, so the save below is what removes it.
  openTilemap(path);
  app->tilemaps->save();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(places->beside)));
  script.questions.clear();
  // With the copy gone, opening the file again has nothing to offer.
  openTilemap(path);
  EXPECT_TRUE(script.questions.empty());
}

}  // namespace
}  // namespace quillet::test
