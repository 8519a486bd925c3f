// The remembered settings over a real INI file in a temporary folder: what is kept, what is
// refused when read, and files that cannot be read or written.
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <filesystem>
#include <functional>

#include "platform/FileNames.h"
#include "platform/QtOwnSettings.h"
#include "support/NamedPipe.h"
#include "support/TempDir.h"
#include "support/TestBytes.h"

namespace quillet::test {
namespace {

namespace fs = std::filesystem;

// Takes the string as UTF-8. Bytes that are not valid UTF-8 would be replaced on the way, so a
// test with such names has to go through toDialogPath instead.
QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// Keeps the bytes one for one, so the result can be written as a file and later compared with what
// readAll gives back. A char such as '\xff' becomes 255.
std::vector<std::uint8_t> textBytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// Each value here is one the settings accept, so the whole set must come back equal.
// ValuesOutOfRangeAreIgnoredAndTheRestIsRead covers a set that is refused.
constexpr PictureImportChoices kImportOptions{12, 3, 5, false, true, true};

// GoogleTest builds a new fixture object for each test, so each one starts with its own temporary
// folder and no INI file from another test.
class SettingsTest : public ::testing::Test {
 protected:
  // Only names the file and creates nothing. A test that needs contents at this path writes them
  // before it makes a Settings.
  QString iniPath() const { return q(dir.file("quillet.ini")); }
  // Every kind of value set once, as a session with the option on would.
  void setEverything(Settings& s) {
    // This has to come first: while the option is off, the values set below are dropped and only
    // the recent file would stay.
    s.setRemembers(true);
    s.setViewScale(2);
    s.setShowGrid(true);
    s.setPaletteSupport(false);
    // The folder is kept, not the file. dialogFolder gives it back only while it exists, so tests
    // that call expectEverything create "pictures" first; out.png itself is never made.
    s.rememberFolderOf(DialogFolder::Picture, q(dir.file("pictures/out.png")));
    s.rememberTileFormat(q(dir.file("tiles.dat")), SnesMode7);
    s.setPictureImport(kImportOptions);
    s.addRecentFile(q(dir.file("level.map")));
  }
  // EXPECT_FALSE on these values asks whether one is held at all, so a remembered false would fail
  // here just as true would. A dialog folder that is not known shows as the start folder passed
  // in.
  void expectNothingRemembered(const Settings& s) {
    EXPECT_FALSE(s.viewScale());
    EXPECT_FALSE(s.showGrid());
    EXPECT_FALSE(s.paletteSupport());
    EXPECT_EQ(s.dialogFolder(DialogFolder::Tilemap, "/start"), "/start");
    EXPECT_FALSE(s.tileFormatOf(q(dir.file("tiles.dat"))));
    EXPECT_FALSE(s.pictureImport());
    EXPECT_TRUE(s.recentFiles().paths().empty());
  }
  // Needs the "pictures" folder on disk, as dialogFolder otherwise answers "/start" even when the
  // folder was remembered correctly.
  void expectEverything(const Settings& s) {
    EXPECT_TRUE(s.remembers());
    EXPECT_EQ(s.viewScale(), 2);
    EXPECT_EQ(s.showGrid(), true);
    // Comparing with false demands a value that is held: an empty result is not equal to false.
    // This tells "switched off" from "never set".
    EXPECT_EQ(s.paletteSupport(), false);
    EXPECT_EQ(s.pictureImport(), kImportOptions);
    EXPECT_EQ(s.dialogFolder(DialogFolder::Picture, "/start"), q(dir.file("pictures")));
    EXPECT_EQ(s.tileFormatOf(q(dir.file("tiles.dat"))), SnesMode7);
    EXPECT_EQ(s.recentFiles().paths(), std::vector<std::string>{dir.file("level.map")});
  }

  TempDir dir;
};

TEST_F(SettingsTest, WhatOneSessionSetsTheNextReads) {
  fs::create_directory(dir.file("pictures"));
  dir.write("tiles.dat", randomBytes(64, 1));
  {
    Settings first(iniPath());
    EXPECT_FALSE(first.persists()) << "nothing is written until the option is on";
    expectNothingRemembered(first);
    setEverything(first);
    EXPECT_TRUE(first.persists());
    expectEverything(first);
  }
  // The first session's object is gone by now, so the second one cannot take anything from it and
  // has to start from the path alone.
  Settings second(iniPath());
  EXPECT_TRUE(second.persists());
  expectEverything(second);
}

// The keys of the file as QSettings reads them back.
QStringList keysIn(const QString& fileName) {
  // QSettings joins group and key with a slash, and an array shows as numbered entries plus a
  // size, such as recentFiles/1/path and recentFiles/size. Sorting makes the list comparable with
  // a fixed one.
  QStringList keys = QSettings(fileName, QSettings::IniFormat).allKeys();
  keys.sort();
  return keys;
}

// Off, nothing is read or written: the recent files live for the session. On, the file is
// written at once, recent files included; off again, it is removed. A file that does not say
// the option is on is not read, and is left as it is.
TEST_F(SettingsTest, WithTheOptionOffNothingIsReadOrWritten) {
  fs::create_directory(dir.file("pictures"));
  dir.write("tiles.dat", randomBytes(64, 1));
  // Asks for the Picture folder, the kind setEverything sets, and that folder exists on disk. So
  // "/start" can only mean that the remembered folder was dropped, not that it is missing.
  const auto expectOnlyRecentFiles = [&](const Settings& s) {
    EXPECT_FALSE(s.remembers());
    EXPECT_FALSE(s.viewScale());
    EXPECT_FALSE(s.showGrid());
    EXPECT_FALSE(s.paletteSupport());
    EXPECT_EQ(s.dialogFolder(DialogFolder::Picture, "/start"), "/start");
    EXPECT_FALSE(s.tileFormatOf(q(dir.file("tiles.dat"))));
    EXPECT_FALSE(s.pictureImport());
    EXPECT_EQ(s.recentFiles().paths(), std::vector<std::string>{dir.file("level.map")});
  };
  {
    Settings first(iniPath());
    EXPECT_FALSE(first.remembers()) << "off until it is turned on";
    // Added while the option is still off, to show that turning it on carries the session's list
    // into the file.
    first.addRecentFile(q(dir.file("level.map")));
    EXPECT_FALSE(fs::exists(iniPath().toStdString()));
    first.setRemembers(true);
    // Three keys and no more: the option itself, the path of the one recent file and the array's
    // size. Values that were never set get no key.
    EXPECT_EQ(keysIn(iniPath()),
              (QStringList{"options/rememberSettings", "recentFiles/1/path", "recentFiles/size"}));
    // This adds level.map a second time. The list must still hold it once, which
    // expectOnlyRecentFiles checks below.
    setEverything(first);
    // Turning the option off forgets the values in memory as well as removing the file; only the
    // recent files outlast it.
    first.setRemembers(false);
    EXPECT_FALSE(fs::exists(iniPath().toStdString()));
    expectOnlyRecentFiles(first);
    // What is set while it is off is not kept either.
    first.setViewScale(1);
    first.setShowGrid(true);
    first.rememberFolderOf(DialogFolder::Picture, q(dir.file("pictures/b.png")));
    first.rememberTileFormat(q(dir.file("tiles.dat")), SnesFourBitplane);
    first.setPictureImport(kImportOptions);
    first.addRecentFile(q(dir.file("level.map")));
    expectOnlyRecentFiles(first);
    EXPECT_FALSE(fs::exists(iniPath().toStdString()));
  }
  // The session above ended with the option off, so its recent file was never stored and a new
  // session starts with an empty list.
  EXPECT_TRUE(Settings(iniPath()).recentFiles().paths().empty());

  // A file that was never told of the option (or says it is off): nothing of it is taken, and a
  // session leaves it as it was.
  for (const std::string option : {"", "[options]\nrememberSettings=false\n"}) {
    // Each value here would be taken if the option were on: the scale is in range, the folder
    // exists and the recent path is absolute. The doubled backslash puts a single one in the file,
    // which is how QSettings separates an array index from its key.
    const std::string text =
        option + "[view]\nscale=1\ngrid=true\n[folders]\npicture=" + dir.file("pictures") +
        "\n[recentFiles]\n1\\path=" + dir.file("a.map") + "\nsize=1\n";
    dir.write("quillet.ini", textBytes(text));
    {
      Settings old(iniPath());
      EXPECT_FALSE(old.remembers());
      EXPECT_FALSE(old.viewScale());
      EXPECT_FALSE(old.showGrid());
      EXPECT_EQ(old.dialogFolder(DialogFolder::Picture, "/start"), "/start");
      EXPECT_TRUE(old.recentFiles().paths().empty());
      // Gives the session something it could have written, so that the comparison below means more
      // than that an idle session leaves the file alone.
      old.addRecentFile(q(dir.file("level.map")));
    }
    // Compared after the session's object is destroyed, so a write made while it is being torn
    // down would show too.
    EXPECT_EQ(readAll(dir.file("quillet.ini")), textBytes(text));
  }
}

// A nametable on the recent list keeps how it was opened; the same file added again by its kind, or
// fallen off the list, loses it, and a value the editor never writes leaves the file a plain entry.
TEST_F(SettingsTest, RecentNametablesKeepTheirChoicesFromSessionToSession) {
  const NametableChoices fourHigh{4, NametableLayout::TwoByTwo, PatternTable::High};
  const NametableChoices twoStacked{2, NametableLayout::Stacked, PatternTable::Low};
  {
    Settings first(iniPath());
    first.setRemembers(true);
    // The latest entry goes to the front, so the order of these calls, read backwards, is the
    // order expected from the second session.
    first.addRecentNametable(q(dir.file("four.nam")), fourHigh);
    first.addRecentNametable(q(dir.file("two.nam")), twoStacked);
    first.addRecentNametable(q(dir.file("again.nam")), twoStacked);
    // Replaces the entry from the line above instead of adding a second one: the path stays on the
    // list once, and its nametable choices are gone.
    first.addRecentFile(q(dir.file("again.nam")));
    first.addRecentFile(q(dir.file("level.map")));
  }
  Settings second(iniPath());
  EXPECT_EQ(second.recentFiles().paths(),
            (std::vector<std::string>{dir.file("level.map"), dir.file("again.nam"),
                                      dir.file("two.nam"), dir.file("four.nam")}));
  EXPECT_EQ(second.recentNametableOf(q(dir.file("four.nam"))), fourHigh);
  EXPECT_EQ(second.recentNametableOf(q(dir.file("two.nam"))), twoStacked);
  EXPECT_FALSE(second.recentNametableOf(q(dir.file("again.nam"))));
  EXPECT_FALSE(second.recentNametableOf(q(dir.file("level.map"))));
  // Eight new files fill the whole list, as it holds eight, and push four.nam off the end. Adding
  // it again below must not bring the old choices back, so they have to go together with the
  // entry.
  for (int i = 0; i < 8; ++i) second.addRecentFile(q(dir.file("f" + std::to_string(i))));
  second.addRecentFile(q(dir.file("four.nam")));
  EXPECT_FALSE(second.recentNametableOf(q(dir.file("four.nam"))));

  // The three numbers stand for the three fields of NametableChoices in order, so "1 0 1" reads as
  // 1, SideBySide, High. "3 0 0" has a first number that is refused, and "2 1" lacks its third.
  // Both files stay on the list as plain entries, which is why its size is still 3.
  dir.write("quillet.ini",
            textBytes("[options]\nrememberSettings=true\n[recentFiles]\n1\\path=" +
                      dir.file("a.nam") + "\n1\\nametable=3 0 0\n2\\path=" + dir.file("b.nam") +
                      "\n2\\nametable=2 1\n3\\path=" + dir.file("c.nam") +
                      "\n3\\nametable=1 0 1\nsize=3\n"));
  Settings read(iniPath());
  EXPECT_EQ(read.recentFiles().paths().size(), 3u);
  EXPECT_FALSE(read.recentNametableOf(q(dir.file("a.nam"))));
  EXPECT_FALSE(read.recentNametableOf(q(dir.file("b.nam"))));
  EXPECT_EQ(read.recentNametableOf(q(dir.file("c.nam"))),
            (NametableChoices{1, NametableLayout::SideBySide, PatternTable::High}));
}

// Array sizes past what the editor keeps: only the first kept entries are read, so a file with
// a size of 2^31 - 1 costs no more than one with the entries it keeps.
TEST_F(SettingsTest, OnlyTheEntriesTheEditorKeepsAreRead) {
  constexpr int kHuge = 2147483647;
  const std::size_t kept = Settings::kRememberedFormats;
  std::string text = "[options]\nrememberSettings=true\n[recentFiles]\n";
  // The kept places hold relative paths, which are refused; valid entries come after them, as
  // many as a reader that went on to the stored size would stop at.
  for (std::size_t i = 1; i <= RecentFiles::kCapacity * 5; ++i) {
    // With a capacity of 8 this writes 40 entries: r1.map to r8.map as bare relative names, r9.map
    // to r40.map with their full path.
    const std::string name = "r" + std::to_string(i) + ".map";
    text += std::to_string(i) + "\\path=" + (i <= RecentFiles::kCapacity ? name : dir.file(name)) +
            "\n";
  }
  text += "size=" + std::to_string(kHuge) + "\n[tileFormats]\n";
  // The same pattern for the formats: with 64 kept, entries 1 to 64 are relative and 65 to 128 are
  // valid.
  for (std::size_t i = 1; i <= kept * 2; ++i) {
    const std::string name = "t" + std::to_string(i) + ".dat";
    text += std::to_string(i) + "\\path=" + (i <= kept ? name : dir.file(name)) + "\n" +
            std::to_string(i) + "\\format=3\n";
  }
  text += "size=" + std::to_string(kHuge) + "\n";
  dir.write("quillet.ini", textBytes(text));
  const Settings refused(iniPath());
  // A reader that skipped refused entries and went on to fill its places would list r9.map and
  // those after it. Refused entries use up their places, so the list is empty.
  EXPECT_TRUE(refused.recentFiles().paths().empty());
  // t65.dat is the first valid entry, one past the last place that is read.
  EXPECT_FALSE(refused.tileFormatOf(q(dir.file("t" + std::to_string(kept + 1) + ".dat"))));

  // The same sizes over valid entries: the first 8 recent files and 64 formats.
  std::string valid = "[options]\nrememberSettings=true\n[recentFiles]\n";
  // One entry more than fits: with a capacity of 8, r9.map is the one that must be left out.
  for (std::size_t i = 1; i <= RecentFiles::kCapacity + 1; ++i) {
    valid += std::to_string(i) + "\\path=" + dir.file("r" + std::to_string(i) + ".map") + "\n";
  }
  valid += "size=" + std::to_string(kHuge) + "\n[tileFormats]\n";
  for (std::size_t i = 1; i <= kept + 1; ++i) {
    valid += std::to_string(i) + "\\path=" + dir.file("t" + std::to_string(i) + ".dat") + "\n" +
             std::to_string(i) + "\\format=3\n";
  }
  valid += "size=" + std::to_string(kHuge) + "\n";
  dir.write("quillet.ini", textBytes(valid));
  const Settings s(iniPath());
  // Stops the test on a wrong size, because front() and back() on an empty vector are undefined
  // behaviour.
  ASSERT_EQ(s.recentFiles().paths().size(), RecentFiles::kCapacity);
  // Entry 1 in the file is the front of the list. A reader that added the entries one after
  // another as new files would turn the order round.
  EXPECT_EQ(s.recentFiles().paths().front(), dir.file("r1.map"));
  EXPECT_EQ(s.recentFiles().paths().back(), dir.file("r8.map"));
  // Checks both sides of the limit: t64.dat still has its format and t65.dat has none.
  EXPECT_EQ(s.tileFormatOf(q(dir.file("t" + std::to_string(kept) + ".dat"))), SnesFourBitplane);
  EXPECT_FALSE(s.tileFormatOf(q(dir.file("t" + std::to_string(kept + 1) + ".dat"))));
}

TEST_F(SettingsTest, EachDialogKindHasItsOwnFolderWhileItIsThere) {
  fs::create_directories(dir.file("maps"));
  fs::create_directories(dir.file("states"));
  Settings s(iniPath());
  s.setRemembers(true);
  s.rememberFolderOf(DialogFolder::Tilemap, q(dir.file("maps/level.map")));
  // The path takes a detour through "..", yet the folder expected below is the plain one, so the
  // stored folder is a cleaned path.
  s.rememberFolderOf(DialogFolder::SaveState, q(dir.file("states/../states/a.zst")));
  EXPECT_EQ(s.dialogFolder(DialogFolder::Tilemap, "/start"), q(dir.file("maps")));
  EXPECT_EQ(s.dialogFolder(DialogFolder::SaveState, "/start"), q(dir.file("states")));
  EXPECT_EQ(s.dialogFolder(DialogFolder::TileFile, "/start"), "/start");
  EXPECT_EQ(s.dialogFolder(DialogFolder::PaletteFile, "/start"), "/start");

  // A folder removed since then gives the start folder again.
  fs::remove(dir.file("maps"));
  // The same object gave this folder a moment ago. Whether it exists is therefore looked up on
  // each call, not just once when the settings are read.
  EXPECT_EQ(s.dialogFolder(DialogFolder::Tilemap, "/start"), "/start");
  // Read by a second object while the first is still alive, so the folder had already reached the
  // file when it was set. Losing one kind's folder does not touch another's.
  EXPECT_EQ(Settings(iniPath()).dialogFolder(DialogFolder::SaveState, "/start"),
            q(dir.file("states")));
}

TEST_F(SettingsTest, ATileFileFormatBelongsToTheFileWhateverNameLedToIt) {
  fs::create_directory(dir.file("bank"));
  dir.write("bank/tiles.chr", randomBytes(64, 2));
  fs::create_symlink(dir.file("bank/tiles.chr"), dir.file("link.chr"));
  Settings s(iniPath());
  s.setRemembers(true);
  // Remembered through the symbolic link but looked up by the target's own name and by a path with
  // ".." in it. All of them have to lead to one and the same entry.
  s.rememberTileFormat(q(dir.file("link.chr")), SnesFourBitplane);
  EXPECT_EQ(s.tileFormatOf(q(dir.file("bank/tiles.chr"))), SnesFourBitplane);
  EXPECT_EQ(s.tileFormatOf(q(dir.file("bank/../bank/tiles.chr"))), SnesFourBitplane);
  // Setting the format through the real name must replace the entry made through the link. Were
  // there two entries, the lookup by link below could still find the older SnesFourBitplane.
  s.rememberTileFormat(q(dir.file("bank/tiles.chr")), NesTwoBitplane);
  EXPECT_EQ(Settings(iniPath()).tileFormatOf(q(dir.file("link.chr"))), NesTwoBitplane);
  EXPECT_FALSE(s.tileFormatOf(q(dir.file("other.chr"))));
}

// Names are bytes: one that is no UTF-8 is kept as its bytes and read back as the same name;
// one that is UTF-8 stays readable text in the file.
TEST_F(SettingsTest, NamesThatAreNoUtf8ComeBackByteForByte) {
  // The byte FF occurs nowhere in valid UTF-8, nor does the FE used in the map's name, so neither
  // name can be turned into text and back by plain decoding.
  const std::string folder = dir.file("maps\xFF");
  fs::create_directory(folder);
  const std::string map = folder + "/level\xFE.map";
  const std::string tiles = dir.write("tiles\xFF.dat", randomBytes(64, 3));
  const std::string text = dir.file("caf\xC3\xA9.map");
  {
    Settings s(iniPath());
    s.setRemembers(true);
    // q() would replace the odd bytes and so name a different folder. toDialogPath carries them
    // through a QString, and toLocalPath below turns the result back into the same bytes.
    s.rememberFolderOf(DialogFolder::Tilemap, toDialogPath(map));
    s.rememberTileFormat(toDialogPath(tiles), SnesMode7);
    s.addRecentFile(toDialogPath(text));
    s.addRecentFile(toDialogPath(map));
  }
  // A copy under another name is read from its bytes, not from what QSettings holds in memory.
  fs::copy_file(dir.file("quillet.ini"), dir.file("copy.ini"));
  const Settings again(q(dir.file("copy.ini")));
  EXPECT_EQ(again.recentFiles().paths(), (std::vector<std::string>{map, text}));
  EXPECT_EQ(toLocalPath(again.dialogFolder(DialogFolder::Tilemap, "/start")), folder);
  EXPECT_EQ(again.tileFormatOf(toDialogPath(tiles)), SnesMode7);
  const std::vector<std::uint8_t> ini = readAll(dir.file("copy.ini"));
  const std::string written(ini.begin(), ini.end());
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. Finding it in the file would
  // mean that a byte of some name had been lost in writing.
  EXPECT_EQ(written.find("\xEF\xBF\xBD"), std::string::npos) << written;
  // Searches for the raw bytes of the accented letter, so a name written with escapes in its place
  // would fail.
  EXPECT_NE(written.find("caf\xC3\xA9.map"), std::string::npos) << written;
}

TEST_F(SettingsTest, OnlyTheMostRecentTileFilesKeepTheirFormat) {
  Settings s(iniPath());
  s.setRemembers(true);
  // These files are never created: a format can be remembered and found again for a path with
  // nothing at it.
  const auto name = [&](std::size_t i) { return q(dir.file("t" + std::to_string(i) + ".dat")); };
  // Ten more than are kept. With 64 places that makes files 0 to 73, of which 0 to 9 fall out and
  // 10 is the oldest one left.
  const std::size_t count = Settings::kRememberedFormats + 10;
  for (std::size_t i = 0; i < count; ++i) {
    // The formats go round in turn, so neighbouring files get different ones and an entry paired
    // with the wrong file would be noticed.
    s.rememberTileFormat(name(i), static_cast<TileFormat>(i % kTileFormatCount));
  }
  const Settings again(iniPath());
  EXPECT_FALSE(again.tileFormatOf(name(9)));
  EXPECT_EQ(again.tileFormatOf(name(10)), static_cast<TileFormat>(10 % kTileFormatCount));
  EXPECT_EQ(again.tileFormatOf(name(count - 1)),
            static_cast<TileFormat>((count - 1) % kTileFormatCount));
}

TEST_F(SettingsTest, ValuesOutOfRangeAreIgnoredAndTheRestIsRead) {
  // Bad values stand next to good ones on purpose: scale and grid are refused while paletteSupport
  // from the same group is taken, and the relative tilemap folder is refused while the picture
  // folder is kept.
  dir.write("quillet.ini", textBytes("[options]\n"
                                     "rememberSettings=true\n"
                                     "[view]\n"
                                     "scale=3\n"
                                     "grid=banana\n"
                                     "paletteSupport=false\n"
                                     "[pictureImport]\n"
                                     "tileBase=1024\n"
                                     "paletteBase=2\n"
                                     "subpalettes=4\n"
                                     "flips=true\n"
                                     "reuseTiles=false\n"
                                     "[folders]\n"
                                     "tilemap=relative/maps\n"
                                     "picture=" +
                                     dir.path() +
                                     "\n"
                                     "[tileFormats]\n"
                                     "1\\path=" +
                                     dir.file("a.dat") +
                                     "\n"
                                     "1\\format=6\n"
                                     "2\\path=b.dat\n"
                                     "2\\format=1\n"
                                     "3\\path=" +
                                     dir.file("c.dat") +
                                     "\n"
                                     "3\\format=-1\n"
                                     "4\\path=" +
                                     dir.file("d.dat") +
                                     "\n"
                                     "4\\format=5\n"
                                     "size=4\n"
                                     "[recentFiles]\n"
                                     "1\\path=\n"
                                     "2\\path=level.map\n"
                                     "3\\path=" +
                                     dir.file("kept.map") +
                                     "\n"
                                     "size=3\n"));
  Settings s(iniPath());
  EXPECT_TRUE(s.persists());
  EXPECT_FALSE(s.viewScale());
  EXPECT_FALSE(s.showGrid());
  EXPECT_EQ(s.paletteSupport(), false);
  EXPECT_FALSE(s.pictureImport()) << "a tile base past 1023 drops the import's options";
  EXPECT_EQ(s.dialogFolder(DialogFolder::Tilemap, "/start"), "/start");
  EXPECT_EQ(s.dialogFolder(DialogFolder::Picture, "/start"), q(dir.path()));
  // The first three entries each fail for one reason: format 6 is too high, b.dat is a relative
  // path and format -1 is negative. The fourth, with format 5, is still read, so a refused entry
  // does not end the array.
  EXPECT_FALSE(s.tileFormatOf(q(dir.file("a.dat"))));
  EXPECT_FALSE(s.tileFormatOf(q(dir.file("b.dat"))));
  EXPECT_FALSE(s.tileFormatOf(q(dir.file("c.dat"))));
  EXPECT_EQ(s.tileFormatOf(q(dir.file("d.dat"))), SnesMode7);
  // The empty path and the relative one are skipped, and the valid third entry becomes the only
  // one on the list.
  EXPECT_EQ(s.recentFiles().paths(), std::vector<std::string>{dir.file("kept.map")});

  // Setting a refused value changes nothing.
  s.setViewScale(1);
  // These two lie just outside the accepted range of 0 to 2. A refused value must neither replace
  // the 1 set before nor clear it, in memory or in the file.
  s.setViewScale(-1);
  s.setViewScale(3);
  EXPECT_EQ(Settings(iniPath()).viewScale(), 1);
}

// A settings path that is not read at all; the editor starts with nothing remembered, keeps
// what the session sets in memory, and leaves the thing at that path as it was.
struct UnreadableCase {
  const char* what;
  // Puts the thing under test at the path of quillet.ini. It has to run before a Settings is made
  // there, since the trouble is found at the start.
  std::function<void(const TempDir&)> make;
  SettingsTrouble trouble;  // what the editor tells at start
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UnreadableCase. Without it a failing case would be printed as raw bytes instead of its
// description.
void PrintTo(const UnreadableCase& c, std::ostream* os) {
  *os << c.what;
}

// Joins the fixture with the parameter interface, so that each case gets its own temporary folder
// and can use the same expect helpers.
class UnreadableSettings : public SettingsTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSettings, NeverStopTheEditorAndAreNotWrittenOver) {
  GetParam().make(dir);
  // False for the folder and for the dangling link, as the check follows links. Those cases have
  // no bytes to compare, so the file is not read for them.
  const bool isFile = fs::is_regular_file(dir.file("quillet.ini"));
  const std::vector<std::uint8_t> before =
      isFile ? readAll(dir.file("quillet.ini")) : std::vector<std::uint8_t>{};
  Settings s(iniPath());
  EXPECT_FALSE(s.persists());
  EXPECT_EQ(s.trouble(), GetParam().trouble);
  expectNothingRemembered(s);
  fs::create_directory(dir.file("pictures"));
  dir.write("tiles.dat", randomBytes(64, 1));
  // This turns the option on and sets each kind of value, which would write the file at a usable
  // path. Here the values may live only in memory.
  setEverything(s);
  expectEverything(s);
  if (isFile) {
    EXPECT_EQ(readAll(dir.file("quillet.ini")), before);
  }
  // QSettings guards an INI file with a lock file of this name beside it while it syncs; none may
  // be left behind for a path that is not to be written.
  EXPECT_FALSE(fs::exists(dir.file("quillet.ini.lock")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableSettings,
    ::testing::Values(
        UnreadableCase{
            "an unclosed section",
            [](const TempDir& d) { d.write("quillet.ini", textBytes("[view\nscale=1\n")); },
            SettingsTrouble::Unparsable},
        UnreadableCase{"binary garbage",
                       [](const TempDir& d) { d.write("quillet.ini", randomBytes(3000, 7)); },
                       SettingsTrouble::NotText},
        UnreadableCase{"text that is not UTF-8",
                       [](const TempDir& d) {
                         // The literal is split because a hex escape takes in as many hex digits
                         // as follow it: in one piece, "\xfe1" would be read as a single escape
                         // that does not fit a char.
                         d.write("quillet.ini", textBytes("[view]\nscale=\xff\xfe"
                                                          "1\n"));
                       },
                       SettingsTrouble::NotText},
        UnreadableCase{"a file far larger than settings get",
                       [](const TempDir& d) {
                         std::string text = "[view]\nscale=1\n";
                         // Pads the text with newlines to 2 << 20, or 2097152, bytes. It stays
                         // well-formed INI throughout, so its size is the only thing that can be
                         // held against it.
                         text.resize(2 << 20, '\n');
                         d.write("quillet.ini", textBytes(text));
                       },
                       SettingsTrouble::TooLarge},
        UnreadableCase{"a folder",
                       [](const TempDir& d) { fs::create_directory(d.file("quillet.ini")); },
                       SettingsTrouble::NotAFile},
        UnreadableCase{"a dangling symbolic link",
                       [](const TempDir& d) {
                         // The folder "gone" does not exist, so a check that follows the link sees
                         // no file at all. It must still be told apart from a path where nothing
                         // has been saved yet.
                         fs::create_symlink(d.file("gone/quillet.ini"), d.file("quillet.ini"));
                       },
                       SettingsTrouble::NotAFile}));

TEST_F(SettingsTest, ANamedPipeIsNotWaitedOn) {
  // Opening a named pipe for reading normally blocks until something opens it for writing, so a
  // Settings that simply opened this path could hang the start.
  NamedPipe pipe(dir.file("quillet.ini"));
  Settings s(iniPath());
  EXPECT_FALSE(pipe.hadToRelease());
  EXPECT_FALSE(s.persists());
  EXPECT_EQ(s.trouble(), SettingsTrouble::NotAFile);
  s.setRemembers(true);
  s.setShowGrid(true);
  EXPECT_EQ(s.showGrid(), true);
  // Turning the option on and setting a value must not put a regular file in the pipe's place.
  EXPECT_TRUE(fs::is_fifo(dir.file("quillet.ini")));
}

TEST_F(SettingsTest, AReadOnlyFileIsReadButNeverWritten) {
  fs::create_directory(dir.file("pictures"));
  dir.write("tiles.dat", randomBytes(64, 1));
  {
    // Writes a complete file in a session of its own, which ends before the permissions are taken
    // away.
    Settings writer(iniPath());
    setEverything(writer);
  }
  fs::permissions(dir.file("quillet.ini"), fs::perms::owner_read | fs::perms::group_read);
  const std::vector<std::uint8_t> before = readAll(dir.file("quillet.ini"));
  Settings s(iniPath());
  EXPECT_FALSE(s.persists());
  EXPECT_EQ(s.trouble(), SettingsTrouble::ReadOnly);
  // A file that cannot be written is still read in full; only the saving is off.
  expectEverything(s);
  s.setViewScale(0);
  s.addRecentFile(q(dir.file("other.map")));
  EXPECT_EQ(s.viewScale(), 0) << "the session keeps what it set";
  EXPECT_EQ(s.recentFiles().paths().front(), dir.file("other.map"));
  EXPECT_EQ(readAll(dir.file("quillet.ini")), before);
  // Checked as well as the bytes, because a file swapped for a new one could have the same
  // contents but other permissions.
  EXPECT_EQ(fs::status(dir.file("quillet.ini")).permissions(),
            fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(SettingsTest, AFailedWriteEndsWritingAndKeepsTheValues) {
  // The folder the file would go in cannot be made: its place holds a file.
  dir.write("taken", {1});
  // "taken" is a regular file, so no folder of that name can be made and any write to this path
  // has to fail.
  Settings s(q(dir.file("taken/quillet.ini")));
  int told = 0;
  s.setWriteFailedHandler([&] { ++told; });
  // A file that is not there yet is no trouble in itself. The problem comes to light only with the
  // first write, which setRemembers causes below.
  EXPECT_EQ(s.trouble(), SettingsTrouble::None);
  s.setRemembers(true);
  s.setShowGrid(true);
  EXPECT_FALSE(s.persists());
  EXPECT_EQ(s.trouble(), SettingsTrouble::WriteFailed);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(s.showGrid(), true);
  // After the failure, further values are kept in memory and no longer lead to a report, so the
  // count stays at 1.
  s.setViewScale(1);
  s.addRecentFile(q(dir.file("level.map")));
  EXPECT_EQ(s.viewScale(), 1);
  EXPECT_EQ(told, 1) << "the failure is told once";
  EXPECT_EQ(readAll(dir.file("taken")), std::vector<std::uint8_t>{1});
}

// The per-user file under the standard configuration folder, and --no-settings, which neither
// reads it nor writes it.
// QStandardPaths' test folders for one test, whatever way it ends.
struct StandardPathsTestMode {
  StandardPathsTestMode() { QStandardPaths::setTestModeEnabled(true); }
  // The mode holds for the whole process, so leaving it on would send later tests to the test
  // folders too. A destructor also runs when a failed ASSERT returns early.
  ~StandardPathsTestMode() { QStandardPaths::setTestModeEnabled(false); }
};

// Qt's own settings (the file dialog's history and view) go where no file can be: a file dialog
// opened and closed leaves no QtProject.conf, and one made after it reads nothing back.
TEST(QtOwnSettings, TheFileDialogKeepsNoSettingsFile) {
  // Has to come before the dialog and the QSettings objects below, because a QSettings settles on
  // its file when it is constructed.
  keepQtSettingsNowhere();
  // Qt's file dialog keeps its state in the user settings of "QtProject". Asking for the file name
  // shows where that would go without writing anything.
  const QString qtFile = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
  EXPECT_TRUE(qtFile.startsWith(QString::fromLatin1(kQtSettingsNowhere))) << qtFile.toStdString();
  {
    QFileDialog dialog(nullptr, QStringLiteral("Open"), QDir::tempPath());
    // Only Qt's own dialog is of interest here; a native one would leave its history to the
    // platform.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    // Changes the folder so that the dialog has something new to save. It saves when it is
    // destroyed, so the block has to end before the file is looked for.
    dialog.setDirectory(QDir::rootPath());
    dialog.close();
  }
  EXPECT_FALSE(QFileInfo::exists(qtFile));
  EXPECT_TRUE(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).allKeys().isEmpty());
  // The editor's own file is where it is named.
  TempDir dir;
  // Opened by its full file name, so moving the place of Qt's user settings has no effect on it.
  Settings own(q(dir.file("quillet.ini")));
  own.setRemembers(true);
  EXPECT_TRUE(fs::exists(dir.file("quillet.ini")));
}

TEST(UserSettings, LiveInTheConfigurationFolderAndNoSettingsLeavesThemAlone) {
  // Must stay the first line: userFileName and the configuration folder depend on this mode, and
  // without it the removal below would delete the user's real settings.
  const StandardPathsTestMode testMode;
  const QString fileName = Settings::userFileName();
  const QString configFolder =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  EXPECT_EQ(fileName, configFolder + "/Quillet/quillet.ini");
  // Clears what an earlier, interrupted run may have left, so the check below really shows that
  // saving creates the folder.
  QDir(configFolder + "/Quillet").removeRecursively();
  {
    Settings user(fileName);
    user.setRemembers(true);
    user.setViewScale(1);
    EXPECT_TRUE(user.persists());
  }
  ASSERT_TRUE(QFile::exists(fileName)) << "the folder is made for it";
  // The bytes to compare with at the end. The file object lives only inside the lambda, so the
  // file is closed again before other sessions open it.
  const QByteArray before = [&] {
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();

  // The argument says whether settings are switched off. With false the session uses the user's
  // file, where the option is on, so it saves and finds the scale of 1.
  EXPECT_TRUE(Settings::forSession(false)->persists());
  EXPECT_EQ(Settings::forSession(false)->viewScale(), 1);
  EXPECT_FALSE(Settings(QString()).persists());
  // No file name at all counts as a trouble, unlike the session below that was asked to do without
  // settings, though neither of them saves.
  EXPECT_EQ(Settings(QString()).trouble(), SettingsTrouble::NoFolder);

  const std::unique_ptr<Settings> none = Settings::forSession(true);
  EXPECT_FALSE(none->persists());
  EXPECT_EQ(none->trouble(), SettingsTrouble::None) << "chosen, not a trouble";
  EXPECT_FALSE(none->viewScale()) << "nothing is read";
  // Even with the option turned on, this session has no file behind it: the values set next can be
  // read back from it but go nowhere else.
  none->setRemembers(true);
  none->setViewScale(2);
  none->addRecentFile("/data/level.map");
  EXPECT_EQ(none->viewScale(), 2);
  EXPECT_EQ(none->recentFiles().paths(), std::vector<std::string>{"/data/level.map"});
  QFile f(fileName);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before) << "nothing is written";
  // Still the 1 from the first session, not the 2 that was set without settings.
  EXPECT_EQ(Settings(fileName).viewScale(), 1);

  // Removes the test folder again. A failed ASSERT above skips this line, and the removal at the
  // start then makes up for it in the next run.
  QDir(configFolder + "/Quillet").removeRecursively();
}

}  // namespace
}  // namespace quillet::test
