// CGRAM words, JASC-PAL, GIMP and Adobe colour tables, each checked against a small decoder of
// the layout written here from the formats' description.
#include "formats/PaintPalettes.h"
#include "formats/PaletteFormats.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>

#include "support/PaletteColours.h"

namespace quillet {
namespace {

using test::bytesOf;
using test::colourToRgb;
using test::rgbToColour;

// The layouts, independently: a CGRAM word to Color16 (green's lowest bit is bit 4 of the word)
// and Color16 to a word.
Color16 wordToColour(unsigned w) {
  // Red is the word's low five bits and blue bits 10 to 14, so bit 15 drops out. Green takes six
  // bits starting at bit 4, which is also red's top bit. Word 0x0010 gives red 16 and green 1,
  // that is 0x8020, and word 0x7FFF gives 0xFFFF.
  return static_cast<Color16>(((w & 0x1F) << 11) | (((w >> 4) & 0x3F) << 5) | ((w >> 10) & 0x1F));
}
// Undoes wordToColour for the colours that one can return. Shifting by 6 instead of 5 drops
// green's lowest bit, so two colours share a word: 0x8020 and 0x8000 both give 0x0010.
unsigned colourToWord(Color16 c) {
  return (c >> 11) | (((c >> 6) & 31) << 5) | ((c & 31) << 10);
}
// A std::array declared this way holds indeterminate values until fill() runs, so the table must
// not be read before that.
std::array<Color16, 256> filled(Color16 value) {
  std::array<Color16, 256> table;
  table.fill(value);
  return table;
}

// Each word takes the whole trip: bytes to colours, colours into a table, table back to words and
// bytes. Checking each colour against wordToColour as well as the final bytes keeps a reader and a
// writer that are wrong in matching ways from passing.
TEST(CgramWords, EveryWordReadsAsTheConsoleShowsItAndWritesBackExactly) {
  // 128 files of 256 words each: all 32768 words, through the reader, the table and the writer.
  for (unsigned first = 0; first < 0x8000; first += 256) {
    // The words stay below 0x8000 because the writer gives bit 15 as 0. A file with that bit set
    // could not compare equal to the bytes written back.
    std::vector<std::uint8_t> file;
    for (unsigned w = first; w < first + 256; ++w) {
      // Words are stored low byte first: 0x1234 becomes 34 12.
      file.push_back(static_cast<std::uint8_t>(w & 0xFF));
      file.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    const PaletteRead read = readCgram(file, 0);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.colours.size(), 256u);
    // No word reads as 0x1234: its red is 2, with top bit 0, while its green is 17, with lowest
    // bit 1, and wordToColour makes those two bits equal. An entry that placeColours missed
    // therefore cannot pass for a colour read.
    std::array<Color16, 256> table = filled(0x1234);
    placeColours(table.data(), read);
    for (unsigned k = 0; k < 256; ++k) {
      ASSERT_EQ(table[k], wordToColour(first + k)) << std::hex << first + k;
      ASSERT_EQ(color16ToSnes(table[k]), first + k) << std::hex << first + k;
    }
    // The comparison covers the length too, so cgramBytes must give exactly 512 bytes for the 256
    // entries.
    ASSERT_EQ(cgramBytes(table.data()), file) << "words from " << std::hex << first;
  }
}

TEST(CgramWords, AColourWritesTheWordOfItsTopBitsAndBitFifteenIsIgnored) {
  // Every Color16, also those no word gives (green's lowest bit not red's top bit).
  for (unsigned c = 0; c < 0x10000; ++c) {
    // For a colour outside the range of wordToColour the word is still fixed: green's lowest bit
    // is dropped, not rounded or moved into red.
    ASSERT_EQ(color16ToSnes(static_cast<Color16>(c)), colourToWord(static_cast<Color16>(c))) << c;
  }
  // These are the words 0xFFFF and 0x8000. Without bit 15 they are 0x7FFF and 0, so they read as
  // white and black.
  const PaletteRead read = readCgram({0xFF, 0xFF, 0x00, 0x80}, 0);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.colours, (std::vector<Color16>{0xFFFF, 0x0000}));
}

TEST(CgramWords, WordsGoFromTheEntryGivenAndRefusalsChangeNothing) {
  // One read of a file of `bytes` bytes placed from `entry`, with the result it must give.
  struct Case {
    std::size_t bytes;
    std::size_t entry;
    PaletteReadError error;
    std::size_t colours;  // when read
  };
  // The rows sit on both sides of each limit. 16 colours fit from entry 240 (240 + 16 = 256) but
  // not from 241. The length limit counts bytes, so 513 is refused although its 256 whole words
  // would fit. An entry of 256 or more has its own error, apart from a valid entry whose colours
  // run past the end.
  const Case cases[] = {
      {32, 0, PaletteReadError::None, 16},           {32, 16, PaletteReadError::None, 16},
      {33, 16, PaletteReadError::None, 16},   // the odd last byte is ignored
      {32, 240, PaletteReadError::None, 16},  // ends at entry 255
      {512, 0, PaletteReadError::None, 256},         {0, 0, PaletteReadError::NoColours, 0},
      {1, 255, PaletteReadError::NoColours, 0},      {2, 255, PaletteReadError::None, 1},
      {513, 0, PaletteReadError::CgramTooLong, 0},   {4096, 0, PaletteReadError::CgramTooLong, 0},
      {32, 256, PaletteReadError::EntryPastEnd, 0},  {2, 1000, PaletteReadError::EntryPastEnd, 0},
      {32, 241, PaletteReadError::PastLastEntry, 0}, {512, 1, PaletteReadError::PastLastEntry, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bytes) + " bytes at entry " + std::to_string(c.entry));
    std::vector<std::uint8_t> file(c.bytes);
    // The bytes step by 7 and wrap at 256, so neighbouring words differ and a shift by one entry
    // shows. The first two are 1 and 8, word 0x0801. Some words have bit 15 set, for instance byte
    // 19, a high byte, is 134 (0x86), and the reader must ignore it.
    for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 7 + 1);
    const PaletteRead read = readCgram(file, c.entry);
    EXPECT_EQ(read.error, c.error);
    // The entry comes back as it was passed in, also when the read is refused.
    EXPECT_EQ(read.entry, c.entry);
    // What `count` means depends on the error: here it is the number of colours in the file, 16
    // for 32 bytes and 256 for 512.
    if (c.error == PaletteReadError::PastLastEntry) {
      EXPECT_EQ(read.count, c.bytes / 2);
    }
    // For a file that is too long, `count` is its length in bytes, 513 or 4096 here.
    if (c.error == PaletteReadError::CgramTooLong) {
      EXPECT_EQ(read.count, c.bytes);
    }
    // The filler value shows which entries were written. After a refusal all 256 must still hold
    // it.
    std::array<Color16, 256> table = filled(0x1234);
    // placeColours is called only for a read that succeeded, so a refused one leaves the table
    // alone.
    if (read.ok()) placeColours(table.data(), read);
    for (std::size_t e = 0; e < 256; ++e) {
      const bool reached = read.ok() && e >= c.entry && e < c.entry + c.colours;
      // For entries before c.entry this unsigned subtraction wraps to a huge number. That does no
      // harm because k is used only when `reached` is true. With entry 16, table entry 20 gives k
      // = 4 and so file bytes 8 and 9.
      const std::size_t k = e - c.entry;
      const Color16 expected =
          reached ? wordToColour(file[2 * k] | (file[2 * k + 1] << 8)) : Color16{0x1234};
      ASSERT_EQ(table[e], expected) << "entry " << e;
    }
  }
}

// 768 bytes of colours whose first two are those of a UTF-16 byte order mark.
std::vector<std::uint8_t> actStartingFFFE() {
  std::vector<std::uint8_t> act(768);
  for (std::size_t i = 0; i < act.size(); ++i) act[i] = static_cast<std::uint8_t>(i * 5 + 3);
  // These become red and green of the first colour, whose blue stays 2 * 5 + 3 = 13. The table
  // must be read as colours starting with (255, 254, 13), not refused as UTF-16 text.
  act[0] = 0xFF, act[1] = 0xFE;
  return act;
}
// Takes red, green and blue in turn for 256 colours. `act` must hold at least 768 bytes, since the
// last colour is read from bytes 765 to 767.
std::vector<Color16> colourTableOf(const std::vector<std::uint8_t>& act) {
  std::vector<Color16> colours;
  for (std::size_t k = 0; k < 256; ++k) {
    colours.push_back(rgbToColour(act[3 * k], act[3 * k + 1], act[3 * k + 2]));
  }
  return colours;
}

// `text` as UTF-16, little- or big-endian, with or without a byte order mark.
std::vector<std::uint8_t> utf16(const std::string& text, bool little, bool mark) {
  std::vector<std::uint8_t> bytes;
  if (mark)
    bytes = little ? std::vector<std::uint8_t>{0xFF, 0xFE} : std::vector<std::uint8_t>{0xFE, 0xFF};
  // Each character becomes one 16-bit unit by adding a zero byte, which is right for the ASCII
  // text the tests pass. It does not decode UTF-8, so a character of several bytes would come out
  // as several units.
  for (const char c : text) {
    const auto unit = static_cast<std::uint8_t>(c);
    if (little) {
      // The letter J (0x4A) becomes 4A 00 here and 00 4A in the other branch.
      bytes.insert(bytes.end(), {unit, 0});
    } else {
      bytes.insert(bytes.end(), {0, unit});
    }
  }
  return bytes;
}

TEST(PaintPalettes, FilesOfPaintProgramsReadAsTheirColours) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::vector<Color16> colours;
  };
  // Only the first and the last entry have a colour, so a reader that starts late, stops early or
  // swaps channels gives a different list.
  std::vector<std::uint8_t> act768(768, 0);
  act768[0] = 255, act768[1] = 128, act768[2] = 7;
  act768[765] = 9, act768[766] = 250, act768[767] = 255;
  std::vector<Color16> act768Colours(256, 0);
  act768Colours[0] = rgbToColour(255, 128, 7);
  act768Colours[255] = rgbToColour(9, 250, 255);
  std::vector<std::uint8_t> act772 = act768;
  // The count is stored high byte first, so 00 02 is 2. It cuts the result to the first two
  // entries, and the colour at entry 255 must not show up.
  act772.insert(act772.end(), {0x00, 0x02, 0xFF, 0xFF});  // 2 colours, no transparent index
  // The expected colours go through rgbToColour because a Color16 has fewer bits than the three
  // bytes of a file colour. The text rows vary line ends, blanks, tabs and the case of the header,
  // none of which may change the colours read.
  const Case cases[] = {
      {"JASC-PAL, CR LF",
       bytesOf("JASC-PAL\r\n0100\r\n3\r\n255 0 0\r\n0 255 0\r\n12 34 56\r\n"),
       {rgbToColour(255, 0, 0), rgbToColour(0, 255, 0), rgbToColour(12, 34, 56)}},
      {"JASC-PAL, LF, no last line end, blanks",
       bytesOf("JASC-PAL\n0100\n2\n  1 2 3 \n248\t252\t248"),
       {rgbToColour(1, 2, 3), rgbToColour(248, 252, 248)}},
      {"JASC-PAL after a byte order mark",
       bytesOf("\xEF\xBB\xBFJASC-PAL\r\n0100\r\n1\r\n7 8 9\r\n"),
       {rgbToColour(7, 8, 9)}},
      // As older Mac programs write them, and a header in lower case as some tools write it.
      {"JASC-PAL, CR alone",
       bytesOf("JASC-PAL\r0100\r2\r1 2 3\r4 5 6\r"),
       {rgbToColour(1, 2, 3), rgbToColour(4, 5, 6)}},
      {"jasc-pal in lower case", bytesOf("jasc-pal\n0100\n1\n9 9 9\n"), {rgbToColour(9, 9, 9)}},
      {"GIMP, CR alone", bytesOf("GIMP Palette\rName: m\r#\r1 1 1\tOne\r"), {rgbToColour(1, 1, 1)}},
      {"JASC-PAL, line ends mixed",
       bytesOf("JASC-PAL\r\n0100\n1\r5 6 7\r\n"),
       {rgbToColour(5, 6, 7)}},
      {"GIMP with name, columns, comments and colour names",
       bytesOf("GIMP Palette\nName: Dusk\nColumns: 4\n# made by hand\n\n 10  20  30\tSky\n"
               "255 255 255 White snow\n0 0 0\n"),
       {rgbToColour(10, 20, 30), rgbToColour(255, 255, 255), rgbToColour(0, 0, 0)}},
      {"GIMP, CR LF", bytesOf("GIMP Palette\r\n#\r\n64 128 192\r\n"), {rgbToColour(64, 128, 192)}},
      {"Adobe colour table", act768, act768Colours},
      {"Adobe colour table with its count",
       act772,
       {rgbToColour(255, 128, 7), rgbToColour(0, 0, 0)}},
      {"a colour table that starts as a UTF-16 byte order mark would", actStartingFFFE(),
       colourTableOf(actStartingFFFE())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PaletteRead read = readPaintPalette(c.bytes);
    // The test must stop at a refusal, since the checks below are about a successful read. The
    // error and line are printed to show what the reader objected to.
    ASSERT_TRUE(read.ok()) << static_cast<int>(read.error) << " line " << read.line;
    EXPECT_EQ(read.entry, 0u);
    EXPECT_EQ(read.colours, c.colours);
  }
}

TEST(PaintPalettes, DamagedOrForeignFilesAreRefusedWithWhatIsWrong) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    PaletteReadError error;
    std::size_t line = 0;
    // The number of colours the file declares, or for GIMP, which declares none, the number it
    // holds. The JASC-PAL file that promises 3 colours and has 2 expects 3.
    std::size_t count = 0;
  };
  // A GIMP palette states no count, so the reader learns it from the lines. The row expects 300,
  // which means counting goes on to the end and does not stop at the 257th colour.
  std::string many = "GIMP Palette\n";
  for (int i = 0; i < 300; ++i) many += "1 2 3\n";
  std::vector<std::uint8_t> act772(772, 0);
  // Both bytes are 1, so the count is 257 in either byte order, one more than a table holds.
  act772[768] = 0x01, act772[769] = 0x01;  // 257 colours
  std::vector<std::uint8_t> act772none(772, 9);
  // A zero count makes the file a palette without colours, which has a different error from a file
  // that is no palette. The 768 colour bytes before it are all 9, so only the count can cause the
  // refusal.
  act772none[768] = 0, act772none[769] = 0;  // a count of 0
  std::string text120;
  while (text120.size() < 120) text120 += "notes.\n";
  // The loop stops at 18 lines of 7 bytes, 126 in all, and this cuts them to 120. A length
  // divisible by 3 must not be enough for a text to pass as a colour table.
  text120.resize(120);
  // Some rows fix which error wins. The JASC-PAL file of 257 colours has no colour lines at all,
  // yet it must be refused for its count and not for missing lines. Without the version line the
  // file is no palette, rather than a palette with a bad line.
  const Case cases[] = {
      {"no bytes", {}, PaletteReadError::NoColours},
      {"a colour table counting no colours", act772none, PaletteReadError::NoColours},
      {"JASC-PAL of no colours", bytesOf("JASC-PAL\r\n0100\r\n0\r\n"), PaletteReadError::NoColours},
      {"GIMP of no colours", bytesOf("GIMP Palette\nName: empty\n#\n"),
       PaletteReadError::NoColours},
      {"a text file of 120 bytes, 40 colours if it were a table", bytesOf(text120),
       PaletteReadError::NotAPalette},
      {"a short colour table", {1, 2, 3, 200, 100, 50}, PaletteReadError::NotAPalette},
      {"JASC-PAL as UTF-16 with its mark", utf16("JASC-PAL\r\n0100\r\n1\r\n1 2 3\r\n", true, true),
       PaletteReadError::Utf16},
      {"GIMP as big-endian UTF-16 without a mark", utf16("GIMP Palette\n1 2 3\n", false, false),
       PaletteReadError::Utf16},
      {"jasc-pal as UTF-16 without a mark", utf16("jasc-pal\n0100\n1\n1 2 3\n", true, false),
       PaletteReadError::Utf16},
      {"other UTF-16 text", utf16("hello", true, true), PaletteReadError::Utf16},
      {"a binary file of another length", std::vector<std::uint8_t>(1000, 3),
       PaletteReadError::NotAPalette},
      {"a colour table of 770 bytes", std::vector<std::uint8_t>(770, 3),
       PaletteReadError::NotAPalette},
      {"a colour table counting 257 colours", act772, PaletteReadError::NotAPalette},
      {"JASC-PAL without its version", bytesOf("JASC-PAL\n3\n1 2 3\n"),
       PaletteReadError::NotAPalette},
      {"JASC-PAL of 257 colours", bytesOf("JASC-PAL\n0100\n257\n"),
       PaletteReadError::TooManyColours, 0, 257},
      {"JASC-PAL short of colour lines", bytesOf("JASC-PAL\n0100\n3\n1 2 3\n4 5 6\n"),
       PaletteReadError::MissingColours, 0, 3},
      {"JASC-PAL with a channel past 255", bytesOf("JASC-PAL\n0100\n2\n1 2 3\n4 256 6\n"),
       PaletteReadError::BadLine, 5},
      {"JASC-PAL with a count that is no number", bytesOf("JASC-PAL\n0100\nmany\n"),
       PaletteReadError::BadLine, 3},
      {"JASC-PAL with a fourth number", bytesOf("JASC-PAL\n0100\n1\n1 2 3 4\n"),
       PaletteReadError::BadLine, 4},
      {"GIMP with two channels", bytesOf("GIMP Palette\nName: x\n1 2\n"), PaletteReadError::BadLine,
       3},
      {"GIMP with a sign", bytesOf("GIMP Palette\n-1 2 3\n"), PaletteReadError::BadLine, 2},
      {"GIMP of 300 colours", bytesOf(many), PaletteReadError::TooManyColours, 0, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PaletteRead read = readPaintPalette(c.bytes);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.line, c.line);
    EXPECT_EQ(read.count, c.count);
    // Colours read before the fault must be dropped: in the file with channel 256, the line "1 2
    // 3" before it was good.
    EXPECT_TRUE(read.colours.empty());
  }
}

// The colours of a JASC-PAL or GIMP file as the test reads them: every line of three numbers
// after the header lines.
std::vector<std::array<unsigned, 3>> textColours(const std::vector<std::uint8_t>& bytes,
                                                 int headerLines) {
  // getline splits at LF only, so lines of a CR LF file keep their CR at the end. sscanf has its
  // three numbers by then and does not mind it.
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string line;
  std::vector<std::array<unsigned, 3>> colours;
  for (int n = 0; std::getline(in, line); ++n) {
    std::array<unsigned, 3> c{};
    // Lines such as a GIMP name or comment give fewer than three numbers and are skipped even
    // after the header. Nothing checks the range here, so a channel above 255 would be kept and
    // fail the comparison later.
    if (n >= headerLines && std::sscanf(line.c_str(), "%u %u %u", &c[0], &c[1], &c[2]) == 3) {
      colours.push_back(c);
    }
  }
  return colours;
}

// The bytes are checked twice: by the test's own decoding and by readPaintPalette. A round trip
// alone would not notice a writer and reader that share a mistake, such as swapped channels.
TEST(PaintPalettes, EveryColourWrittenInEachFormatReadsBackAsItWas) {
  for (unsigned first = 0; first < 0x10000; first += 256) {
    const std::array<Color16, 256> table = test::shuffledColours(first);
    for (const PaintPaletteFormat format :
         {PaintPaletteFormat::Jasc, PaintPaletteFormat::Gimp, PaintPaletteFormat::Act}) {
      SCOPED_TRACE(static_cast<int>(format));
      const std::vector<std::uint8_t> bytes = paintPaletteBytes(table.data(), format);
      std::vector<std::array<unsigned, 3>> written;
      if (format == PaintPaletteFormat::Act) {
        // Exactly 768 bytes means the colour table is written without the four bytes of count and
        // transparent index that may follow it.
        ASSERT_EQ(bytes.size(), 768u);
        for (std::size_t k = 0; k < 256; ++k) {
          written.push_back({bytes[3 * k], bytes[3 * k + 1], bytes[3 * k + 2]});
        }
      } else {
        // A JASC-PAL file has three lines before its colours: name, version and count. For GIMP
        // only the first line is skipped by number.
        written = textColours(bytes, format == PaintPaletteFormat::Jasc ? 3 : 1);
      }
      ASSERT_EQ(written.size(), 256u);
      for (std::size_t k = 0; k < 256; ++k) ASSERT_EQ(written[k], colourToRgb(table[k])) << k;
      const PaletteRead read = readPaintPalette(bytes);
      ASSERT_TRUE(read.ok());
      ASSERT_EQ(read.colours, std::vector<Color16>(table.begin(), table.end()));
    }
  }
}

TEST(PaintPalettes, TheHeadersAreThoseThePaintProgramsRead) {
  std::array<Color16, 256> table = filled(0xFFFF);
  // With entry 0 black and the others white, the first two colour lines differ, so the text below
  // also shows the order of the entries.
  table[0] = 0x0000;
  const std::vector<std::uint8_t> jasc = paintPaletteBytes(table.data(), PaintPaletteFormat::Jasc);
  const std::string start = "JASC-PAL\r\n0100\r\n256\r\n0 0 0\r\n255 255 255\r\n";
  EXPECT_EQ(std::string(jasc.begin(), jasc.begin() + start.size()), start);
  const std::vector<std::uint8_t> gimp = paintPaletteBytes(table.data(), PaintPaletteFormat::Gimp);
  // 13 is the length of "GIMP Palette" with its line end.
  EXPECT_EQ(std::string(gimp.begin(), gimp.begin() + 13), "GIMP Palette\n");
  EXPECT_TRUE(isJascPalette(jasc));
  EXPECT_FALSE(isJascPalette(gimp));
  // The first eight characters match, so this fails a check that only compares the start of the
  // file. The name has to be the whole line.
  EXPECT_FALSE(isJascPalette(bytesOf("JASC-PALETTE\n")));
}

TEST(PaintPalettes, TheSavedFormatFollowsTheExtension) {
  // Only the extension of the last path component counts, in any case of letters: "a.gpl/b" has
  // its dot in a folder and "a.act.bak" ends in another extension. Anything that is not .gpl or
  // .act, or has no extension, is saved as JASC-PAL.
  const std::pair<const char*, PaintPaletteFormat> cases[] = {
      {"a.gpl", PaintPaletteFormat::Gimp},   {"A.GPL", PaintPaletteFormat::Gimp},
      {"x/a.act", PaintPaletteFormat::Act},  {"a.Act", PaintPaletteFormat::Act},
      {"a.pal", PaintPaletteFormat::Jasc},   {"a", PaintPaletteFormat::Jasc},
      {"a.gpl/b", PaintPaletteFormat::Jasc}, {"a.act.bak", PaintPaletteFormat::Jasc},
  };
  for (const auto& [path, format] : cases)
    EXPECT_EQ(paintPaletteFormatForName(path), format) << path;
}

}  // namespace
}  // namespace quillet
