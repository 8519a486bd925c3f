// NES screens in the editor: nametables opened into the map, drawn as the console draws them,
// edited by attribute areas and saved back byte for byte; NES and master palettes; CHR in ROMs.
#include <gtest/gtest.h>

#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "app/ProgramRun.h"
#include "commands/CommandTest.h"
#include "commands/FileOpening.h"
#include "formats/FileKind.h"
#include "formats/NesMasterPalette.h"
#include "formats/NesScreenFiles.h"
#include "platform/Messages.h"
#include "support/PngBytes.h"
#include "tileeditor/TileEditorWindow.h"

namespace quillet::test {
namespace {

// NES 2-bitplane tiles, 512 of them (both pattern tables): tile t is all colour index t mod 4,
// except tile 256 + t, which is all index 3 - t mod 4, so that the table drawn from shows.
std::vector<std::uint8_t> chrBytes() {
  std::vector<std::uint8_t> bytes(512 * 16, 0);
  for (int t = 0; t < 512; ++t) {
    const int index = t < 256 ? t % 4 : 3 - t % 4;
    for (int row = 0; row < 8; ++row) {
      bytes[t * 16 + row] = (index & 1) ? 0xFF : 0x00;
      bytes[t * 16 + 8 + row] = (index & 2) ? 0xFF : 0x00;
    }
  }
  return bytes;
}

// A nametable written from the layout by hand: tile byte (c + r) mod 256 at cell (c, r);
// attribute byte 0 uses all four quadrants (TL 0, TR 1, BL 2, BR 3), byte 9 is 0x1B (TL 3,
// TR 2, BL 1, BR 0), and byte 63 of the last half row is 0xA6: bits 0-3 on screen (TL 2,
// TR 1), bits 4-7 off screen.
std::vector<std::uint8_t> nametableBytes() {
  std::vector<std::uint8_t> bytes(1024, 0);
  for (int r = 0; r < 30; ++r) {
    for (int c = 0; c < 32; ++c) bytes[r * 32 + c] = static_cast<std::uint8_t>((c + r) % 256);
  }
  bytes[960 + 0] = 0xE4;
  bytes[960 + 9] = 0x1B;
  bytes[960 + 63] = 0xA6;
  return bytes;
}

// Background colour numbers; bytes 4, 8 and 12 are kept but never shown.
const std::vector<std::uint8_t> kNesPalette = {0x0F, 0x01, 0x21, 0x30, 0x05, 0x16, 0x27, 0x18,
                                               0x06, 0x1A, 0x2A, 0x3A, 0x07, 0x12, 0x22, 0x32};

// The console's picture, decoded here from the bytes alone: palette of cell (c, r) from its
// attribute byte and quadrant, the colour number from the palette bytes (index 0 the shared
// $3F00), the RGB from the master palette, each channel's top bits as RGB565.
Color16 consoleColour(const std::vector<std::uint8_t>& nametable,
                      const std::vector<std::uint8_t>& chr,
                      const std::vector<std::uint8_t>& palette, const MasterPalette& master, int c,
                      int r, int table) {
  const int attr = nametable[960 + (r / 4) * 8 + c / 4];
  const int shift = ((r % 4) / 2) * 4 + ((c % 4) / 2) * 2;
  const int pal = (attr >> shift) & 3;
  const int tile = nametable[r * 32 + c] + 256 * table;
  const int index = (chr[tile * 16] & 1) | (chr[tile * 16 + 8] & 1) << 1;
  const int number = (index == 0 ? palette[0] : palette[4 * pal + index]) & 0x3F;
  const int red = master[number * 3], green = master[number * 3 + 1], blue = master[number * 3 + 2];
  return static_cast<Color16>((red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3));
}

std::vector<std::uint8_t> fileBytes(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class NesScreens : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    openTileFile(0, makeFile("tiles.chr", chrBytes()));
    formatItem(NesTwoBitplane)->trigger();
    script.chooseFile(makeFile("screen.pal", kNesPalette));
    mapWindow().loadNesPaletteAction->trigger();
  }

  // Opens a nametable file through the menu with these choices in its dialog.
  void openNametable(const QString& path, std::vector<int> choices) {
    script.chooseFile(path);
    script.choose(std::move(choices));
    mapWindow().openNametableAction->trigger();
  }
  QString saveAs(const std::string& name) {
    const QString path = QString::fromStdString(dir.path() + "/" + name);
    script.chooseFile(path);
    mapWindow().saveNametableAsAction->trigger();
    return path;
  }
  void place(int cx, int cy) {
    QTest::mouseClick(mapWindow().mapView, Qt::RightButton, {}, QPoint(cx * 8 + 3, cy * 8 + 5));
  }
  // Every pixel of the 32 x 30 screen against the decoder above.
  void expectConsolePicture(const std::vector<std::uint8_t>& nametable, const MasterPalette& master,
                            int table, const std::vector<std::uint8_t>& palette = kNesPalette) {
    const QImage view = mapView();
    const std::vector<std::uint8_t> chr = chrBytes();
    int wrong = 0;
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 256; ++x) {
        if (pixelAt(view, x, y) !=
            consoleColour(nametable, chr, palette, master, x / 8, y / 8, table)) {
          ++wrong;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
};

TEST_F(NesScreens, OpenedNametableIsDrawnPixelForPixelAsTheConsoleShowsIt) {
  const std::vector<std::uint8_t> bytes = nametableBytes();
  openNametable(makeFile("screen.nam", bytes), {0});
  ASSERT_EQ(script.choiceRequests.size(), 1u);
  // One nametable: only the pattern table is asked.
  EXPECT_EQ(script.choiceRequests.back().lists.size(), 1u);
  EXPECT_TRUE(state().nametableMap());
  EXPECT_EQ(state().mainMap.cols, 32);
  EXPECT_EQ(state().mainMap.rows, 30);
  EXPECT_EQ(state().mainMap.modified, 0);
  expectConsolePicture(bytes, defaultMasterPalette(), 0);

  // The pattern table at $1000 draws tiles 256-511.
  openNametable(makeFile("high.nam", bytes), {1});
  expectConsolePicture(bytes, defaultMasterPalette(), 1);
  EXPECT_EQ(script.unscripted, 0);
}

TEST_F(NesScreens, SaveWritesTheFileBackByteForByteAndAPlaceSetsTheWholeArea) {
  const std::vector<std::uint8_t> bytes = nametableBytes();
  openNametable(makeFile("screen.nam", bytes), {0});
  EXPECT_EQ(fileBytes(saveAs("copy.nam")), bytes);

  // Palette 2 placed at (5, 3): attribute byte 1 (columns 4-7, rows 0-3), bottom-left quadrant.
  state().curTile = 0x47;
  state().curAttr = 2 << kPaletteShift;
  place(5, 3);
  for (const CellPos p : {CellPos{4, 2}, CellPos{5, 2}, CellPos{4, 3}, CellPos{5, 3}}) {
    EXPECT_EQ((state().mainMap.cell(p.col, p.row) & kPaletteMask) >> kPaletteShift, 2)
        << p.col << "," << p.row;
  }
  // The other cells keep their tiles; the area's picture changes with its palette.
  EXPECT_EQ(state().mainMap.cell(4, 2) & 0xFF, 6);
  EXPECT_EQ(state().mainMap.cell(5, 3) & 0xFF, 0x47);
  std::vector<std::uint8_t> expected = bytes;
  expected[3 * 32 + 5] = 0x47;
  expected[960 + 1] = 2 << 4;
  expectConsolePicture(expected, defaultMasterPalette(), 0);

  mapWindow().saveNametableAction->trigger();
  EXPECT_EQ(lastNotice(), "NES nametable Saved");
  EXPECT_EQ(fileBytes(QString::fromStdString(dir.path() + "/copy.nam")), expected);
  EXPECT_EQ(state().mainMap.modified, 0);

  // The whole place is one step.
  mapWindow().undoAction->trigger();
  EXPECT_EQ(state().mainMap.cell(4, 2), 6);
  EXPECT_EQ(state().mainMap.cell(5, 3), 8);

  // "Save tilemap" of a nametable map writes the nametable too, never tilemap entries.
  mapWindow().saveTilemapAction->trigger();
  EXPECT_EQ(fileBytes(QString::fromStdString(dir.path() + "/copy.nam")), bytes);
}

// A place on a nametable map re-renders the 2 x 2 cells of the area it set and nothing else: the
// rest of the map buffer keeps what it held, and the area holds what a full render draws.
TEST_F(NesScreens, AnAreaPlaceRendersOnlyThatAreasCells) {
  openNametable(makeFile("screen.nam", nametableBytes()), {0});
  std::vector<CellRect> announced;
  QObject::connect(app->document.get(), &EditorDocument::mapCellsChanged,
                   [&](CellRect r) { announced.push_back(r); });
  constexpr Color16 kUntouched = 0x1234;
  state().curTile = 0x47;
  for (const CellPos cell : {CellPos{5, 3}, CellPos{6, 3}, CellPos{9, 29}}) {
    state().curAttr = static_cast<std::uint16_t>(((cell.col + 1) % 4) << kPaletteShift);
    std::fill(state().mapBuffer.begin(), state().mapBuffer.end(), kUntouched);
    announced.clear();
    place(cell.col, cell.row);
    const CellPos area = attributeAreaOrigin(cell);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].col, area.col);
    EXPECT_EQ(announced[0].row, area.row);
    EXPECT_EQ(announced[0].cols, 2);
    EXPECT_EQ(announced[0].rows, 2);
    const std::vector<Color16> placed = state().mapBuffer;
    mapWindow().renderMap();
    int outsideDrawn = 0, insideWrong = 0;
    for (int y = 0; y < kMapBufferHeight; ++y) {
      for (int x = 0; x < kMapBufferWidth; ++x) {
        const bool inside = x / 16 == area.col / 2 && y / 16 == area.row / 2;
        const std::size_t k = static_cast<std::size_t>(y) * kMapBufferWidth + x;
        if (inside) insideWrong += placed[k] != state().mapBuffer[k];
        if (!inside) outsideDrawn += placed[k] != kUntouched;
      }
    }
    EXPECT_EQ(outsideDrawn, 0) << cell.col << "," << cell.row;
    EXPECT_EQ(insideWrong, 0) << cell.col << "," << cell.row;
  }
}

TEST_F(NesScreens, StatusLineTileEditorAndSizeKeysFollowTheConsole) {
  mapWindow().pointerReadoutAction->trigger();  // the readout of the status line on
  openNametable(makeFile("screen.nam", nametableBytes()), {1});
  QTest::mouseMove(mapWindow().mapView, QPoint(2 * 8 + 3, 1 * 8 + 3));  // cell (2, 1)
  mapWindow().mouseMovedTo(2 * 8 + 3, 1 * 8 + 3);
  EXPECT_EQ(mapWindow().pointerPanel->text(), "2,1 tile $03 @$1000 pal 1 area 1,0 attr 0=$E4");
  mapWindow().mouseMovedTo(1 * 8 + 3, 29 * 8 + 3);  // cell (1, 29): the last half row
  EXPECT_EQ(mapWindow().pointerPanel->text(), "1,29 tile $1E @$1000 pal 0 area 0,14 attr 56=$00");
  mapWindow().mouseMovedTo(29 * 8 + 3, 28 * 8 + 3);  // cell (29, 28): byte 63 with its hidden bits
  EXPECT_EQ(mapWindow().pointerPanel->text(), "29,28 tile $39 @$1000 pal 2 area 14,14 attr 63=$A6");

  TileEditorWindow& editor = *app->tileEditor;
  EXPECT_FALSE(editor.vFlipBitButton->isEnabled());
  EXPECT_FALSE(editor.hFlipBitButton->isEnabled());
  EXPECT_FALSE(editor.priorityBitButton->isEnabled());
  EXPECT_FALSE(editor.paletteBit4Button->isEnabled());
  EXPECT_TRUE(editor.paletteBit2Button->isEnabled());
  EXPECT_TRUE(editor.paletteBit1Button->isEnabled());

  mapWindow().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mapWindow()));
  QTest::keyClick(&mapWindow(), Qt::Key_Left);
  QTest::keyClick(&mapWindow(), Qt::Key_Down);
  EXPECT_EQ(state().mainMap.cols, 32);
  EXPECT_EQ(state().mainMap.rows, 30);

  // A tilemap opened after it is a tilemap again, with all its buttons.
  openTilemap(makeFile("level.map", std::vector<std::uint8_t>(1920, 0)));
  EXPECT_FALSE(state().nametableMap());
  EXPECT_TRUE(editor.vFlipBitButton->isEnabled());
}

TEST_F(NesScreens, FilesOfSeveralNametablesLieAsChosen) {
  std::vector<std::uint8_t> two = nametableBytes();
  std::vector<std::uint8_t> second = nametableBytes();
  second[0] = 0x99;
  two.insert(two.end(), second.begin(), second.end());
  openNametable(makeFile("two.nam", two), {1, 0});  // stacked
  ASSERT_EQ(script.choiceRequests.back().lists.size(), 2u);
  EXPECT_EQ(state().mainMap.cols, 32);
  EXPECT_EQ(state().mainMap.rows, 60);
  EXPECT_EQ(state().mainMap.cell(0, 30) & 0xFF, 0x99);
  EXPECT_EQ(fileBytes(saveAs("two-copy.nam")), two);

  std::vector<std::uint8_t> four = two;
  four.insert(four.end(), two.begin(), two.end());
  openNametable(makeFile("four.nam", four), {2, 0});  // 2 x 2
  EXPECT_EQ(state().mainMap.cols, 64);
  EXPECT_EQ(state().mainMap.rows, 60);
  EXPECT_EQ(state().mainMap.cell(32, 0) & 0xFF, 0x99);
  EXPECT_EQ(fileBytes(saveAs("four-copy.nam")), four);

  // Four side by side are wider than the map: refused, the map kept.
  openNametable(makeFile("wide.nam", four), {0, 0});
  EXPECT_EQ(lastNotice(), messageText(Message::NesNametableTooWide));
  EXPECT_EQ(state().mainMap.cols, 64);
}

TEST_F(NesScreens, BadLengthsAreRefusedWithTheirLengthAndNothingChanges) {
  openNametable(makeFile("screen.nam", nametableBytes()), {0});
  const std::vector<MapEntry> before(state().mainMap.entries.begin(),
                                     state().mainMap.entries.begin() + 960);
  script.chooseFile(makeFile("odd.nam", std::vector<std::uint8_t>(1000, 1)));
  mapWindow().openNametableAction->trigger();
  EXPECT_EQ(lastNotice(),
            "Could not Open NES nametable: the file is 1000 bytes long; a nametable file is 960, "
            "1024, 2048 or 4096 bytes long.");
  script.chooseFile(makeFile("big.nam", std::vector<std::uint8_t>(5000, 1)));
  mapWindow().openNametableAction->trigger();
  EXPECT_NE(lastNotice().indexOf("5000 bytes"), -1);
  EXPECT_EQ(
      std::vector<MapEntry>(state().mainMap.entries.begin(), state().mainMap.entries.begin() + 960),
      before);

  // A master palette of the wrong length is refused and the current one kept.
  script.chooseFile(makeFile("short.pal", std::vector<std::uint8_t>(191, 0xFF)));
  mapWindow().loadMasterPaletteAction->trigger();
  EXPECT_NE(lastNotice().indexOf("191 bytes"), -1);
  EXPECT_EQ(app->document->nes().master, defaultMasterPalette());
  expectConsolePicture(nametableBytes(), defaultMasterPalette(), 0);
  script.chooseFile(makeFile("short.pal", std::vector<std::uint8_t>(15, 0)));
  mapWindow().loadNesPaletteAction->trigger();
  EXPECT_NE(lastNotice().indexOf("15 bytes"), -1);
  EXPECT_EQ(script.unscripted, 0);
}

TEST_F(NesScreens, APaletteAreaLoadsItsFirst32BytesAndSavesBackWhole) {
  openNametable(makeFile("screen.nam", nametableBytes()), {0});
  // A game's 256-byte palette area: the palette first, other data after it.
  std::vector<std::uint8_t> area(256);
  for (std::size_t i = 0; i < area.size(); ++i) area[i] = static_cast<std::uint8_t>(i * 5 + 1);
  std::copy(kNesPalette.rbegin(), kNesPalette.rend(), area.begin());
  const std::vector<std::uint8_t> palette(area.begin(), area.begin() + 32);
  script.chooseFile(makeFile("palette.dat", area));
  mapWindow().loadNesPaletteAction->trigger();
  EXPECT_EQ(lastNotice(),
            "The file is 256 bytes long: its first 32 bytes were loaded as the NES palette. A "
            "save writes the other bytes back as they are.");
  expectConsolePicture(nametableBytes(), defaultMasterPalette(), 0, palette);

  const QString saved = QString::fromStdString(dir.path() + "/again.dat");
  script.chooseFile(saved);
  mapWindow().saveNesPaletteAction->trigger();
  EXPECT_EQ(fileBytes(saved), area);

  // Between a whole palette and an area: refused, the palette kept.
  script.chooseFile(makeFile("odd.pal", std::vector<std::uint8_t>(48, 0x0F)));
  mapWindow().loadNesPaletteAction->trigger();
  EXPECT_EQ(lastNotice(),
            "Could not Load NES palette: the file is 48 bytes long; an NES palette file is 16 or "
            "32 bytes long, a palette area 64 to 256 bytes.");
  expectConsolePicture(nametableBytes(), defaultMasterPalette(), 0, palette);
}

TEST_F(NesScreens, MasterPaletteGivesTheColoursAndThePaletteSavesBack) {
  openNametable(makeFile("screen.nam", nametableBytes()), {0});
  MasterPalette master{};
  for (std::size_t i = 0; i < master.size(); ++i) master[i] = static_cast<std::uint8_t>(i * 4 + 3);
  std::vector<std::uint8_t> file(master.begin(), master.end());
  file.resize(1536, 0x55);  // the emphasis variants, not taken
  script.chooseFile(makeFile("emu.pal", file));
  mapWindow().loadMasterPaletteAction->trigger();
  EXPECT_EQ(app->document->nes().master, master);
  expectConsolePicture(nametableBytes(), master, 0);
  // Entries 0-15 of the palette in use, entry 0 of every subpalette the shared one.
  for (int e = 0; e < 16; ++e) {
    const int number = kNesPalette[(e & 3) == 0 ? 0 : e];
    EXPECT_EQ(state().activePalette[e], static_cast<Color16>((master[number * 3] >> 3) << 11 |
                                                             (master[number * 3 + 1] >> 2) << 5 |
                                                             (master[number * 3 + 2] >> 3)))
        << e;
  }

  const QString saved = QString::fromStdString(dir.path() + "/out.pal");
  script.chooseFile(saved);
  mapWindow().saveNesPaletteAction->trigger();
  EXPECT_EQ(fileBytes(saved), kNesPalette);
}

// A double-click on a swatch of the NES palette offers the 64 master colours; the number
// chosen goes into the palette byte the entry shows (byte 0 for entry 0 of every subpalette),
// one undo step, and "Save NES palette" writes it.
TEST_F(NesScreens, EditingAnNesEntryPicksAMasterColourAsOneStepAndSavesItsNumber) {
  openNametable(makeFile("screen.nam", nametableBytes()), {0});
  QWidget* picker = app->tileEditor->colourPicker;
  const auto doubleClickSwatch = [&](int entry) {
    QTest::mouseDClick(picker, Qt::LeftButton, {},
                       QPoint(6 * (entry % 16) + 3, 6 * (entry / 16) + 3));
  };
  const MasterPalette& master = defaultMasterPalette();
  const auto expectEntriesShow = [&](const std::vector<std::uint8_t>& numbers) {
    for (int e = 0; e < 16; ++e) {
      EXPECT_EQ(state().activePalette[e], masterColour(master, numbers[(e & 3) == 0 ? 0 : e])) << e;
    }
    EXPECT_TRUE(std::equal(numbers.begin(), numbers.end(),
                           app->document->nes().palette.background.begin()));
    expectConsolePicture(nametableBytes(), master, 0, numbers);
  };

  script.chooseNesColour(0x2C);
  doubleClickSwatch(6);
  ASSERT_EQ(script.nesColourRequests.size(), 1u);
  EXPECT_TRUE(script.colourRequests.empty()) << "no SNES channels for an NES palette";
  const NesColourRequest& asked = script.nesColourRequests[0];
  EXPECT_EQ(asked.entry, 6);
  EXPECT_EQ(asked.number, 0x27);
  for (int n = 0; n < 64; ++n) {
    EXPECT_EQ(asked.colours[n], masterColour(master, static_cast<std::uint8_t>(n))) << n;
  }
  std::vector<std::uint8_t> one = kNesPalette;
  one[6] = 0x2C;
  expectEntriesShow(one);

  // Entry 8 is the shared colour: byte 0 changes, and entries 0, 4, 8 and 12 with it.
  script.chooseNesColour(0x11);
  doubleClickSwatch(8);
  EXPECT_EQ(script.nesColourRequests.back().number, 0x0F);
  std::vector<std::uint8_t> two = one;
  two[0] = 0x11;
  expectEntriesShow(two);
  EXPECT_EQ(two[8], 0x06) << "byte 8 is kept, not shown";

  // Cancel, or OK on the number it has, makes no step.
  const int steps = app->document->history().stack().count();
  script.cancelNesColour();
  doubleClickSwatch(5);
  script.chooseNesColour(0x16);
  doubleClickSwatch(5);
  EXPECT_EQ(app->document->history().stack().count(), steps);

  mapWindow().undoAction->trigger();
  expectEntriesShow(one);
  mapWindow().undoAction->trigger();
  expectEntriesShow(kNesPalette);
  mapWindow().redoAction->trigger();
  expectEntriesShow(one);
  EXPECT_EQ(state().mainMap.modified, 0) << "the map's file does not change";

  const QString saved = QString::fromStdString(dir.path() + "/edited.pal");
  script.chooseFile(saved);
  mapWindow().saveNesPaletteAction->trigger();
  EXPECT_EQ(fileBytes(saved), one);

  // A palette file loaded over it makes the entries plain colours again: the SNES dialog.
  script.chooseFile(makeFile("plain.pal", std::vector<std::uint8_t>(512, 0x21)));
  mapWindow().loadPalFileAction->trigger();
  script.cancelColour();
  doubleClickSwatch(6);
  EXPECT_EQ(script.colourRequests.size(), 1u);
  EXPECT_EQ(script.nesColourRequests.size(), 4u);
  // The undo of the pick gives the numbers back and leaves that file's colours shown.
  const std::array<Color16, 256> plain = state().loadedPalette;
  mapWindow().undoAction->trigger();
  EXPECT_EQ(app->document->nes().palette.background[6], 0x27);
  EXPECT_EQ(state().loadedPalette, plain);
  EXPECT_EQ(script.unscripted, 0);
}

// A palette byte past 0x3F shows the master colour of its low six bits, and the dialog offers
// that number: OK on it leaves the byte as read, with its high bits, and records no step.
TEST_F(NesScreens, OkOnTheNumberAByteAlreadyShowsKeepsItsHighBits) {
  std::vector<std::uint8_t> palette = kNesPalette;
  palette[5] = 0x56;
  script.chooseFile(makeFile("high.pal", palette));
  mapWindow().loadNesPaletteAction->trigger();
  openNametable(makeFile("screen.nam", nametableBytes()), {0});
  const int steps = app->document->history().stack().count();
  script.chooseNesColour(0x16);
  QTest::mouseDClick(app->tileEditor->colourPicker, Qt::LeftButton, {}, QPoint(6 * 5 + 3, 3));
  ASSERT_EQ(script.nesColourRequests.size(), 1u);
  EXPECT_EQ(script.nesColourRequests[0].number, 0x16);
  EXPECT_EQ(app->document->nes().palette.background[5], 0x56);
  EXPECT_EQ(app->document->history().stack().count(), steps);
  const QString saved = QString::fromStdString(dir.path() + "/kept.pal");
  script.chooseFile(saved);
  mapWindow().saveNesPaletteAction->trigger();
  EXPECT_EQ(fileBytes(saved), palette);
  EXPECT_EQ(script.unscripted, 0);
}

// An NES palette loaded after a pick replaces what the pick set: its undo then takes nothing back,
// and the screen and "Save NES palette" keep the palette loaded.
TEST_F(NesScreens, UndoingAPickAfterAnotherNesPaletteLoadedKeepsThatPalette) {
  openNametable(makeFile("screen.nam", nametableBytes()), {0});
  script.chooseNesColour(0x2C);
  QTest::mouseDClick(app->tileEditor->colourPicker, Qt::LeftButton, {}, QPoint(6 * 6 + 3, 3));
  ASSERT_EQ(app->document->nes().palette.background[6], 0x2C);
  const std::vector<std::uint8_t> other(16, 0x30);
  script.chooseFile(makeFile("other.pal", other));
  mapWindow().loadNesPaletteAction->trigger();
  mapWindow().undoAction->trigger();
  EXPECT_TRUE(
      std::equal(other.begin(), other.end(), app->document->nes().palette.background.begin()));
  expectConsolePicture(nametableBytes(), defaultMasterPalette(), 0, other);
  const QString saved = QString::fromStdString(dir.path() + "/kept.pal");
  script.chooseFile(saved);
  mapWindow().saveNesPaletteAction->trigger();
  EXPECT_EQ(fileBytes(saved), other);
  EXPECT_EQ(script.unscripted, 0);
}

TEST_F(NesScreens, AttributeAreaLinesAreDrawnOverTheMap) {
  openNametable(makeFile("screen.nam", nametableBytes()), {0});
  const QImage plain = mapView();
  mapWindow().showNesAreasAction->trigger();
  const QImage lined = mapView();
  // A line at the first pixel column of map column 2 (16 x 16 areas) and 4 (32 x 32).
  int changed16 = 0, changed32 = 0, changedOdd = 0;
  for (int y = 0; y < 240; ++y) {
    if (y % 16 == 0) continue;  // the rows' lines cross every column
    changed16 += plain.pixel(16, y) != lined.pixel(16, y);
    changed32 += plain.pixel(32, y) != lined.pixel(32, y);
    changedOdd += plain.pixel(8, y) != lined.pixel(8, y);
  }
  EXPECT_GT(changed16, 0);
  EXPECT_GT(changed32, 200);
  EXPECT_EQ(changedOdd, 0);
}

TEST_F(NesScreens, HeadlessRenderDrawsThePictureOfTheMapView) {
  const QString names = makeFile("screen.nam", nametableBytes());
  MasterPalette master = defaultMasterPalette();
  std::reverse(master.begin(), master.end());
  const QString masterFile =
      makeFile("emu.pal", std::vector<std::uint8_t>(master.begin(), master.end()));
  openNametable(names, {0});
  script.chooseFile(masterFile);
  mapWindow().loadMasterPaletteAction->trigger();
  const QImage view = mapView();

  const QString out = QString::fromStdString(dir.file("screen.png"));
  const ProgramRun r = runQuillet({"render", "--nametable", names, "--tiles",
                                   QString::fromStdString(dir.file("tiles.chr")), "--nes-palette",
                                   QString::fromStdString(dir.file("screen.pal")), "--master",
                                   masterFile, "-o", out});
  ASSERT_TRUE(r.finished);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QImage png(out);
  ASSERT_EQ(png.size(), QSize(256, 240));
  int wrong = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 256; ++x) wrong += pixelAt(png, x, y) != pixelAt(view, x, y);
  }
  EXPECT_EQ(wrong, 0);

  // A master palette of another length is refused.
  const ProgramRun bad =
      runQuillet({"render", "--nametable", names, "--tiles",
                  QString::fromStdString(dir.file("tiles.chr")), "--nes-palette",
                  QString::fromStdString(dir.file("screen.pal")), "--master", names, "-o", out});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.indexOf("192 or 1536"), -1) << bad.err.toStdString();
}

// Each save of a nametable map (Save NES nametable, its "as...", Save tilemap) over a file
// something else rewrote asks first: No leaves the other bytes, Yes writes the map. The stamp of
// the editor's own save is kept, so the next save asks nothing.
TEST_F(NesScreens, ASaveOverANametableChangedOnDiskAsksFirstAndKeepsTheStampItWrote) {
  const QString path = makeFile("screen.nam", nametableBytes());
  enum class How { Save, SaveAs, SaveTilemap };
  for (const How how : {How::Save, How::SaveAs, How::SaveTilemap}) {
    openNametable(path, {0});
    state().curTile = 0x47;
    state().curAttr = 0;
    place(1, 1);
    std::vector<std::uint8_t> ours =
        mapNametableBytes(app->document->nes().record, state().mainMap);
    std::vector<std::uint8_t> theirs = nametableBytes();
    theirs[100] = 0x5A;
    dir.write("screen.nam", theirs);
    for (const Answer overwrite : {Answer::No, Answer::Yes}) {
      script.questions.clear();
      script.answer(overwrite);
      if (how == How::Save) {
        mapWindow().saveNametableAction->trigger();
      } else if (how == How::SaveAs) {
        script.chooseFile(path);
        mapWindow().saveNametableAsAction->trigger();
      } else {
        mapWindow().saveTilemapAction->trigger();
      }
      ASSERT_EQ(script.questions.size(), 1u);
      EXPECT_EQ(script.questions[0].text,
                "MAP file '" + path +
                    "' changed on disk since it was opened: it was 1024 bytes long and is 1024 "
                    "bytes now.\nOverwrite it with the map of the editor?");
      EXPECT_EQ(fileBytes(path), overwrite == Answer::Yes ? ours : theirs);
      EXPECT_EQ(state().mainMap.modified != 0, overwrite == Answer::No);
    }
    place(2, 1);
    script.questions.clear();
    mapWindow().saveNametableAction->trigger();
    EXPECT_TRUE(script.questions.empty()) << "the editor's own save is no outside change";
    EXPECT_EQ(lastNotice(), "NES nametable Saved");
    EXPECT_EQ(script.unscripted, 0);
  }
}

// A nametable opened or saved goes on the recent list and reopens from there as the nametable
// it was read as: the same layout and pattern table, without the dialog. A file that now holds
// another count of nametables asks again, starting at its pattern table.
TEST_F(NesScreens, ANametableReopensFromRecentFilesAsItWasOpened) {
  std::vector<std::uint8_t> two = nametableBytes();
  std::vector<std::uint8_t> second = nametableBytes();
  second[0] = 0x99;
  two.insert(two.end(), second.begin(), second.end());
  const QString path = makeFile("two.nam", two);
  openNametable(path, {1, 1});  // stacked, $1000
  openTilemap(makeFile("level.map", std::vector<std::uint8_t>(1920, 0)));
  ASSERT_FALSE(state().nametableMap());

  const auto reopen = [&](const QString& file) {
    mapWindow().fillRecentFilesMenu();
    for (QAction* item : mapWindow().recentFilesMenu->actions()) {
      if (item->text().endsWith(QFileInfo(file).fileName())) return item->trigger();
    }
    ADD_FAILURE() << "not on the recent list: " << file.toStdString();
  };
  const std::size_t asked = script.choiceRequests.size();
  reopen(path);
  EXPECT_EQ(script.choiceRequests.size(), asked);
  ASSERT_TRUE(state().nametableMap());
  EXPECT_EQ(state().mapFileName, path.toStdString());
  EXPECT_EQ(state().mainMap.cols, 32);
  EXPECT_EQ(state().mainMap.rows, 60);
  EXPECT_EQ(state().mainMap.cell(0, 30), 0x99 + 256);
  EXPECT_EQ(app->document->nes().record.table, PatternTable::High);

  // Saved under another name: that one reopens as a nametable too.
  const QString copy = saveAs("copy.nam");
  openTilemap(QString::fromStdString(dir.file("level.map")));
  reopen(copy);
  EXPECT_EQ(script.choiceRequests.size(), asked);
  EXPECT_TRUE(state().nametableMap());
  EXPECT_EQ(state().mainMap.rows, 60);
  EXPECT_EQ(fileBytes(saveAs("copy2.nam")), two);

  // Now a single nametable: the layout no longer fits, so the dialog asks, at $1000.
  dir.write("two.nam", nametableBytes());
  script.choose({1});
  reopen(path);
  ASSERT_EQ(script.choiceRequests.size(), asked + 1);
  ASSERT_EQ(script.choiceRequests.back().lists.size(), 1u);
  EXPECT_EQ(script.choiceRequests.back().lists[0].initial, 1);
  EXPECT_EQ(state().mainMap.rows, 30);

  // Opened as a tile file, the same name reopens as one.
  openTileFile(1, path);
  openTilemap(QString::fromStdString(dir.file("level.map")));
  reopen(path);
  EXPECT_FALSE(state().nametableMap());
  EXPECT_EQ(state().banks[state().curBank].fileName, path.toStdString());
  EXPECT_EQ(script.unscripted, 0);
}

TEST_F(NesScreens, AnImportedPictureMapIsNoNametableUntilItsUndo) {
  openNametable(makeFile("screen.nam", nametableBytes()), {0});
  QImage picture(16, 8, QImage::Format_RGB32);
  picture.fill(Qt::black);
  script.setImportOptions({});
  script.chooseFile(makeFile("small.png", toBytes(pngOf(picture))));
  mapWindow().importPictureAction->trigger();
  ASSERT_EQ(state().mainMap.cols, 2);
  EXPECT_FALSE(state().nametableMap());
  mapWindow().undoAction->trigger();
  EXPECT_TRUE(state().nametableMap());
  EXPECT_EQ(state().mainMap.cols, 32);
  EXPECT_EQ(fileBytes(saveAs("back.nam")), nametableBytes());
}

// An iNES ROM of one 16 KiB PRG bank and one 8 KiB CHR bank, the CHR bytes counting.
std::vector<std::uint8_t> romBytes(int chrBanks, std::size_t length) {
  std::vector<std::uint8_t> rom(length, 0xEA);
  const std::uint8_t header[16] = {'N', 'E', 'S', 0x1A, 1, static_cast<std::uint8_t>(chrBanks)};
  std::copy(std::begin(header), std::end(header), rom.begin());
  for (std::size_t i = 16 + 16384; i < rom.size(); ++i) rom[i] = static_cast<std::uint8_t>(i * 7);
  return rom;
}

// "Open tiles file" opens a ROM as any file, from its first byte in the bank's own format; the
// status line says where the CHR data lies.
TEST_F(NesScreens, TheTileFileItemOpensARomAtItsStartAndTheStatusLineNamesItsChr) {
  mapWindow().pointerReadoutAction->trigger();  // the readout of the status line on
  const std::size_t full = 16 + 16384 + 8192;
  const TileFormat own = static_cast<TileFormat>(state().banks[1].format);
  QAction* checked = mapWindow().formatGroup->checkedAction();
  ASSERT_NE(own, NesTwoBitplane);
  openTileFile(1, makeFile("game.nes", romBytes(1, full)));
  EXPECT_EQ(state().banks[1].offset, 0u);
  EXPECT_EQ(state().banks[1].format, own);
  EXPECT_EQ(mapWindow().formatGroup->checkedAction(), checked);
  EXPECT_EQ(state().banks[1].tileData[0], 'N');
  EXPECT_TRUE(script.notices.empty());
  EXPECT_EQ(mapWindow().pointerPanel->text(), "NES ROM: CHR data at $004010 (Tile file offset...)");
  // A ROM whose CHR data is not all there, or that has none, is named nowhere.
  mapWindow().pointerPanel->setText(QString());
  openTileFile(1, makeFile("cut.nes", romBytes(1, full - 100)));
  EXPECT_EQ(state().banks[1].offset, 0u);
  EXPECT_TRUE(script.notices.empty());
  EXPECT_TRUE(mapWindow().pointerPanel->text().isEmpty());
}

// File > "NES screens" > "Open CHR of an NES ROM..." (and the command line, drops and the recent
// files) open a ROM at its CHR data in N.E.S 2-Bitplane.
TEST_F(NesScreens, RomOpensAtItsChrAndTheOffsetDialogNamesTheParts) {
  const std::size_t full = 16 + 16384 + 8192;
  const auto openRom = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
    script.chooseFile(makeFile(name, bytes));
    mapWindow().openRomChrAction->trigger();
  };
  app->tileFiles->swap();
  openRom("game.nes", romBytes(1, full));
  EXPECT_EQ(lastDialog().title, "Open CHR of an NES ROM...");
  EXPECT_EQ(lastDialog().filter, "NES ROMs ( *.nes ) | *.nes; All files ( *.* ) | *.*");
  EXPECT_EQ(state().curBank, 1);
  EXPECT_EQ(state().banks[1].offset, 16u + 16384u);
  EXPECT_EQ(state().banks[1].format, NesTwoBitplane);
  EXPECT_EQ(state().banks[1].tileData[0], static_cast<std::uint8_t>((16 + 16384) * 7));

  // An edit of CHR tile 2 saves the whole ROM back with only that tile's bytes changed.
  EditorState& s = state();
  app->document->changeBankTiles(1, {2}, [&] {
    for (int i = 0; i < 16; ++i) s.banks[1].tileData[2 * 16 + i] ^= 0xFF;
  });
  const QString saved = QString::fromStdString(dir.file("saved.nes"));
  script.chooseFile(saved);
  mapWindow().saveTileDataAsAction->trigger();
  std::vector<std::uint8_t> expected = romBytes(1, full);
  for (std::size_t i = 16 + 16384 + 32; i < 16 + 16384 + 48; ++i) expected[i] ^= 0xFF;
  EXPECT_EQ(fileBytes(saved), expected);

  script.cancelText();
  mapWindow().tileFileOffsetAction->trigger();
  ASSERT_FALSE(script.textRequests.empty());
  EXPECT_TRUE(script.textRequests.back().prompt.endsWith(
      "Parts of this NES ROM: header $000000, PRG 0 $000010, CHR 0 $004010."))
      << script.textRequests.back().prompt.toStdString();

  openRom("chrram.nes", romBytes(0, 16 + 16384));
  EXPECT_EQ(state().banks[1].offset, 0u);
  EXPECT_NE(lastNotice().indexOf("CHR RAM"), -1);

  openRom("cut.nes", romBytes(1, full - 100));
  EXPECT_EQ(state().banks[1].offset, 0u);
  EXPECT_NE(lastNotice().indexOf("claims more PRG or CHR"), -1);

  // A file without the header is no ROM: refused, the bank kept.
  const std::string kept = state().banks[1].fileName;
  const QString plain = makeFile("plain.dat", std::vector<std::uint8_t>(64, 1));
  script.chooseFile(plain);
  mapWindow().openRomChrAction->trigger();
  EXPECT_EQ(lastNotice(), "Could not open '" + plain + "' as an NES ROM: it has no iNES header.");
  EXPECT_EQ(state().banks[1].fileName, kept);

  // The recent files (as the command line and drops) open a ROM at its CHR too.
  const QString game = makeFile("again.nes", romBytes(1, full));
  app->tileFiles->swap();
  app->opening->open(FileKind::TileFile, game, 0);
  EXPECT_EQ(state().banks[0].fileName, game.toStdString());
  EXPECT_EQ(state().banks[0].offset, 16u + 16384u);
  EXPECT_EQ(state().banks[0].format, NesTwoBitplane);
}

}  // namespace
}  // namespace quillet::test
