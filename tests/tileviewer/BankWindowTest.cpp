// Tile files longer than one bank: the window over the held file moved by the typed offset of
// "Tile file offset..." and by the Tile Viewer's keys, the caption and the status line's
// offsets, edits and their undo across moves, the whole-file save, the question before
// overwriting a file that changed on disk, and the refusal of files past 64 MiB.
#include <QFile>
#include <QLabel>
#include <QTest>
#include <random>

#include "commands/CommandTest.h"
#include "core/EditorState.h"
#include "document/EditHistory.h"
#include "storage/FileIO.h"
#include "support/ReferenceEngine.h"
#include "support/TestBytes.h"

namespace quillet::test {
namespace {

constexpr std::size_t kGameLength = 1 << 20;  // a 1 MiB "ROM"

std::vector<std::uint8_t> randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(n);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

class BankWindow : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    game = randomBytes(kGameLength, 11);
    gamePath = makeFile("game.sfc", game);
    openTileFile(0, gamePath);
    formatItem(SnesFourBitplane)->trigger();
  }

  TileViewerWindow& viewer() { return *app->tileViewer; }
  void typeOffset(const QString& text) {
    script.typeText(text);
    mapWindow().tileFileOffsetAction->trigger();
  }
  void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&viewer(), static_cast<Qt::Key>(k), modifiers);
  }
  // The window shows the file's bytes from `offset`, decoded as the reference decodes them.
  void expectWindowAt(std::size_t offset) {
    const EditorState& s = state();
    ASSERT_EQ(s.banks[0].offset, offset);
    const std::size_t n = std::min<std::size_t>(kGameLength - offset, kMaxBankBytes);
    ASSERT_EQ(static_cast<std::size_t>(s.banks[0].bytes), n);
    EXPECT_TRUE(std::equal(s.banks[0].tileData.begin(), s.banks[0].tileData.begin() + n,
                           game.begin() + offset));
    std::vector<Color16> pixels(64 * (n / 32 + 1));
    const std::int32_t count =
        decodeTilesReference(game.data() + offset, static_cast<std::int32_t>(n / 32 * 32),
                             SnesFourBitplane, s.activePalette, pixels.data());
    ASSERT_LE(count, s.banks[0].pixelCount);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.begin() + count, s.banks[0].pixels.begin()));
  }
  void writeBackAt(int c, int r) {
    viewer().mousePressedAt(Qt::RightButton, c * 16 + 1, r * 16 + 1);
  }

  std::vector<std::uint8_t> game;
  QString gamePath;
};

TEST_F(BankWindow, OpeningShowsTheStartAndTheCaptionTellsTheOffset) {
  expectWindowAt(0);
  EXPECT_EQ(viewer().windowTitle(), "Tile Viewer [File #1] - game.sfc @ $000000");
}

TEST_F(BankWindow, TheOffsetDialogMovesTheWindowToTheTypedOffset) {
  typeOffset("$1A000");
  ASSERT_EQ(script.textRequests.size(), 1u);
  EXPECT_EQ(script.textRequests[0].caption, "Tile file offset...");
  EXPECT_EQ(script.textRequests[0].prompt,
            "Offset of the tile window in the file ($hex, 0xhex or decimal):");
  EXPECT_EQ(script.textRequests[0].initial, "$000000");
  expectWindowAt(0x1A000);
  EXPECT_EQ(viewer().windowTitle(), "Tile Viewer [File #1] - game.sfc @ $01A000");
  EXPECT_TRUE(script.notices.empty());
  // The sheet and the map draw the new window.
  EXPECT_EQ(pixelAt(viewer().grab().toImage(), 0, 0), state().banks[0].pixels[0]);

  struct Typed {
    const char* text;
    std::size_t offset;
  };
  for (const Typed& t : {Typed{"0x10", 0x10}, Typed{" 4096 ", 4096}, Typed{"$0FFFFF", 0xFFFFF}}) {
    SCOPED_TRACE(t.text);
    typeOffset(t.text);
    expectWindowAt(t.offset);
  }
  EXPECT_EQ(script.textRequests.back().initial, "$001000") << "the dialog starts at the window";
}

TEST_F(BankWindow, AnOffsetThatIsNoneOrLiesPastTheEndIsRefusedWithItsMessage) {
  typeOffset("$20000");
  struct Refused {
    const char* text;
    QString notice;
  };
  for (const Refused& r :
       {Refused{"12g",
                "'12g' is no file offset. Type it in hexadecimal after $ or 0x (as $01A000), "
                "or in decimal."},
        Refused{"-5",
                "'-5' is no file offset. Type it in hexadecimal after $ or 0x (as $01A000), "
                "or in decimal."},
        Refused{
            "$100000",
            "Offset $100000 lies past the end of the tile file, which is 1048576 bytes long."}}) {
    SCOPED_TRACE(r.text);
    script.notices.clear();
    typeOffset(r.text);
    EXPECT_EQ(script.notices, std::vector<QString>{r.notice});
    expectWindowAt(0x20000);
  }
  script.notices.clear();
  script.cancelText();
  mapWindow().tileFileOffsetAction->trigger();
  EXPECT_TRUE(script.notices.empty());
  expectWindowAt(0x20000);

  // Without a tile file in the bank in use nothing is asked.
  mapWindow().swapTileFilesAction->trigger();
  const std::size_t asked = script.textRequests.size();
  mapWindow().tileFileOffsetAction->trigger();
  EXPECT_EQ(script.textRequests.size(), asked);
  EXPECT_EQ(script.notices, std::vector<QString>{"No tile file is loaded in the bank in use."});
  EXPECT_EQ(script.unscripted, 0);
}

struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  std::size_t from;
  std::size_t to;
};

class BankWindowKeys : public BankWindow, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(BankWindowKeys, MoveTheWindowByAByteATileOrTheWholeWindowClampedToTheFile) {
  const KeyCase& c = GetParam();
  if (c.from != 0) typeOffset(QString::number(c.from));
  key(c.key, c.modifiers);
  expectWindowAt(c.to);
  EXPECT_EQ(state().sheetScroll, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BankWindowKeys,
    ::testing::Values(
        KeyCase{"TileForward", Qt::Key_Right, Qt::NoModifier, 0, 32},
        KeyCase{"TileBack", Qt::Key_Left, Qt::NoModifier, 100, 68},
        KeyCase{"ByteForward", Qt::Key_Right, Qt::ShiftModifier, 0, 1},
        KeyCase{"ByteBack", Qt::Key_Left, Qt::ShiftModifier, 100, 99},
        KeyCase{"WindowForward", Qt::Key_Right, Qt::ControlModifier, 5, 0x10005},
        KeyCase{"WindowBackStopsAtTheStart", Qt::Key_Left, Qt::ControlModifier, 100, 0},
        KeyCase{"NothingBeforeTheStart", Qt::Key_Left, Qt::NoModifier, 0, 0},
        KeyCase{"WindowForwardStopsAtTheLastWholeWindow", Qt::Key_Right, Qt::ControlModifier,
                kGameLength - kMaxBankBytes - 10, kGameLength - kMaxBankBytes},
        KeyCase{"NoWindowForwardFromTheLastWholeWindow", Qt::Key_Right, Qt::ControlModifier,
                kGameLength - kMaxBankBytes, kGameLength - kMaxBankBytes},
        KeyCase{"NoWindowForwardPastTheLastWholeWindow", Qt::Key_Right, Qt::ControlModifier,
                kGameLength - 10, kGameLength - 10},
        KeyCase{"WindowBackFromPastTheLastWholeWindow", Qt::Key_Left, Qt::ControlModifier,
                kGameLength - 10, kGameLength - kMaxBankBytes - 10},
        KeyCase{"ByteForwardPastTheLastWholeWindow", Qt::Key_Right, Qt::ShiftModifier,
                kGameLength - kMaxBankBytes, kGameLength - kMaxBankBytes + 1},
        KeyCase{"NothingPastTheLastByte", Qt::Key_Right, Qt::ShiftModifier, kGameLength - 1,
                kGameLength - 1}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// A tile file of one bank or less has no other window: Left and Right, with or without Shift or
// Ctrl, leave its window where it is (a 4096-byte file keeps every tile where the map's cells
// point) and repaint nothing; "Tile file offset..." still moves it.
TEST_F(BankWindow, TheWindowKeysDoNothingForAFileOfOneBankOrLess) {
  const std::pair<int, Qt::KeyboardModifiers> keys[] = {
      {Qt::Key_Right, Qt::NoModifier},      {Qt::Key_Left, Qt::NoModifier},
      {Qt::Key_Right, Qt::ShiftModifier},   {Qt::Key_Left, Qt::ShiftModifier},
      {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Left, Qt::ControlModifier}};
  for (const std::size_t length : {std::size_t{4096}, std::size_t{kMaxBankBytes}}) {
    SCOPED_TRACE(length);
    const std::vector<std::uint8_t> small = randomBytes(length, 5);
    openTileFile(1, makeFile("small.dat", small));
    ASSERT_EQ(state().curBank, 1);
    const std::vector<Color16> pixels = state().banks[1].pixels;
    for (const std::size_t at : {std::size_t{0}, std::size_t{40}}) {
      if (at != 0) typeOffset(QString::number(at));
      ASSERT_EQ(state().banks[1].offset, at) << "the offset dialog moves any file's window";
      const QString caption = viewer().windowTitle();
      const std::vector<Color16> shown = state().banks[1].pixels;
      viewer().mouseMovedTo(2 * 16 + 3, 2 * 16 + 3);
      ASSERT_EQ(pixelAt(viewer().grab().toImage(), 2 * 16, 2 * 16), 0xFFFF);
      for (const auto& [k, modifiers] : keys) {
        SCOPED_TRACE(::testing::Message() << "key " << k << " at " << at);
        key(k, modifiers);
        EXPECT_EQ(state().banks[1].offset, at);
        EXPECT_EQ(state().banks[1].pixels, shown);
        EXPECT_EQ(viewer().windowTitle(), caption);
      }
      EXPECT_EQ(pixelAt(viewer().grab().toImage(), 2 * 16, 2 * 16), 0xFFFF)
          << "no repaint wiped the hover frame";
    }
    EXPECT_NE(pixels, state().banks[1].pixels) << "the window at 40 shows other tiles";
  }
}

TEST_F(BankWindow, AShorterWindowKeepsTheSheetInsideItsRows) {
  for (int i = 0; i < 100; ++i) key(Qt::Key_Down);
  ASSERT_EQ(state().sheetScroll, 100);
  typeOffset(QString::number(kGameLength - 4096));  // 128 tiles: 8 rows
  EXPECT_EQ(state().banks[0].rows, 8);
  EXPECT_EQ(state().sheetScroll, 7);
}

TEST_F(BankWindow, TheStatusLineShowsTheFileOffsetOfTheTileUnderThePointer) {
  mapWindow().pointerReadoutAction->trigger();  // the readout of the status line on
  typeOffset("$1A000");
  viewer().mouseMovedTo(3 * 16 + 5, 2 * 16 + 5);  // tile 35
  EXPECT_EQ(mapWindow().pointerPanel->text(), "tile 35 ($023) @ $01A460, unused");
  key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(mapWindow().pointerPanel->text(), "tile 35 ($023) @ $01A461, unused")
      << "the same cell, one byte on";

  // A file of one window shown from its start tells no offsets, as ever.
  openTileFile(1, makeFile("small.dat", countingBytes(4096)));
  EXPECT_EQ(viewer().windowTitle(), "Tile Viewer [File #2] - small.dat");
  viewer().mouseMovedTo(5, 5);
  EXPECT_EQ(mapWindow().pointerPanel->text(),
            "tile 0 ($000), 1200 uses");  // the 40 x 30 map at start
}

// What was written into the window reaches the held file before the window moves, the save
// writes the whole file with every other byte as it was, and an undo after the move puts back
// exactly the bytes at the offset the write-back was made at.
TEST_F(BankWindow, EditsAndTheirUndoSurviveMovesAndTheSaveWritesTheWholeFile) {
  typeOffset("$1A000");
  state().editPixels.fill(state().activePalette[5]);
  writeBackAt(3, 0);  // tile 3: file bytes $1A060 .. $1A07F
  std::vector<std::uint8_t> edited = game;
  std::copy_n(state().banks[0].tileData.begin() + 3 * 32, 32, edited.begin() + 0x1A060);
  ASSERT_NE(edited, game);

  key(Qt::Key_Right, Qt::ShiftModifier);  // the window now starts one byte into the edit's run
  typeOffset("$90000");
  typeOffset("$1A001");
  EXPECT_TRUE(std::equal(edited.begin() + 0x1A001, edited.begin() + 0x1A001 + kMaxBankBytes,
                         state().banks[0].tileData.begin()))
      << "the edit was kept in the held file";

  script.answer(Answer::Yes);
  mapWindow().saveTileDataAction->trigger();
  EXPECT_EQ(readAll(gamePath.toStdString()), edited);

  // Undo at another offset: the bytes at $1A060 come back, in the held file and in the window.
  app->document->history().undo();
  EXPECT_EQ(state().banks[0].offset, 0x1A001u);
  EXPECT_TRUE(std::equal(game.begin() + 0x1A001, game.begin() + 0x1A001 + kMaxBankBytes,
                         state().banks[0].tileData.begin()));
  EXPECT_EQ(state().banks[0].modified, 1);
  app->document->history().redo();
  EXPECT_TRUE(std::equal(edited.begin() + 0x1A001, edited.begin() + 0x1A001 + kMaxBankBytes,
                         state().banks[0].tileData.begin()));
  app->document->history().undo();
  script.answer(Answer::Yes);
  mapWindow().saveTileDataAction->trigger();
  EXPECT_EQ(readAll(gamePath.toStdString()), game);
}

TEST_F(BankWindow, ASaveOverAFileThatChangedOnDiskAsksFirst) {
  writeBackAt(0, 0);
  std::vector<std::uint8_t> longer = game;
  longer.resize(kGameLength + 100, 0xAB);
  makeFile("game.sfc", longer);

  script.answer(Answer::Yes);  // save the tiles?
  script.answer(Answer::No);   // overwrite the changed file?
  mapWindow().saveTileDataAction->trigger();
  ASSERT_EQ(script.questions.size(), 2u);
  EXPECT_EQ(script.questions[1].text,
            "TILE file '" + gamePath +
                "' changed on disk since it was opened: it was 1048576 bytes long and is 1048676 "
                "bytes now.\nOverwrite it with the tile data of the editor?");
  EXPECT_EQ(script.questions[1].caption, "Save TILE File...");
  EXPECT_EQ(readAll(gamePath.toStdString()), longer) << "No leaves the file on disk alone";
  EXPECT_EQ(state().banks[0].modified, 1);

  // The shutdown asks the same; Cancel keeps the editor open with the work.
  script.answer(Answer::Yes);
  script.answer(Answer::Cancel);
  EXPECT_FALSE(mapWindow().close());
  EXPECT_EQ(readAll(gamePath.toStdString()), longer);

  script.answer(Answer::Yes);
  script.answer(Answer::Yes);
  mapWindow().saveTileDataAction->trigger();
  EXPECT_EQ(readAll(gamePath.toStdString()).size(), kGameLength);
  EXPECT_EQ(state().banks[0].modified, 0);
}

// An empty file and a file whose last window ends inside a tile: the window goes only where the
// file has bytes, and a save gives the file back as it was.
TEST_F(BankWindow, EmptyFilesAndWindowsEndingInsideATileKeepToTheFile) {
  const QString empty = makeFile("empty.dat", {});
  openTileFile(1, empty);
  key(Qt::Key_Right, Qt::ControlModifier);
  typeOffset("$1");
  EXPECT_EQ(state().banks[1].offset, 0u);
  EXPECT_EQ(script.notices.back(),
            "Offset $000001 lies past the end of the tile file, which is 0 bytes long.");

  const std::vector<std::uint8_t> ragged = randomBytes(kMaxBankBytes + 50, 3);
  const QString path = makeFile("ragged.dat", ragged);
  openTileFile(1, path);
  key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(state().banks[1].offset, 50u) << "the last window that holds a whole bank";
  EXPECT_EQ(state().banks[1].bytes, kMaxBankBytes);
  typeOffset("$10000");
  EXPECT_EQ(state().banks[1].offset, static_cast<std::size_t>(kMaxBankBytes));
  EXPECT_EQ(state().banks[1].bytes, 50);
  // N.E.S 1-Bitplane, bank 2's format: six whole tiles and the one the file ends in.
  EXPECT_EQ(state().banks[1].pixelCount, 7 * 64);
  EXPECT_EQ(state().banks[1].rows, 0);
  state().banks[1].modified = 1;
  script.answer(Answer::Yes);
  mapWindow().saveTileDataAction->trigger();
  EXPECT_EQ(readAll(path.toStdString()), ragged);
}

// Longer than 64 MiB: refused at once with its message, before anything is read, and nothing of
// the editor changes. The files are sparse, so they take no disk space.
TEST_F(BankWindow, FilesPast64MiBAreRefusedWithAClearMessage) {
  for (const qint64 length : {(qint64{64} << 20) + 1, qint64{1} << 30}) {
    SCOPED_TRACE(length);
    const QString big = QString::fromStdString(dir.file("huge.bin"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(length));
    file.close();
    script.notices.clear();
    openTileFile(1, big);
    EXPECT_EQ(script.notices, std::vector<QString>{"Could not Open Tile File: it is larger than "
                                                   "64 MiB (67108864 bytes)."});
    EXPECT_FALSE(state().bankLoaded(1));
    EXPECT_EQ(state().curBank, 0);

    script.notices.clear();
    openTilemap(big);
    EXPECT_EQ(script.notices, std::vector<QString>{"Could not Open Tilemap File: it is larger "
                                                   "than 64 MiB (67108864 bytes)."});
    QFile::remove(big);
  }
}

}  // namespace
}  // namespace quillet::test
