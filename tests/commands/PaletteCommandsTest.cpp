// The palette commands: save-state import, palette files, the swap and palette support.
#include <QDir>

#include "commands/CommandTest.h"
#include "support/NamedPipe.h"
#include "tileeditor/TileEditorWindow.h"

namespace quillet::test {
namespace {

// Runs the palette commands against a scripted user: a test queues the path to choose, calls the
// command, then compares the palette table, the pixels of the map and the notices. Two tables
// matter throughout, the built-in `defaultPalette` in use at the start and `loadedPalette`, which
// imports and loads fill. Filling that table and putting it in use are separate steps, so a load
// alone leaves the picture as it was until `swapPalettes` runs. Answers must be queued before the
// command, because the dialog is answered while the command runs.
constexpr std::size_t kWordsAt = 0x618;

// A save state of `size` bytes whose colour words at 0x618 are `words` (the rest 0x7FFF).
std::vector<std::uint8_t> saveState(std::size_t size, const std::vector<std::uint16_t>& words) {
  // The size may be anything, even less than 0x618: both bytes of a word are bounds-checked
  // separately below, so a state can end in the middle of a word. A size of 0x618 + 512 holds all
  // 256 words exactly.
  std::vector<std::uint8_t> bytes(size, 0);
  for (std::size_t i = 0; i < 256; ++i) {
    const std::uint16_t w = i < words.size() ? words[i] : 0x7FFF;
    if (kWordsAt + 2 * i < size) bytes[kWordsAt + 2 * i] = static_cast<std::uint8_t>(w & 0xFF);
    if (kWordsAt + 2 * i + 1 < size)
      bytes[kWordsAt + 2 * i + 1] = static_cast<std::uint8_t>(w >> 8);
  }
  return bytes;
}

// Both load helpers queue the path first and then run the command directly on the command object,
// without the menu.
class PaletteCommandsTest : public CommandTest {
 protected:
  // Bank 0 with one sheet row of tiles all colour 1 (NES 1-bitplane) and a map of tile 0.
  void showColourOne() {
    openTileFile(0, makeFilled("ones.dat", 128, 0xFF));
    openTilemap(makeFile("m.map", {}));
  }
  void importSaveState(const QString& path) {
    script.chooseFile(path);
    app->palettes->loadZstPalette();
  }
  void loadPaletteFile(const QString& path) {
    script.chooseFile(path);
    app->palettes->loadPalFile();
  }
};

TEST_F(PaletteCommandsTest, DialogsOfThePaletteCommands) {
  struct Case {
    // A pointer to member lets one loop run all three commands, each with its own expected dialog
    // settings.
    void (PaletteCommands::*command)();
    DialogKind kind;
    const char* title;
    const char* filter;
    const char* ext;
  };
  const Case cases[] = {
      {&PaletteCommands::loadZstPalette, DialogKind::Open, "Load a ZSNES savestate file...",
       "ZST files (*.zs*)|*.zs*", ".zs*"},
      {&PaletteCommands::loadPalFile, DialogKind::Open, "Load a SNES palette file...",
       "SNES palette files ( *.pal ) | *.pal", ".pal"},
      {&PaletteCommands::savePalFile, DialogKind::Save, "Save a SNES palette file...",
       "SNES palette files ( *.pal ) | *.pal", ".pal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    script.cancelDialog();
    (app->palettes.get()->*c.command)();
    const FileDialogSettings& d = lastDialog();
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.title, c.title);
    EXPECT_EQ(d.filter, c.filter);
    EXPECT_EQ(d.filterIndex, 1);
    EXPECT_EQ(d.defaultExt, c.ext);
    EXPECT_EQ(d.initialDir, startDir());
    EXPECT_TRUE(d.fileName.isEmpty());
  }
  // Cancelling is no failure: none of the three commands may leave a notice.
  EXPECT_TRUE(script.notices.empty());
  EXPECT_EQ(script.unscripted, 0);
}

TEST_F(PaletteCommandsTest, ImportRightAfterStartShowsOnlyAfterTheSwap) {
  showColourOne();
  const QImage before = mapView();
  EXPECT_EQ(pixelAt(before, 0, 0), defaultPalette[1]);

  importSaveState(makeFile("game.zst", saveState(0x618 + 512, {0x0000, 0x001F})));
  // The word 0x001F is full red. Its five red bits go to the top of the Color16 (0xF800), and its
  // bit 4 also becomes green's lowest bit (0x0020), which gives 0xF820.
  EXPECT_EQ(state().loadedPalette[1], 0xF820);
  // The state lists two words only, so entry 2 comes from the filler 0x7FFF, which is white.
  EXPECT_EQ(state().loadedPalette[2], 0xFFFF);
  EXPECT_TRUE(state().usingDefaultPalette());
  EXPECT_EQ(mapView(), before);
  EXPECT_TRUE(script.notices.empty());

  // The swap has to decode the tiles again with the imported colours; both the map and the sheet
  // buffer must show the result.
  app->palettes->swapPalettes();
  EXPECT_EQ(pixelAt(mapView(), 0, 0), 0xF820);
  EXPECT_EQ(state().sheetBuffer[0], 0xF820);
  app->palettes->swapPalettes();
  EXPECT_TRUE(state().usingDefaultPalette());
  EXPECT_EQ(pixelAt(mapView(), 0, 0), defaultPalette[1]);
}

TEST_F(PaletteCommandsTest, SwapRightAfterStartShowsTilesBlack) {
  showColourOne();
  app->palettes->swapPalettes();
  EXPECT_FALSE(state().usingDefaultPalette());
  // Nothing was loaded yet, so the loaded table is still all zeros and colour 1 is black.
  EXPECT_EQ(pixelAt(mapView(), 0, 0), 0x0000);
}

TEST_F(PaletteCommandsTest, SaveStateNamesAreJudgedByTheFileOwnExtension) {
  struct Case {
    std::string folder;
    std::string name;
    bool accepted;
  };
  // Upper and lower case both count, and ".zs" may stand without a further character. "zst" has no
  // dot and so no extension, and a dot in the folder name must not lend its extension to the file
  // inside.
  const Case cases[] = {
      {"", "GAME.ZS3", true},        {"", "quest.zs", true},
      {"", "game.sav", false},       {"", "zst", false},
      {"saves.zst", "state", false}, {"saves.zst", "state.sav", false},
      {"my.saves", "a.zS1", true},   {"ünï côde", "spiel 2.zst", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder + "/" + c.name);
    // Filled again for each case; otherwise the colour of an earlier accepted file would pass for
    // a change made by this one.
    state().loadedPalette.fill(0x1234);
    if (!c.folder.empty()) QDir().mkpath(QString::fromStdString(dir.file(c.folder)));
    const std::string rel = c.folder.empty() ? c.name : c.folder + "/" + c.name;
    importSaveState(makeFile(rel, saveState(0x618 + 512, {0x7C00})));
    // The word 0x7C00 is full blue with bit 4 clear, so it becomes 0x001F. A refused name leaves
    // the fill, and the refusal is silent.
    EXPECT_EQ(state().loadedPalette[0], c.accepted ? 0x001F : 0x1234);
    EXPECT_TRUE(script.notices.empty());
  }
}

TEST_F(PaletteCommandsTest, ShortSaveStatesChangeOnlyTheWholeWordsTheyHold) {
  state().loadedPalette.fill(0x1234);
  // Eleven bytes after 0x618 are five whole words and the low byte of a sixth: entries 0 to 4
  // change and entry 5 keeps the fill.
  importSaveState(makeFile("short.zst", saveState(0x618 + 11, {0x7FFF, 0x7FFF, 0x7FFF})));
  EXPECT_EQ(state().loadedPalette[4], 0xFFFF);
  EXPECT_EQ(state().loadedPalette[5], 0x1234) << "half a word is not used";

  // Both files end before 0x618, so entry 0 still has the white of the import above.
  importSaveState(makeFile("tiny.zst", saveState(100, {})));
  importSaveState(makeFile("empty.zst", {}));
  EXPECT_EQ(state().loadedPalette[0], 0xFFFF);
  EXPECT_EQ(state().loadedPalette[255], 0x1234);
  EXPECT_TRUE(script.notices.empty());
}

TEST_F(PaletteCommandsTest, UnopenableSaveStateIsReportedAndChangesNothing) {
  showColourOne();
  const QImage before = mapView();
  QDir().mkpath(QString::fromStdString(dir.file("folder.zst")));
  // Opening a pipe for reading normally blocks until a writer comes, and /dev/zero never ends, so
  // the import has to turn down what is no regular file instead of reading it.
  const NamedPipe pipe(dir.file("pipe.zst"));
  for (const std::string& bad :
       {dir.file("folder.zst"), dir.file("missing.zst"), pipe.path(), std::string("/dev/zero")}) {
    SCOPED_TRACE(bad);
    script.notices.clear();
    importSaveState(QString::fromStdString(bad));
    EXPECT_EQ(script.notices, std::vector<QString>{"Fatal Error: Unable to open *.ZST file."});
  }
  EXPECT_FALSE(pipe.hadToRelease()) << "the import waited on the pipe";
  // The table is still the zeros it had at the start.
  EXPECT_EQ(state().loadedPalette, (std::array<Color16, 256>{}));
  EXPECT_EQ(mapView(), before);
}

TEST_F(PaletteCommandsTest, PaletteFileRoundTripAndPartialLoad) {
  const std::string saved = dir.file("vga.pal");
  script.chooseFile(QString::fromStdString(saved));
  app->palettes->savePalFile();
  EXPECT_EQ(script.notices, std::vector<QString>{"Palette File Saved"});
  const std::vector<std::uint8_t> bytes = readAll(saved);
  ASSERT_EQ(bytes.size(), 512u);
  // Entry 6 of the built-in palette is 0xAAA0, written low byte first as a plain Color16 and not
  // as an SNES word. The loaded table is still zero here, so these bytes also show that the
  // built-in palette in use is what was saved.
  EXPECT_EQ(bytes[2 * 6], 0xA0);
  EXPECT_EQ(bytes[2 * 6 + 1], 0xAA);

  loadPaletteFile(QString::fromStdString(saved));
  EXPECT_EQ(script.notices.back(), "Palette File Loaded");
  for (int i = 0; i < 256; ++i) ASSERT_EQ(state().loadedPalette[i], defaultPalette[i]) << i;

  state().loadedPalette.fill(0x1234);
  // The bytes 0 to 9 make five entries: 0x00 and 0x01 give 0x0100, 0x08 and 0x09 give 0x0908.
  // Entries past the end of the file stay as they were.
  loadPaletteFile(makeFile("ten.pal", countingBytes(10)));
  EXPECT_EQ(state().loadedPalette[0], 0x0100);
  EXPECT_EQ(state().loadedPalette[4], 0x0908);
  EXPECT_EQ(state().loadedPalette[5], 0x1234);

  loadPaletteFile(makeFile("odd.pal", {0xAB, 0xCD, 0xEF}));
  // Entry 1 was 0x0302 after ten.pal. The third byte replaces its low half and the high byte 0x03
  // stays, unlike a save state, where half a word is dropped.
  EXPECT_EQ(state().loadedPalette[1], 0x03EF) << "only the low byte of the last entry";

  // 512 of the 2000 bytes fill the table; the rest must not be written past entry 255.
  loadPaletteFile(makeFilled("long.pal", 2000, 0x77));
  EXPECT_EQ(state().loadedPalette[255], 0x7777);
}

TEST_F(PaletteCommandsTest, LoadedPaletteFileShowsWhileLoadedTableIsActive) {
  showColourOne();
  app->palettes->swapPalettes();
  // With the loaded table already in use the load has to redraw by itself. The bytes 0x1F, 0x00
  // are the Color16 0x001F, blue; read as an SNES word they would be red.
  loadPaletteFile(makeFile("c.pal", {0x00, 0x00, 0x1F, 0x00}));
  EXPECT_EQ(pixelAt(mapView(), 0, 0), 0x001F);
}

TEST_F(PaletteCommandsTest, PaletteFileFailures) {
  QDir().mkpath(QString::fromStdString(dir.file("folder.pal")));
  state().loadedPalette.fill(0x1234);
  loadPaletteFile(QString::fromStdString(dir.file("missing.pal")));
  loadPaletteFile(QString::fromStdString(dir.file("folder.pal")));
  EXPECT_EQ(script.notices, (std::vector<QString>{"Could not Load SNES palette file.",
                                                  "Could not Load SNES palette file."}));
  EXPECT_EQ(state().loadedPalette[0], 0x1234);

  script.notices.clear();
  // Two ways a save cannot open its target: the path is a folder, or its parent folder does not
  // exist.
  script.chooseFile(QString::fromStdString(dir.file("folder.pal")));
  app->palettes->savePalFile();
  script.chooseFile(QString::fromStdString(dir.file("no folder/x.pal")));
  app->palettes->savePalFile();
  EXPECT_EQ(script.notices, (std::vector<QString>{"Could not Save SNES palette file.",
                                                  "Could not Save SNES palette file."}));
}

TEST_F(PaletteCommandsTest, PaletteSupportMenuItemTogglesTheRecolouring) {
  // Tile 0 all colour 1; the map's cell 0 uses palette number 1 (step 2 in NES 1-bitplane).
  openTileFile(0, makeFilled("ones.dat", 64, 0xFF));
  openTilemap(makeFile("m.map", {0x00, 0x04}));
  // The map word 0x0400 has palette number 1 in bits 10 to 12, so colour 1 is drawn from entry 1 *
  // 2 + 1 = 3.
  EXPECT_EQ(pixelAt(mapView(), 0, 0), defaultPalette[3]);
  const Color16 sheetBefore = state().sheetBuffer[0];

  mapWindow().paletteSupportAction->trigger();
  EXPECT_FALSE(state().paletteSupport);
  EXPECT_FALSE(mapWindow().paletteSupportAction->isChecked());
  // Without palette support the number in the map word is ignored and the tile's own colour 1 is
  // used.
  EXPECT_EQ(pixelAt(mapView(), 0, 0), defaultPalette[1]);
  EXPECT_EQ(state().sheetBuffer[0], sheetBefore) << "the sheet never applies palette numbers";

  // Called without the menu item, the command must still set the item's check mark, or the two
  // would disagree.
  app->palettes->togglePaletteSupport();
  EXPECT_TRUE(state().paletteSupport);
  EXPECT_TRUE(mapWindow().paletteSupportAction->isChecked());
  EXPECT_EQ(pixelAt(mapView(), 0, 0), defaultPalette[3]);

  // The refresh without a sender leaves the switch alone.
  app->document->refreshPalette();
  EXPECT_TRUE(state().paletteSupport);
  EXPECT_TRUE(mapWindow().paletteSupportAction->isChecked());
}

TEST_F(PaletteCommandsTest, OnlyTheBankInUseIsDecodedAgain) {
  openTileFile(1, makeFilled("b.dat", 64, 0xFF));
  openTileFile(0, makeFilled("a.dat", 64, 0xFF));
  // Bank 0 is decoded through the zeroed loaded table while bank 1 keeps pixels of the old
  // palette; those are brought up to date when bank 1 is in use and is decoded again.
  app->palettes->swapPalettes();
  EXPECT_EQ(state().banks[0].pixels[0], 0x0000);
  EXPECT_EQ(state().banks[1].pixels[0], defaultPalette[1]);
  app->tileFiles->swap();
  app->tileFiles->setFormat(NesOneBitplane);
  EXPECT_EQ(state().banks[1].pixels[0], 0x0000);
}

TEST_F(PaletteCommandsTest, WithoutTilesThePaletteCommandsChangeOnlyTheirOwnState) {
  // A marker value that the swap must clear, which shows that the sheet is redrawn even with no
  // tiles open.
  state().sheetBuffer[0] = 0x5555;
  app->palettes->swapPalettes();
  EXPECT_FALSE(state().usingDefaultPalette());
  EXPECT_EQ(state().sheetBuffer[0], 0);
  app->palettes->togglePaletteSupport();
  EXPECT_FALSE(state().paletteSupport);
  EXPECT_EQ(pixelAt(mapView(), 0, 0), kMapBackground);
}

}  // namespace
}  // namespace quillet::test
