// File > "Open Mode 7 video memory image...": an interleaved image opened into the map and the
// bank in use, drawn as the console draws it, and each half saved back into the image byte for
// byte, by the menu and by the exit's questions.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <filesystem>

#include "commands/CommandTest.h"
#include "platform/Messages.h"
#include "support/PngBytes.h"
#include "tileeditor/TileEditorWindow.h"

namespace quillet::test {
namespace {

constexpr std::size_t kImageBytes = 32768;

// The image written from its layout by hand: word n holds map byte n (low) and tile pixel byte n
// (high). Map cell (c, r) holds tile (3c + 11r) mod 256; pixel p of tile t holds colour index
// (5t + p) mod 256.
std::vector<std::uint8_t> imageBytes() {
  std::vector<std::uint8_t> image(kImageBytes);
  for (int r = 0; r < 128; ++r) {
    for (int c = 0; c < 128; ++c) {
      const int n = r * 128 + c;
      image[2 * n] = static_cast<std::uint8_t>((3 * c + 11 * r) % 256);
    }
  }
  for (int t = 0; t < 256; ++t) {
    for (int p = 0; p < 64; ++p) {
      image[2 * (t * 64 + p) + 1] = static_cast<std::uint8_t>((5 * t + p) % 256);
    }
  }
  return image;
}

// Where the image holds map cell (c, r), and pixel (x, y) of tile t.
std::size_t mapByte(int c, int r) {
  return 2 * static_cast<std::size_t>(r * 128 + c);
}
std::size_t pixelByte(int t, int x, int y) {
  return 2 * static_cast<std::size_t>(t * 64 + y * 8 + x) + 1;
}

class Mode7Image : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    path = makeFile("room.vram", imageBytes());
  }
  void openImage(const QString& file) {
    script.chooseFile(file);
    mapWindow().openMode7ImageAction->trigger();
  }
  // Cell (2, 3) of the map gets tile 200.
  void placeCell() {
    app->document->setCurrentValue(200, 0);
    QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, QPoint(2 * 8 + 3, 3 * 8 + 5));
  }
  // Pixel (3, 4) of tile 5 gets colour index 9: picked from the Tile Viewer, painted with picker
  // entry 9 and written back over itself.
  void editPixel() {
    const QPoint tile5(16 * 5 + 8, 8);
    QTest::mouseClick(app->tileViewer.get(), Qt::LeftButton, {}, tile5);
    QTest::mouseClick(app->tileEditor->colourPicker, Qt::LeftButton, {}, QPoint(6 * 9 + 3, 3));
    QTest::mouseClick(app->tileEditor->pixelGrid, Qt::LeftButton, {},
                      QPoint(12 * 3 + 6, 12 * 4 + 6));
    QTest::mouseClick(app->tileViewer.get(), Qt::RightButton, {}, tile5);
  }
  std::vector<std::uint8_t> onDisk() { return readAll(path.toStdString()); }
  bool mapModified() { return state().mainMap.modified != 0; }
  bool bankModified() { return state().banks[0].modified != 0; }

  QString path;
};

TEST_F(Mode7Image, OpensAsA128By128MapOfMode7TilesDrawnAsTheConsoleDrawsIt) {
  openImage(path);
  ASSERT_TRUE(script.notices.empty()) << script.notices.front().toStdString();
  const FileDialogSettings& d = lastDialog();
  EXPECT_EQ(d.title, "Open Mode 7 video memory image...");
  EXPECT_EQ(state().mainMap.cols, 128);
  EXPECT_EQ(state().mainMap.rows, 128);
  ASSERT_TRUE(state().mapShape);
  EXPECT_EQ(state().mapShape->layout.entryBytes, 1);
  EXPECT_EQ(state().banks[0].format, SnesMode7);
  EXPECT_EQ(state().banks[0].fileName, path.toStdString());
  EXPECT_EQ(state().mapFileName, path.toStdString());
  EXPECT_FALSE(mapModified());
  EXPECT_FALSE(bankModified());

  // The console's picture from the image's bytes alone: the tile number of the cell, the colour
  // index of the tile's pixel, the colour of that palette entry.
  const std::vector<std::uint8_t> image = imageBytes();
  const QImage view = mapView();
  ASSERT_GE(view.width(), 256);
  ASSERT_GE(view.height(), 224);
  int wrong = 0;
  for (int y = 0; y < 224; ++y) {
    for (int x = 0; x < 256; ++x) {
      const int tile = image[mapByte(x / 8, y / 8)];
      const int index = image[pixelByte(tile, x % 8, y % 8)];
      if (pixelAt(view, x, y) != state().activePalette[index]) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);

  // Untouched, each save gives the image back as it was.
  mapWindow().saveTilemapAction->trigger();
  EXPECT_EQ(lastNotice(), messageText(Message::TilemapSaved));
  EXPECT_EQ(onDisk(), image);
  script.answer(Answer::Yes);
  mapWindow().saveTileDataAction->trigger();
  EXPECT_EQ(lastNotice(), messageText(Message::TileFileSaved));
  EXPECT_EQ(onDisk(), image);
  EXPECT_EQ(script.unscripted, 0);
}

TEST_F(Mode7Image, EachSaveWritesItsOwnHalfIntoTheImageAndNothingElse) {
  openImage(path);
  placeCell();
  editPixel();
  ASSERT_TRUE(mapModified());
  ASSERT_TRUE(bankModified());
  ASSERT_EQ(state().banks[0].tileData[5 * 64 + 4 * 8 + 3], 9);

  std::vector<std::uint8_t> expected = imageBytes();
  // The map's save: its one placed cell, the tiles as the file holds them.
  mapWindow().saveTilemapAction->trigger();
  expected[mapByte(2, 3)] = 200;
  EXPECT_EQ(onDisk(), expected);
  EXPECT_FALSE(mapModified());
  EXPECT_TRUE(bankModified()) << "the edited pixel is not on disk yet";

  // The tiles' save: its one edited pixel beside the map just saved; the image's stamp is the
  // one the map's save took, so nothing counts as changed on disk.
  script.answer(Answer::Yes);
  mapWindow().saveTileDataAction->trigger();
  ASSERT_EQ(script.questions.size(), 1u);
  EXPECT_EQ(script.questions[0].caption, "Save Tile File...");
  expected[pixelByte(5, 3, 4)] = 9;
  EXPECT_EQ(onDisk(), expected);
  EXPECT_FALSE(bankModified());

  // Its half changed by another program since: the map's save asks before it overwrites it.
  std::vector<std::uint8_t> theirs = expected;
  theirs[mapByte(100, 100)] = 0x77;
  writeFile(path.toStdString(), theirs);
  app->document->setCurrentValue(201, 0);
  QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, QPoint(3, 5));
  script.answer(Answer::No);
  mapWindow().saveTilemapAction->trigger();
  ASSERT_EQ(script.questions.size(), 2u);
  EXPECT_EQ(script.questions[1].caption, "Save MAP File...");
  EXPECT_EQ(onDisk(), theirs);
  EXPECT_TRUE(mapModified());
  EXPECT_EQ(script.unscripted, 0);
}

// Another program changes the image after it was opened, in the half being saved, in the other
// half, or in both. A save asks before it overwrites its own half's change and keeps the other
// half's as the file holds it; that change is asked about when the other half is saved, as long
// as the editor holds unsaved work in it.
struct ChangedHalfCase {
  const char* name;
  bool saveMap;       // the map's half is saved (else the tiles')
  bool ownChanged;    // the other program changed a byte of the half being saved
  bool otherChanged;  // and one of the other half
  bool otherUnsaved;  // the other half holds unsaved edits (else it was saved before the change)
};
void PrintTo(const ChangedHalfCase& c, std::ostream* os) {
  *os << c.name;
}

class Mode7ImageChangedOnDisk : public Mode7Image,
                                public ::testing::WithParamInterface<ChangedHalfCase> {
 protected:
  void saveHalf(bool map) {
    if (map) {
      mapWindow().saveTilemapAction->trigger();
    } else {
      script.answer(Answer::Yes);  // "Save the tiles?"
      mapWindow().saveTileDataAction->trigger();
    }
  }
  // How many questions were about a change on disk.
  std::size_t changeQuestions() {
    return std::count_if(
        script.questions.begin(), script.questions.end(),
        [](const ScriptedPlatform::Question& q) { return q.text.contains("changed on disk"); });
  }
};

TEST_P(Mode7ImageChangedOnDisk, OnlyAChangeOfTheHalfSavedIsAskedAboutAndTheOtherIsKept) {
  const ChangedHalfCase& c = GetParam();
  openImage(path);
  placeCell();
  editPixel();
  if (!c.otherUnsaved) saveHalf(!c.saveMap);
  // What the editor holds of each half: map bytes are the even ones, tile pixels the odd ones.
  std::vector<std::uint8_t> editors = imageBytes();
  editors[mapByte(2, 3)] = 200;
  editors[pixelByte(5, 3, 4)] = 9;
  const auto ownByte = [&](std::size_t i) { return (i % 2 == 0) == c.saveMap; };

  // Byte 1000 is map cell 500, byte 1001 a pixel of tile 7.
  std::vector<std::uint8_t> theirs = onDisk();
  const std::size_t own = c.saveMap ? 1000 : 1001, other = c.saveMap ? 1001 : 1000;
  if (c.ownChanged) theirs[own] = 0xEE;
  if (c.otherChanged) theirs[other] = 0xDD;
  writeFile(path.toStdString(), theirs);

  script.questions.clear();
  script.answer(Answer::Yes);  // overwrite the half's change, when asked
  saveHalf(c.saveMap);
  EXPECT_EQ(changeQuestions(), c.ownChanged ? 1u : 0u);
  std::vector<std::uint8_t> expected = theirs;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (ownByte(i)) expected[i] = editors[i];
  }
  EXPECT_EQ(onDisk(), expected);
  EXPECT_EQ(onDisk()[other], c.otherChanged ? 0xDD : editors[other]) << "the other half reverted";
  EXPECT_FALSE(c.saveMap ? mapModified() : bankModified());

  if (!c.otherUnsaved) return;
  // The other half's own save still sees the change it has not overwritten yet.
  script.questions.clear();
  script.answer(Answer::Yes);
  saveHalf(!c.saveMap);
  EXPECT_EQ(changeQuestions(), c.otherChanged ? 1u : 0u);
  EXPECT_EQ(onDisk(), editors);
  EXPECT_EQ(script.unscripted, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Halves, Mode7ImageChangedOnDisk,
    ::testing::Values(ChangedHalfCase{"TilesSavedBothChanged", false, true, true, false},
                      ChangedHalfCase{"MapSavedBothChanged", true, true, true, false},
                      ChangedHalfCase{"TilesSavedOtherChanged", false, false, true, false},
                      ChangedHalfCase{"MapSavedOwnChanged", true, true, false, false},
                      ChangedHalfCase{"TilesSavedOtherChangedAndUnsaved", false, false, true, true},
                      ChangedHalfCase{"MapSavedBothChangedOtherUnsaved", true, true, true, true},
                      ChangedHalfCase{"MapSavedOtherUnsavedUnchanged", true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A save into an image that is gone makes it again from both halves as the editor last saw them;
// one that is no image's length any more is asked about before it is overwritten.
TEST_F(Mode7Image, AnImageGoneOrOfAnotherLengthIsWrittenWholeFromWhatTheEditorSaw) {
  openImage(path);
  placeCell();
  std::vector<std::uint8_t> expected = imageBytes();
  expected[mapByte(2, 3)] = 200;
  std::filesystem::remove(path.toStdString());
  mapWindow().saveTilemapAction->trigger();
  EXPECT_TRUE(script.questions.empty());
  EXPECT_EQ(onDisk(), expected);

  placeCell();
  writeFile(path.toStdString(), countingBytes(100));
  script.answer(Answer::No);
  mapWindow().saveTilemapAction->trigger();
  ASSERT_EQ(script.questions.size(), 1u);
  EXPECT_TRUE(script.questions[0].text.contains("is 100 bytes now"))
      << script.questions[0].text.toStdString();
  EXPECT_EQ(onDisk(), countingBytes(100));
  EXPECT_TRUE(mapModified());
  script.answer(Answer::Yes);
  mapWindow().saveTilemapAction->trigger();
  EXPECT_EQ(onDisk(), expected);
  EXPECT_FALSE(mapModified());
}

// A picture imported over the image's map leaves a map and tiles of its own, without names:
// saved under the image's name they are written as a plain map and a tile file, and later saves
// under that name write them again, not the image's halves. Likewise by the offer before another
// map opens.
class Mode7ImportedMap : public Mode7Image {
 protected:
  void SetUp() override {
    Mode7Image::SetUp();
    openImage(path);
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.setPixel(9, 2, qRgb(255, 255, 255));
    script.setImportOptions({});
    script.chooseFile(makeFile("small.png", toBytes(pngOf(picture))));
    mapWindow().importPictureAction->trigger();
    ASSERT_TRUE(script.notices.empty()) << lastNotice().toStdString();
    ASSERT_EQ(state().mainMap.cols, 2);
    ASSERT_EQ(state().mainMap.rows, 1);
    ASSERT_NE(state().mainMap.cell(0, 0), state().mainMap.cell(1, 0));
    ASSERT_TRUE(state().mapFileName.empty());
  }
  // The map's file as a plain tilemap holds it: two entries, low byte first.
  std::vector<std::uint8_t> plainMap() {
    std::vector<std::uint8_t> bytes;
    for (int c = 0; c < 2; ++c) {
      const MapEntry e = state().mainMap.cell(c, 0);
      bytes.push_back(static_cast<std::uint8_t>(e & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(e >> 8));
    }
    return bytes;
  }
};

TEST_F(Mode7ImportedMap, SavedUnderTheImagesNameIsWrittenAsAPlainMap) {
  script.chooseFile(path);
  mapWindow().saveTilemapAction->trigger();
  EXPECT_EQ(state().mapFileName, path.toStdString());
  EXPECT_EQ(onDisk(), plainMap());

  app->document->setCurrentValue(7, 0);
  QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, QPoint(8 + 3, 5));
  ASSERT_EQ(state().mainMap.cell(1, 0), 7);
  mapWindow().saveTilemapAction->trigger();
  EXPECT_EQ(onDisk(), plainMap());
  EXPECT_FALSE(mapModified());
  EXPECT_EQ(script.unscripted, 0);
}

TEST_F(Mode7ImportedMap, TheConvertedTilesSavedUnderTheImagesNameAreWrittenAsATileFile) {
  const auto& bank = state().banks[0];
  const std::vector<std::uint8_t> tiles(bank.tileData.begin(), bank.tileData.begin() + bank.bytes);
  script.chooseFile(path);
  script.answer(Answer::Yes);  // save the tiles?
  mapWindow().saveTileDataAction->trigger();
  EXPECT_EQ(state().banks[0].fileName, path.toStdString());
  EXPECT_EQ(onDisk(), tiles);
  EXPECT_FALSE(bankModified());

  app->document->setBankModified(0, true);
  script.answer(Answer::Yes);
  mapWindow().saveTileDataAction->trigger();
  EXPECT_EQ(onDisk(), tiles);
  EXPECT_FALSE(bankModified());
  EXPECT_EQ(script.unscripted, 0);
}

// The import's undo gives back the image's map and tiles, which save into the image again.
TEST_F(Mode7ImportedMap, TheImportsUndoGivesTheImageItsHalvesBack) {
  mapWindow().undoAction->trigger();
  ASSERT_EQ(state().mapFileName, path.toStdString());
  placeCell();
  mapWindow().saveTilemapAction->trigger();
  std::vector<std::uint8_t> expected = imageBytes();
  expected[mapByte(2, 3)] = 200;
  EXPECT_EQ(onDisk(), expected);
  EXPECT_FALSE(mapModified());

  app->document->setBankModified(0, true);
  script.answer(Answer::Yes);
  mapWindow().saveTileDataAction->trigger();
  EXPECT_EQ(onDisk(), expected);
  EXPECT_FALSE(bankModified());
  EXPECT_EQ(script.unscripted, 0);
}

TEST_F(Mode7ImportedMap, SavedUnderTheImagesNameByTheOfferIsWrittenAsAPlainMap) {
  const std::vector<std::uint8_t> imported = plainMap();
  const QString level = makeFile("level.map", countingBytes(2048));
  script.chooseFile(level);
  script.answer(Answer::Yes);  // save the map?
  script.chooseFile(path);
  mapWindow().openTilemapAction->trigger();
  ASSERT_EQ(state().mapFileName, level.toStdString());
  EXPECT_EQ(onDisk(), imported);
  EXPECT_EQ(script.unscripted, 0);
}

TEST_F(Mode7Image, AFileOfAnotherLengthIsRefusedWithItsLengthAndNothingChanges) {
  openTilemap(makeFile("level.map", countingBytes(2048)));
  openTileFile(0, makeFile("tiles.dat", countingBytes(4096)));
  placeCell();
  for (const std::size_t length :
       {std::size_t{0}, kImageBytes - 1, kImageBytes + 1, kImageBytes / 2, kImageBytes * 2}) {
    script.notices.clear();
    const QString other = makeFile("other" + std::to_string(length) + ".vram",
                                   std::vector<std::uint8_t>(length, 0x5A));
    openImage(other);
    ASSERT_EQ(script.notices.size(), 1u) << length;
    EXPECT_EQ(script.notices[0],
              QString("Could not Open Mode 7 video memory image: the file is %1 bytes long; a "
                      "Mode 7 video memory image is 32768 bytes long.")
                  .arg(length));
    EXPECT_TRUE(script.questions.empty()) << "no question about the unsaved map";
    EXPECT_EQ(state().mapFileName, dir.file("level.map"));
    EXPECT_EQ(state().banks[0].fileName, dir.file("tiles.dat"));
    EXPECT_FALSE(state().mapShape);
    EXPECT_TRUE(mapModified());
    EXPECT_EQ(state().mainMap.cell(2, 3), 200);
  }
}

TEST_F(Mode7Image, TheTilesOfAnImageStillSaveIntoItWhenAnotherImageOpensIntoTheOtherBank) {
  openImage(path);
  editPixel();
  app->document->setBankInUse(1);
  std::vector<std::uint8_t> second(kImageBytes, 0x11);
  const QString other = makeFile("other.vram", second);
  openImage(other);
  ASSERT_EQ(state().mapFileName, other.toStdString());
  app->document->setBankInUse(0);
  script.answer(Answer::Yes);
  mapWindow().saveTileDataAction->trigger();
  std::vector<std::uint8_t> expected = imageBytes();
  expected[pixelByte(5, 3, 4)] = 9;
  EXPECT_EQ(onDisk(), expected) << "its own map half, not the other image's";
  EXPECT_EQ(readAll(other.toStdString()), second);
}

TEST_F(Mode7Image, AMapGrownPastTheImagesHalfIsNotSavedIntoItAndStaysModified) {
  openImage(path);
  // Read as 2-byte entries the image's map half holds 64 of the 128 rows; a cell in row 100
  // makes the map longer than the half it must fit.
  script.setMapLayout({128, 128, 2, MapOrder::Rows, 0});
  mapWindow().mapLayoutAction->trigger();
  app->document->writeMapEntries({{100 * 128 + 2, 5}});
  mapWindow().saveTilemapAction->trigger();
  ASSERT_EQ(script.notices.size(), 1u);
  EXPECT_EQ(script.notices[0],
            "Could not save into the Mode 7 video memory image: the part saved is 25606 bytes "
            "long; the image holds 16384 bytes of it.");
  EXPECT_EQ(onDisk(), imageBytes());
  EXPECT_TRUE(mapModified());
  // Also over a map half that another program changed: refused before anything is asked.
  std::vector<std::uint8_t> theirs = imageBytes();
  theirs[mapByte(1, 1)] = 0x99;
  writeFile(path.toStdString(), theirs);
  mapWindow().saveTilemapAction->trigger();
  EXPECT_TRUE(script.questions.empty());
  ASSERT_EQ(script.notices.size(), 2u);
  EXPECT_EQ(script.notices[1], script.notices[0]);
  EXPECT_EQ(onDisk(), theirs);
  writeFile(path.toStdString(), imageBytes());
  // The exit's question stops the same way, with the work kept.
  script.answer(Answer::Yes);
  EXPECT_FALSE(mapWindow().close());
  EXPECT_EQ(onDisk(), imageBytes());
  EXPECT_TRUE(mapModified());
}

// The exit's questions, one for the tiles and one for the map: each Yes writes its own half into
// the image, each No leaves that half on disk as it was.
struct ExitCase {
  const char* name;
  Answer tiles, map;
};
void PrintTo(const ExitCase& c, std::ostream* os) {
  *os << c.name;
}

class Mode7ImageExit : public Mode7Image, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(Mode7ImageExit, EachYesSavesItsHalfIntoTheImage) {
  const ExitCase& c = GetParam();
  openImage(path);
  placeCell();
  editPixel();
  script.answer(c.tiles);
  script.answer(c.map);
  EXPECT_TRUE(mapWindow().close());
  ASSERT_EQ(script.questions.size(), 2u);
  std::vector<std::uint8_t> expected = imageBytes();
  if (c.map == Answer::Yes) expected[mapByte(2, 3)] = 200;
  if (c.tiles == Answer::Yes) expected[pixelByte(5, 3, 4)] = 9;
  EXPECT_EQ(onDisk(), expected);
}

INSTANTIATE_TEST_SUITE_P(Exit, Mode7ImageExit,
                         ::testing::Values(ExitCase{"Both", Answer::Yes, Answer::Yes},
                                           ExitCase{"TilesOnly", Answer::Yes, Answer::No},
                                           ExitCase{"MapOnly", Answer::No, Answer::Yes}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mode7Image, AFailedSaveAtTheExitKeepsTheWorkAndTheEditorOpen) {
  openImage(path);
  placeCell();
  // The image's name now leads to a folder: no save can write it.
  std::filesystem::remove(path.toStdString());
  std::filesystem::create_directory(path.toStdString());
  script.answer(Answer::Yes);
  EXPECT_FALSE(mapWindow().close());
  EXPECT_TRUE(mapModified());
  EXPECT_EQ(state().mainMap.cell(2, 3), 200);
  ASSERT_FALSE(script.notices.empty());
  EXPECT_TRUE(script.notices.back().contains(path)) << script.notices.back().toStdString();
}

TEST_F(Mode7Image, AnotherTilemapEndsTheMapsPartAndTheTilesStillSaveIntoTheImage) {
  openImage(path);
  editPixel();
  const QString level = makeFile("level.map", countingBytes(2048));
  openTilemap(level);
  ASSERT_EQ(state().mapFileName, level.toStdString());
  script.answer(Answer::Yes);
  mapWindow().saveTileDataAction->trigger();
  std::vector<std::uint8_t> expected = imageBytes();
  expected[pixelByte(5, 3, 4)] = 9;
  EXPECT_EQ(onDisk(), expected) << "the map's half stays as the file holds it";

  // The other map saves into its own file, not into the image.
  placeCell();
  mapWindow().saveTilemapAction->trigger();
  EXPECT_EQ(onDisk(), expected);
  EXPECT_EQ(readAll(level.toStdString())[2 * (3 * 32 + 2)], 200);

  // Another tile file into the bank: the image has nothing left of the editor's.
  openImage(path);
  placeCell();
  openTileFile(0, makeFile("tiles.dat", countingBytes(4096)));
  mapWindow().saveTilemapAction->trigger();
  expected[mapByte(2, 3)] = 200;
  EXPECT_EQ(onDisk(), expected) << "the tiles' half stays as the file holds it";
  script.answer(Answer::Yes);
  mapWindow().saveTileDataAction->trigger();
  EXPECT_EQ(onDisk(), expected);
  EXPECT_EQ(readAll(dir.file("tiles.dat")), countingBytes(4096));
}

}  // namespace
}  // namespace quillet::test
