// File > the CGRAM and paint-program palette items, driven through the menu: what they load
// shows on the map as the console draws it, what they save is the palette in use, and what they
// refuse changes nothing.
#include <QDir>
#include <QMenu>
#include <filesystem>
#include <functional>

#include "commands/CommandTest.h"
#include "commands/FileOpening.h"
#include "formats/FileKind.h"

namespace quillet::test {
namespace {

// The SNES colour word as Color16 (green's lowest bit is bit 4 of the word), and back.
Color16 wordToColour(unsigned w) {
  // Red moves from the low five bits to the top, blue from the top to the bottom, and green takes
  // six bits starting at bit 4. For 0x0862 that is red 2, green 6 and blue 2: 0x1000 + 0x00C0 +
  // 0x0002 = 0x10C2.
  return static_cast<Color16>(((w & 0x1F) << 11) | (((w >> 4) & 0x3F) << 5) | ((w >> 10) & 0x1F));
}
unsigned colourToWord(Color16 c) {
  // Green's lowest bit is dropped, so 0xF820 goes back to 0x001F. Any word with bit 15 clear
  // therefore survives the way to a Color16 and back, while a Color16 may lose that green bit on
  // the way to a word.
  return (c >> 11) | (((c >> 6) & 31) << 5) | ((c & 31) << 10);
}

// `count` words, each its own colour, starting at `first`, low byte first.
std::vector<std::uint8_t> cgramFile(std::size_t count, unsigned first) {
  // The step 0x0843 is odd, so no word repeats within 256 entries and an entry loaded at the wrong
  // place is noticed. The mask keeps bit 15 clear, which the byte-for-byte save test depends on
  // because a Color16 has no room for that bit. Starting at 0x001F, word 1 is 0x0862.
  std::vector<std::uint8_t> bytes;
  for (std::size_t k = 0; k < count; ++k) {
    const unsigned w = (first + 0x0843 * k) & 0x7FFF;
    bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(w >> 8));
  }
  return bytes;
}
Color16 colourOfWord(const std::vector<std::uint8_t>& file, std::size_t k) {
  // `k` counts words, not bytes, and the file must hold both bytes of word `k`; nothing here
  // checks the length.
  return wordToColour(file[2 * k] | (file[2 * k + 1] << 8));
}

std::vector<std::uint8_t> textBytes(const std::string& text) {
  // The bytes of the text alone, without a terminating zero, so the file ends exactly where the
  // text does.
  return {text.begin(), text.end()};
}

// The full notice of a load that also switches tables, shared by the CGRAM and the paint palette
// tests. Loading the editor's own palette file gives a shorter notice, since that load does not
// switch.
const char kLoadedInUse[] =
    "Palette File Loaded: its colours are in use now (Option > \"Swap Color Palettes\" brings "
    "back the built-in VGA colours).";

// The helpers trigger the menu actions, so the connection from item to command is tested along
// with the command.
class PaletteFormatCommandsTest : public CommandTest {
 protected:
  // Bank 0: one SNES 4-bitplane tile all index 1; the map's first cell shows it with palette
  // number 1 and the second with palette number 0; the loaded palette in use.
  void showIndexOneInSubpalettes() {
    // An SNES 4-bitplane tile takes 32 bytes. Planes 0 and 1 alternate byte by byte in the first
    // 16, so the even bytes there are plane 0 of the eight rows.
    std::vector<std::uint8_t> tile(32, 0);
    for (int row = 0; row < 8; ++row) tile[2 * row] = 0xFF;  // bitplane 0 set: index 1
    openTileFile(0, makeFile("one.dat", tile));
    formatItem(SnesFourBitplane)->trigger();
    // The two map words are 0x0400 and 0x0000, low byte first. In four bitplanes a palette number
    // steps by 16 entries, so the first cell draws from entry 17 and the second from entry 1.
    openTilemap(makeFile("m.map", {0x00, 0x04, 0x00, 0x00}));
    // This toggles, so it gives the loaded table only because the built-in one is in use at the
    // start of a test.
    mapWindow().swapPalettesAction->trigger();
  }
  void loadCgram(const QString& path, const QString& entry) {
    // Both answers are queued before the trigger. A file refused before the entry is asked leaves
    // the typed answer unused in the script.
    script.chooseFile(path);
    script.typeText(entry);
    mapWindow().loadCgramAction->trigger();
  }
  void loadPaint(const QString& path) {
    script.chooseFile(path);
    mapWindow().loadPaintPaletteAction->trigger();
  }
  // Gives back the bytes on disk, so a test compares what was really written. The name matters for
  // paint palettes, whose format follows its extension.
  std::vector<std::uint8_t> saveWith(QAction* item, const std::string& name) {
    script.chooseFile(QString::fromStdString(dir.file(name)));
    item->trigger();
    return readAll(dir.file(name));
  }
};

TEST_F(PaletteFormatCommandsTest, DialogsAndTheEntryQuestion) {
  struct Case {
    // A pointer to the action member, so that the loop looks up each menu item in the window of
    // the running test.
    QAction* MapWindow::*item;
    DialogKind kind;
    const char* title;
    const char* filter;
    const char* ext;
  };
  const Case cases[] = {
      {&MapWindow::loadCgramAction, DialogKind::Open, "Load SNES palette (CGRAM words)...",
       "SNES CGRAM words (*.cgr;*.palette;*.pal;*.bin)|*.cgr;*.palette;*.pal;*.bin|All files "
       "(*.*)|*.*",
       ".cgr"},
      {&MapWindow::saveCgramAction, DialogKind::Save, "Save palette as CGRAM words...",
       "SNES CGRAM words (*.cgr;*.palette;*.bin)|*.cgr;*.palette;*.bin", ".cgr"},
      {&MapWindow::loadPaintPaletteAction, DialogKind::Open,
       "Load palette from JASC, GIMP or ACT file...",
       "Paint program palettes (*.pal;*.gpl;*.act;*.txt;*.hex)|*.pal;*.gpl;*.act;*.txt;*.hex|"
       "JASC-PAL palettes (*.pal)|*.pal|GIMP palettes (*.gpl)|*.gpl|Adobe colour tables "
       "(*.act)|*.act|Paint.NET palettes (*.txt)|*.txt|Hex colour lists (*.hex)|*.hex",
       ".pal"},
      {&MapWindow::savePaintPaletteAction, DialogKind::Save,
       "Save palette as JASC, GIMP or ACT file...",
       "JASC-PAL palettes (*.pal)|*.pal|GIMP palettes (*.gpl)|*.gpl|Adobe colour tables "
       "(*.act)|*.act|Paint.NET palettes (*.txt)|*.txt|Hex colour lists (*.hex)|*.hex",
       ".pal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    script.cancelDialog();
    (mapWindow().*c.item)->trigger();
    const FileDialogSettings& d = lastDialog();
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.title, c.title);
    EXPECT_EQ(d.filter, c.filter);
    EXPECT_EQ(d.filterIndex, 1);
    EXPECT_EQ(d.defaultExt, c.ext);
    EXPECT_EQ(d.initialDir, startDir());
  }
  EXPECT_TRUE(script.textRequests.empty()) << "a cancelled dialog asks nothing";

  // The same item again with a file chosen: now the entry is asked, once, with "0" offered as the
  // answer.
  loadCgram(makeFile("a.cgr", cgramFile(16, 1)), "0");
  ASSERT_EQ(script.textRequests.size(), 1u);
  EXPECT_EQ(script.textRequests[0].caption, "Load SNES palette (CGRAM words)...");
  EXPECT_EQ(script.textRequests[0].initial, "0");
  EXPECT_EQ(script.notices, std::vector<QString>{kLoadedInUse});
  EXPECT_EQ(script.unscripted, 0);
}

TEST_F(PaletteFormatCommandsTest, TheConvertersAndPaintProgramsPalettesComeIntoUseAtOnce) {
  // Bank 0's one tile all index 1, drawn through the VGA colours at start.
  std::vector<std::uint8_t> tile(32, 0);
  // The even bytes are bitplane 0 of each row, so all 64 pixels have index 1.
  for (int row = 0; row < 8; ++row) tile[2 * row] = 0xFF;
  openTileFile(0, makeFile("one.dat", tile));
  formatItem(SnesFourBitplane)->trigger();
  openTilemap(makeFile("m.map", {0x00, 0x00}));
  // Each pair of 0x42 bytes is the Color16 0x4242, so entry 1 has a value that neither of the
  // other loads gives.
  const QString palFile = makeFile("own.pal", std::vector<std::uint8_t>(512, 0x42));
  const struct {
    const char* what;
    // Stored as a function so that the load can run twice, and only after the loop has put the
    // built-in palette back in use.
    std::function<void()> load;
    bool inUse;
    Color16 entry1;
  } cases[] = {
      // Entry 1 holds the word 0x001F + 0x0843.
      {"CGRAM words", [&] { loadCgram(makeFile("a.cgr", cgramFile(16, 0x001F)), "0"); }, true,
       wordToColour(0x0862)},
      {"a GIMP palette",
       [&] { loadPaint(makeFile("b.gpl", textBytes("GIMP Palette\n0 0 0\n255 0 255\n"))); }, true,
       0xF81F},
      // The editor's own *.pal keeps the table in use: its colours show after a swap.
      {"the editor's own palette file",
       [&] {
         script.chooseFile(palFile);
         mapWindow().loadPalFileAction->trigger();
       },
       false, 0x4242},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before may have left the loaded table in use. Starting from the built-in one shows
    // whether this load switches by itself.
    if (!state().usingDefaultPalette()) mapWindow().swapPalettesAction->trigger();
    script.notices.clear();
    c.load();
    EXPECT_EQ(state().loadedPalette[1], c.entry1);
    EXPECT_EQ(!state().usingDefaultPalette(), c.inUse);
    // A load that does not switch must leave the pixel in the built-in colour 1, although entry 1
    // of the loaded table has changed.
    EXPECT_EQ(pixelAt(mapView(), 3, 3), c.inUse ? c.entry1 : defaultPalette[1]);
    EXPECT_EQ(lastNotice(), c.inUse ? QString(kLoadedInUse) : QString("Palette File Loaded"));
    // Already in use, it stays so.
    if (c.inUse) {
      // The second load guards against switching by a plain toggle, which would bring the built-in
      // colours back.
      c.load();
      EXPECT_FALSE(state().usingDefaultPalette());
    }
  }
}

TEST_F(PaletteFormatCommandsTest, SubpalettesLoadedAtTheirEntriesDrawAsTheConsoleDraws) {
  showIndexOneInSubpalettes();
  const std::vector<std::uint8_t> sub0 = cgramFile(16, 0x0011);
  const std::vector<std::uint8_t> sub1 = cgramFile(16, 0x1234);
  loadCgram(makeFile("sub0.cgr", sub0), "0");
  // "$10" is hexadecimal for entry 16, the start of palette number 1. The loads add up: the second
  // must leave entries 0 to 15 as the first set them.
  loadCgram(makeFile("sub1.palette", sub1), "$10");
  for (std::size_t e = 0; e < 256; ++e) {
    // Sixteen entries from each file, and zeros above them because neither file reaches past entry
    // 31.
    const Color16 expected = e < 16   ? colourOfWord(sub0, e)
                             : e < 32 ? colourOfWord(sub1, e - 16)
                                      : 0;
    ASSERT_EQ(state().loadedPalette[e], expected) << "entry " << e;
  }
  // Cell 0 has palette number 1: entry 16 + 1; cell 1 palette number 0: entry 1.
  const QImage view = mapView();
  EXPECT_EQ(pixelAt(view, 3, 3), colourOfWord(sub1, 1));
  EXPECT_EQ(pixelAt(view, 8 + 3, 3), colourOfWord(sub0, 1));

  // An odd last byte is ignored: 3 bytes change entry 40 alone.
  loadCgram(makeFile("odd.bin", {0xFF, 0x7F, 0xAB}), "40");
  // The bytes 0xFF, 0x7F are the word 0x7FFF, white; the lone 0xAB must not reach entry 41, which
  // is still zero.
  EXPECT_EQ(state().loadedPalette[40], 0xFFFF);
  EXPECT_EQ(state().loadedPalette[41], 0x0000);
}

TEST_F(PaletteFormatCommandsTest, RefusedCgramFilesAndEntriesChangeNothing) {
  showIndexOneInSubpalettes();
  // Fills the whole table with colours of its own, so that a refused load that writes even one
  // entry shows in the comparisons below.
  loadCgram(makeFile("base.cgr", cgramFile(256, 7)), "0");
  const std::array<Color16, 256> before = state().loadedPalette;
  const QImage shown = mapView();
  script.notices.clear();

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* entry;  // nullptr: the question is cancelled; "-": never asked
    QString message;
  };
  // The path is needed here because one message quotes it; the loop gives the file of each case
  // this same name.
  const QString big = QString::fromStdString(dir.file("big.cgr"));
  // The cases follow the checks in turn: the length of the file before anything is asked, then the
  // typed entry, then the fit of the colours. For the fit, 241 + 16 = 257 is one more than the
  // table holds, so 240 would be the last entry where 16 colours go in.
  const Case cases[] = {
      {"longer than CGRAM", cgramFile(257, 3), "-",
       "'" + big +
           "' is 514 bytes long: CGRAM holds 512 bytes (256 colours), so it is no CGRAM file. "
           "Nothing was loaded."},
      {"an entry past 255", cgramFile(1, 3), "256",
       "Entry 256 lies past the last palette entry, 255: nothing was loaded."},
      {"a hexadecimal entry past 255", cgramFile(1, 3), " 0x100 ",
       "Entry 0x100 lies past the last palette entry, 255: nothing was loaded."},
      {"an entry that is no number", cgramFile(1, 3), "sixteen",
       "'sixteen' is no palette entry. Type a number from 0 to 255, in decimal or in hexadecimal "
       "after $ or 0x."},
      {"a negative entry", cgramFile(1, 3), "-16",
       "'-16' is no palette entry. Type a number from 0 to 255, in decimal or in hexadecimal "
       "after $ or 0x."},
      {"colours past entry 255", cgramFile(16, 3), "241",
       "The 16 colours of the file do not fit from entry 241 on: the palette ends at entry 255. "
       "Nothing was loaded."},
      {"a cancelled question", cgramFile(16, 3), nullptr, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script.notices.clear();
    script.textRequests.clear();
    script.chooseFile(makeFile("big.cgr", c.bytes));
    // The null case comes first because building a std::string from a null pointer is undefined.
    // For "-" nothing is queued, since the file must be refused before any question.
    if (!c.entry) {
      script.cancelText();
    } else if (std::string(c.entry) != "-") {
      script.typeText(c.entry);
    }
    mapWindow().loadCgramAction->trigger();
    // One question in each case but "-". The null entry is turned into an empty string before the
    // comparison and so counts as asked.
    EXPECT_EQ(script.textRequests.size(), std::string(c.entry ? c.entry : "") == "-" ? 0u : 1u);
    const QStringList expected = c.message.isEmpty() ? QStringList() : QStringList{c.message};
    // The notices are compared as one joined text, so an additional or a missing notice fails too;
    // for the cancelled question both sides are empty.
    EXPECT_EQ(QStringList(script.notices.begin(), script.notices.end()).join("\n").toStdString(),
              expected.join("\n").toStdString());
    EXPECT_EQ(state().loadedPalette, before);
    EXPECT_EQ(mapView(), shown);
  }
  script.notices.clear();
  loadCgram(QString::fromStdString(dir.file("missing.cgr")), "0");
  EXPECT_EQ(script.notices, std::vector<QString>{"Could not Load SNES palette file."});
  EXPECT_EQ(state().loadedPalette, before);
  EXPECT_EQ(script.unscripted, 0);
}

TEST_F(PaletteFormatCommandsTest, CgramSavesThePaletteInUseAndAGamesWordsComeBackByteForByte) {
  // The VGA palette in use: each colour as the word of its top bits.
  const std::vector<std::uint8_t> vga = saveWith(mapWindow().saveCgramAction, "vga.cgr");
  ASSERT_EQ(vga.size(), 512u);
  for (std::size_t i = 0; i < 256; ++i) {
    // The file holds SNES words, low byte first, not the raw Color16 values of the editor's own
    // palette file. Green goes from six bits to five, so this file cannot bring back every
    // built-in colour exactly.
    ASSERT_EQ(vga[2 * i] | (vga[2 * i + 1] << 8), colourToWord(defaultPalette[i])) << i;
  }
  EXPECT_EQ(lastNotice(), "Palette File Saved");

  // A game's 512 bytes loaded, put in use and saved again: the same file.
  const std::vector<std::uint8_t> game = cgramFile(256, 0x2A5F);
  loadCgram(makeFile("game.cgr", game), "0");
  // The save writes the table in use. Without the switch made by the load, the next comparison
  // would be against the built-in palette.
  ASSERT_FALSE(state().usingDefaultPalette());
  // The files can be equal to the byte because the words of `cgramFile` have bit 15 clear, and the
  // green bit added on loading is dropped again on saving.
  EXPECT_EQ(saveWith(mapWindow().saveCgramAction, "again.cgr"), game);

  script.chooseFile(QString::fromStdString(dir.file("no folder/x.cgr")));
  mapWindow().saveCgramAction->trigger();
  EXPECT_EQ(lastNotice(), "Could not Save SNES palette file.");
}

TEST_F(PaletteFormatCommandsTest, PaintPalettesComeInAndGoOutInTheirFormats) {
  showIndexOneInSubpalettes();
  // The fill shows which entries the three-colour file reaches: 0 to 2 change and entry 3 does
  // not.
  state().loadedPalette.fill(0x1234);
  loadPaint(makeFile("three.gpl", textBytes("GIMP Palette\nName: t\n#\n0 0 0\tBlack\n"
                                            "255 0 255\tMagenta\n8 4 8\n")));
  EXPECT_EQ(state().loadedPalette[0], 0x0000);
  EXPECT_EQ(state().loadedPalette[1], 0xF81F);
  // The values 8, 4, 8 are the smallest that set one step in each part: 8 >> 3 = 1, 4 >> 2 = 1 and
  // 8 >> 3 = 1 make 0x0800 + 0x0020 + 0x0001.
  EXPECT_EQ(state().loadedPalette[2], 0x0821);
  EXPECT_EQ(state().loadedPalette[3], 0x1234) << "a shorter file fills the first entries";
  // The second map cell has palette number 0 and so shows entry 1, the magenta just loaded,
  // without another swap.
  EXPECT_EQ(pixelAt(mapView(), 8 + 3, 3), 0xF81F);
  EXPECT_EQ(lastNotice(), kLoadedInUse);

  // Each format by the extension of the name chosen; each read back gives the palette in use.
  const std::array<Color16, 256> inUse = state().loadedPalette;
  // One menu item writes all five formats. The names "out.ACT" and "out.Hex" make sure that the
  // case of the extension does not matter.
  const std::vector<std::uint8_t> jasc = saveWith(mapWindow().savePaintPaletteAction, "out.pal");
  const std::vector<std::uint8_t> gimp = saveWith(mapWindow().savePaintPaletteAction, "out.gpl");
  const std::vector<std::uint8_t> act = saveWith(mapWindow().savePaintPaletteAction, "out.ACT");
  const std::vector<std::uint8_t> paintNet =
      saveWith(mapWindow().savePaintPaletteAction, "out.txt");
  const std::vector<std::uint8_t> hex = saveWith(mapWindow().savePaintPaletteAction, "out.Hex");
  EXPECT_EQ(std::string(jasc.begin(), jasc.begin() + 10), "JASC-PAL\r\n");
  EXPECT_EQ(std::string(gimp.begin(), gimp.begin() + 13), "GIMP Palette\n");
  // A colour table file has no header: 256 entries of three bytes are 768 bytes, so entry 1 begins
  // at byte 3.
  ASSERT_EQ(act.size(), 768u);
  EXPECT_EQ(act[3], 255);  // entry 1, magenta, widened: 255, 0, 255
  EXPECT_EQ(act[4], 0);
  EXPECT_EQ(act[5], 255);
  EXPECT_EQ(std::string(paintNet.begin(), paintNet.begin() + 24), "; paint.net Palette File");
  EXPECT_EQ(std::string(hex.begin(), hex.begin() + 14), "000000\nff00ff\n");
  for (const char* name : {"out.pal", "out.gpl", "out.ACT", "out.txt", "out.Hex"}) {
    SCOPED_TRACE(name);
    // Overwritten before each load, so that equality can come only from the file and not from
    // colours left by the one before.
    state().loadedPalette.fill(0x4321);
    loadPaint(QString::fromStdString(dir.file(name)));
    // Widening to eight bits and cutting back to 5, 6 and 5 must give the same Color16 for all 256
    // entries, so saving and loading again loses nothing.
    EXPECT_EQ(state().loadedPalette, inUse);
  }
  EXPECT_EQ(script.unscripted, 0);
}

TEST_F(PaletteFormatCommandsTest, RefusedPaintPalettesSayWhyAndChangeNothing) {
  state().loadedPalette.fill(0x1234);
  struct Case {
    std::vector<std::uint8_t> bytes;
    QString message;
    // The name used by the cases that give none. The others need their own extension, because the
    // .txt and .hex formats have their own rules for a colour line.
    const char* name = "bad.pal";
  };
  const Case cases[] = {
      {std::vector<std::uint8_t>(1000, 1),
       "'%1' is no JASC-PAL, GIMP or Adobe colour table (.act) palette. Nothing was loaded."},
      {textBytes("JASC-PAL\r\n0100\r\n2\r\n1 2 3\r\n1 2\r\n"),
       "Line 5 of '%1' is no colour: it needs three numbers from 0 to 255 (red, green, blue). "
       "Nothing was loaded."},
      {textBytes("JASC-PAL\n0100\n300\n"),
       "'%1' holds 300 colours: the palette has 256 entries. Nothing was loaded."},
      {textBytes("JASC-PAL\n0100\n3\n1 2 3\n"),
       "'%1' says it holds 3 colours but ends before them. Nothing was loaded."},
      {textBytes("; x\nFF000000\nFF0000\n"),
       "Line 3 of '%1' is no colour: it needs 8 hexadecimal digits. Nothing was loaded.",
       "bad.txt"},
      {textBytes("#000000\n"),
       "Line 1 of '%1' is no colour: it needs 6 hexadecimal digits. Nothing was loaded.",
       "bad.hex"},
      {textBytes("\n"), "'%1' holds no colours. Nothing was loaded.", "bad.hex"},
  };
  // Each message has %1 where the path belongs, which is known only once the file has been made.
  for (const auto& [bytes, message, name] : cases) {
    const QString path = makeFile(name, bytes);
    SCOPED_TRACE(message.toStdString());
    loadPaint(path);
    EXPECT_EQ(lastNotice(), QString(message).replace("%1", path));
  }
  loadPaint(QString::fromStdString(dir.file("missing.gpl")));
  EXPECT_EQ(lastNotice(), "Could not Load palette file.");
  std::array<Color16, 256> unchanged;
  unchanged.fill(0x1234);
  // Checked once after all the loads: no refusal, not even one met after a good colour line, may
  // have written an entry.
  EXPECT_EQ(state().loadedPalette, unchanged);
}

// Files that hold no colours, or are no palette of these kinds for a reason of their own, say
// so; nothing is loaded and nothing else is asked. The files other programs write with CR line
// ends or a lower-case header load.
TEST_F(PaletteFormatCommandsTest, PaletteLoadsSayWhatTheFileHoldsOrWhyNot) {
  const std::string noColours = "'%1' holds no colours. Nothing was loaded.";
  std::vector<std::uint8_t> act772(772, 40);
  // The longer form of a colour table file has four bytes after the 768 of colours; the first two
  // are the number of colours, high byte first. Zero there means no colours, although the 768
  // bytes are present.
  act772[768] = 0, act772[769] = 0;
  // The bytes 0xFF, 0xFE mark little-endian UTF-16, and the loop puts a zero after each character.
  // The text would be a good palette in ASCII, so only the encoding is at fault.
  std::vector<std::uint8_t> utf16Jasc = {0xFF, 0xFE};
  for (const char c : std::string("JASC-PAL\r\n0100\r\n1\r\n1 2 3\r\n")) {
    utf16Jasc.insert(utf16Jasc.end(), {static_cast<std::uint8_t>(c), 0});
  }
  struct Case {
    const char* name;
    bool cgram;  // loaded as CGRAM words (else as a paint program's palette)
    std::vector<std::uint8_t> bytes;
    std::string notice;              // with the path for %1; empty: loaded
    // Growing the file after it is written gives a great length without writing that many bytes
    // from the test: 64 << 20 is 67108864, and (10 << 20) + 16 is 10485776. Both exceed the limit
    // of 1048576 that the message names.
    std::uint64_t sparseLength = 0;  // the file made this long with zeros
  };
  // An empty file and a single byte both hold no whole CGRAM word, so they get the same notice as
  // a palette file that announces zero colours. The last two cases have an empty notice and must
  // load.
  const Case cases[] = {
      {"empty.cgr", true, {}, noColours},
      {"one.cgr", true, {0x1F}, noColours},
      {"none.act", false, act772, noColours},
      {"none.pal", false, textBytes("JASC-PAL\r\n0100\r\n0\r\n"), noColours},
      {"none.gpl", false, textBytes("GIMP Palette\nName: nothing\n#\n"), noColours},
      {"notes.act", false, std::vector<std::uint8_t>(120, 'x'),
       "'%1' is no JASC-PAL, GIMP or Adobe colour table (.act) palette. Nothing was loaded."},
      {"huge.pal", false, textBytes("JASC-PAL\r\n0100\r\n1\r\n1 2 3\r\n"),
       "'%1' is 67108864 bytes long: a JASC-PAL, GIMP or Adobe colour table palette is read up to "
       "1048576 bytes. Nothing was loaded.",
       64ull << 20},
      {"longline.gpl", false, textBytes("GIMP Palette\n#"),
       "'%1' is 10485776 bytes long: a JASC-PAL, GIMP or Adobe colour table palette is read up to "
       "1048576 bytes. Nothing was loaded.",
       (10ull << 20) + 16},
      {"wide.pal", false, utf16Jasc,
       "'%1' is UTF-16 text: palettes are read as UTF-8 or ASCII text. Save it as UTF-8 and load "
       "it again. Nothing was loaded."},
      {"mac.pal", false, textBytes("JASC-PAL\r0100\r1\r8 16 24\r"), ""},
      {"lower.pal", false, textBytes("jasc-pal\n0100\n1\n8 16 24\n"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state().loadedPalette.fill(0x1234);
    const QString path = makeFile(c.name, c.bytes);
    // This must come after the file is made and before it is loaded. The start of huge.pal is a
    // good palette, so its length alone is the reason to refuse it.
    if (c.sparseLength) std::filesystem::resize_file(path.toStdString(), c.sparseLength);
    script.notices.clear();
    script.textRequests.clear();
    if (c.cgram) {
      loadCgram(path, "0");
    } else {
      loadPaint(path);
    }
    // A refused CGRAM file never asks for its entry, so the typed "0" is still queued; left there
    // it could answer a question of a later case.
    script.textAnswers.clear();
    std::array<Color16, 256> expected;
    expected.fill(0x1234);
    if (c.notice.empty()) {
      EXPECT_EQ(script.notices, std::vector<QString>{kLoadedInUse});
      expected[0] = 0x0883;  // 8, 16, 24 kept to 5, 6 and 5 bits
    } else {
      // An assertion that ends the test, since the next line reads the first notice and there must
      // be one.
      ASSERT_EQ(script.notices.size(), 1u);
      EXPECT_EQ(script.notices[0], QString::fromStdString(c.notice).replace("%1", path));
      EXPECT_TRUE(script.textRequests.empty()) << "no entry asked for a file refused";
    }
    EXPECT_EQ(state().loadedPalette, expected);
    // The same file named on the command line (a *.pal by its first line) says the same.
    if (!c.notice.empty() && !c.cgram) {
      script.notices.clear();
      // The command line goes through a plan instead of the menu, so a paint palette must be
      // recognised and refused with the same words on both ways.
      app->openFiles(planOpening({path.toStdString()}), std::nullopt);
      ASSERT_EQ(script.notices.size(), 1u);
      EXPECT_EQ(script.notices[0], QString::fromStdString(c.notice).replace("%1", path));
    }
  }
}

TEST_F(PaletteFormatCommandsTest, CommandLinePalettesOpenByKindAndTheCgramGoesOverThem) {
  showIndexOneInSubpalettes();
  mapWindow()
      .swapPalettesAction->trigger();  // the VGA colours again: naming a palette puts it in use
  const QString gimp =
      makeFile("base.gpl", textBytes("GIMP Palette\n10 20 30\n255 255 255\n0 0 255\n"));
  const std::vector<std::uint8_t> sub1 = cgramFile(16, 0x0C63);
  const QString cgram = makeFile("sub1.bin", sub1);
  // The plan gets the CGRAM file together with its first entry, 16, so no question is needed when
  // it is opened.
  OpenPlan plan = planOpening({gimp.toStdString()});
  app->openFiles(withCgram(plan, cgram.toStdString(), 16), std::nullopt);
  // The text after << is evaluated only when the check fails, so `front()` is not called on an
  // empty list.
  EXPECT_TRUE(script.notices.empty()) << script.notices.front().toStdString();
  EXPECT_TRUE(script.textRequests.empty());
  EXPECT_FALSE(state().usingDefaultPalette());
  // White from the GIMP file must survive the CGRAM load, which starts at entry 16. Entry 17 in
  // the next check comes from the CGRAM file, as the GIMP file ends after three colours.
  EXPECT_EQ(state().loadedPalette[1], 0xFFFF);
  EXPECT_EQ(state().loadedPalette[16 + 1], colourOfWord(sub1, 1));
  const QImage view = mapView();
  EXPECT_EQ(pixelAt(view, 3, 3), colourOfWord(sub1, 1));
  EXPECT_EQ(pixelAt(view, 8 + 3, 3), 0xFFFF);

  // A JASC-PAL *.pal named or dropped reads as one, not as the editor's own *.pal.
  app->openFiles(planOpening({makeFile("jasc.pal", textBytes("JASC-PAL\n0100\n2\n0 0 0\n"
                                                             "0 255 0\n"))
                                  .toStdString()}),
                 std::nullopt);
  // Green, 0 255 0, is 0x07E0. Read as the editor's raw format, entry 1 would be made of the
  // letters "S" and "C" of the header: 0x4353.
  EXPECT_EQ(state().loadedPalette[1], 0x07E0);
  // Paint.NET and hex palettes by their extensions alone.
  app->openFiles(planOpening({makeFile("a.txt", textBytes("; p\nFF0000FF\n")).toStdString(),
                              makeFile("b.hex", textBytes("ff0000\n00ff00\n")).toStdString()}),
                 std::nullopt);
  // The .txt colour FF0000FF is alpha, red, green, blue, so it gives blue, 0x001F. Red can come
  // only from the .hex file, which shows the order in which the two were opened.
  EXPECT_EQ(state().loadedPalette[0], 0xF800) << "the .hex opens after the .txt";
  EXPECT_EQ(state().loadedPalette[1], 0x07E0);
  EXPECT_TRUE(script.notices.empty());
}

TEST_F(PaletteFormatCommandsTest, RecentCgramFilesAskTheirEntryAgain) {
  const std::vector<std::uint8_t> sub = cgramFile(16, 0x0421);
  const QString named = makeFile("sub.cgr", sub);
  loadCgram(named, "32");
  // A CGRAM file whose name does not tell it is not listed: it would open as something else.
  loadCgram(makeFile("sub.bin", sub), "0");
  // The menu is filled by hand here, after both loads, so that it lists what they left behind.
  mapWindow().fillRecentFilesMenu();
  // One item for two loads: sub.cgr is listed and sub.bin is not, so index 0 below is sure to be
  // sub.cgr.
  ASSERT_EQ(mapWindow().recentFilesMenu->actions().size(), 1);
  // Cleared so that the colours of the first load, at entry 32 on, cannot be taken for the work of
  // the recent item.
  state().loadedPalette.fill(0);
  script.typeText("48");
  mapWindow().recentFilesMenu->actions()[0]->trigger();
  // One question for each of the two loads and one for the recent file: the entry 32 typed earlier
  // is not used again without asking.
  EXPECT_EQ(script.textRequests.size(), 3u);
  // The new answer, 48, decides the place: word 5 of the file arrives at entry 53, while entry 37,
  // where the first load had put it, stays cleared.
  EXPECT_EQ(state().loadedPalette[48 + 5], colourOfWord(sub, 5));
  EXPECT_EQ(state().loadedPalette[32 + 5], 0);
  EXPECT_EQ(script.dialogs.size(), 2u) << "the recent file opens without a dialog";
}

}  // namespace
}  // namespace quillet::test
