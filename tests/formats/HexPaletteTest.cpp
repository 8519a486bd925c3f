// Plain hex palettes (.hex): one RRGGBB line a colour, nothing else. Checked against a reader of
// the lines written here.
#include <gtest/gtest.h>

#include <sstream>

#include "formats/FileKind.h"
#include "formats/PaintPalettes.h"
#include "support/PaletteColours.h"

namespace quillet {
namespace {

using test::bytesOf;
using test::rgbToColour;

// Each case goes through the whole reader with an in-memory file, the path serving only for its
// name. The digit pairs are red, green and blue in that order: 0c2238 is 12, 34, 56.
TEST(HexPalettes, ColourLinesReadAsTheirColours) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<Color16> colours;
  };
  const Case cases[] = {
      {"as palette sites write it",
       "ff0000\n00ff00\n0c2238\n",
       {rgbToColour(255, 0, 0), rgbToColour(0, 255, 0), rgbToColour(12, 34, 56)}},
      {"upper case, CR LF, blanks, blank lines, no last line end",
       "\r\n 102030\t\r\n\r\nF8FCF8",
       {rgbToColour(16, 32, 48), rgbToColour(248, 252, 248)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PaletteRead read = readPaintPalette(bytesOf(c.text), "/art/dusk.hex");
    ASSERT_TRUE(read.ok()) << static_cast<int>(read.error) << " line " << read.line;
    EXPECT_EQ(read.colours, c.colours);
  }
}

// A refusal for a bad line carries that line's number, counted from 1, so the eight digits on the
// second line give 2. Blank lines are skipped, not refused, which leaves a file of blank lines
// with the same error as an empty one.
TEST(HexPalettes, LinesOfNoColourAndTooManyColoursAreRefused) {
  std::string many;
  // One more than the 256 colours that the round trip below reads without error.
  for (int i = 0; i < 257; ++i) many += "010203\n";
  test::expectRefusals(
      {
          {"eight digits", "000000\nFF000000\n", PaletteReadError::BadHexLine, 2, 6},
          {"a hash before the digits", "#ff0000\n", PaletteReadError::BadHexLine, 1, 6},
          {"a comment", "; colours\nff0000\n", PaletteReadError::BadHexLine, 1, 6},
          {"257 colours", many, PaletteReadError::TooManyColours, 0, 257},
          {"no lines", "", PaletteReadError::NoColours},
          {"blank lines alone", "\n \n", PaletteReadError::NoColours},
      },
      "a.HEX");
}

TEST(HexPalettes, EveryColourWrittenReadsBackAsItWas) {
  for (unsigned first = 0; first < 0x10000; first += 256) {
    const std::array<Color16, 256> table = test::shuffledColours(first);
    const std::vector<std::uint8_t> bytes =
        paintPaletteBytes(table.data(), PaintPaletteFormat::Hex);
    // The written text is parsed here without the reader, so a mistake that writer and reader
    // share cannot cancel out. getline drops only the line feed, so a carriage return would make
    // the size 7 and fail.
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    std::size_t k = 0;
    while (std::getline(in, line)) {
      ASSERT_EQ(line.size(), 6u) << line;
      // Must come before table[k] is read, as a surplus line would index past the table.
      ASSERT_LT(k, 256u);
      ASSERT_EQ(test::channelsOfHex(line), test::colourToRgb(table[k])) << k;
      ++k;
    }
    ASSERT_EQ(k, 256u);
    const PaletteRead read = readPaintPalette(bytes, "out.hex");
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.colours, std::vector<Color16>(table.begin(), table.end()));
  }
}

// The extension is matched whatever its case.
TEST(HexPalettes, TheNameTellsTheFormat) {
  EXPECT_EQ(paintPaletteFormatForName("dir/a.HEX"), PaintPaletteFormat::Hex);
  EXPECT_EQ(fileKindOf("art.hex"), FileKind::PaintPalette);
}

}  // namespace
}  // namespace quillet
