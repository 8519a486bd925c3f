// Paint.NET palettes (.txt): one AARRGGBB line a colour, lines starting with ';' comments. Checked
// against a reader of the lines written here.
#include <gtest/gtest.h>

#include <sstream>

#include "formats/FileKind.h"
#include "formats/PaintPalettes.h"
#include "support/PaletteColours.h"

namespace quillet {
namespace {

using test::bytesOf;
using test::rgbToColour;

// The first two digits of a line are alpha and never reach the colour: 80f8fcf8 gives (248, 252,
// 248), just as FFF8FCF8 would.
TEST(PaintNetPalettes, ColourLinesReadAsTheirColoursWhateverTheirAlphaAndCase) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<Color16> colours;
  };
  const Case cases[] = {
      {"as Paint.NET writes it",
       "; paint.net Palette File\r\n; Lines that start with a semicolon are comments.\r\n"
       "FFFF0000\r\nFF00FF00\r\nFF0C2238\r\n",
       {rgbToColour(255, 0, 0), rgbToColour(0, 255, 0), rgbToColour(12, 34, 56)}},
      {"lower case, blanks, blank lines, no last line end, a byte order mark",
       "\xEF\xBB\xBF  ff102030 \n\n\t;x\n80f8fcf8",
       {rgbToColour(16, 32, 48), rgbToColour(248, 252, 248)}},
      {"an alpha of 0 is dropped as any other", "00FFFFFF\n", {rgbToColour(255, 255, 255)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PaletteRead read = readPaintPalette(bytesOf(c.text), "/art/dusk.txt");
    ASSERT_TRUE(read.ok()) << static_cast<int>(read.error) << " line " << read.line;
    EXPECT_EQ(read.entry, 0u);
    EXPECT_EQ(read.colours, c.colours);
  }
}

TEST(PaintNetPalettes, LinesOfNoColourAndTooManyColoursAreRefused) {
  std::string many;
  for (int i = 0; i < 300; ++i) many += "FF010203\n";
  test::expectRefusals(
      {
          {"six digits", "; p\nFF000000\nFFFFFF\n", PaletteReadError::BadHexLine, 3, 8},
          {"a colour with a name after it", "FF000000 black\n", PaletteReadError::BadHexLine, 1, 8},
          {"a sign", "#FF000000\n", PaletteReadError::BadHexLine, 1, 8},
          {"a letter past F", "FF00000G\n", PaletteReadError::BadHexLine, 1, 8},
          {"300 colours", many, PaletteReadError::TooManyColours, 0, 300},
          {"comments alone", "; paint.net Palette File\n", PaletteReadError::NoColours},
      },
      "a.TXT");
}

TEST(PaintNetPalettes, EveryColourWrittenReadsBackAsItWas) {
  // 256 passes of 256 entries make 65536, as many as a 16-bit colour has values.
  for (unsigned first = 0; first < 0x10000; first += 256) {
    const std::array<Color16, 256> table = test::shuffledColours(first);
    const std::vector<std::uint8_t> bytes =
        paintPaletteBytes(table.data(), PaintPaletteFormat::PaintNet);
    // The written text is parsed here without the reader under test, so a mistake shared by writer
    // and reader would still show.
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    std::size_t k = 0;
    while (std::getline(in, line)) {
      ASSERT_FALSE(line.empty());
      // getline splits at the line feed alone, so the carriage return is still on the line and has
      // to come off before the length is checked.
      ASSERT_EQ(line.back(), '\r') << "Paint.NET's own line ends";
      line.pop_back();
      if (line[0] == ';') continue;
      ASSERT_EQ(line.size(), 8u) << line;
      ASSERT_EQ(line.substr(0, 2), "FF") << "opaque";
      // Stops a surplus colour line before k indexes past the table.
      ASSERT_LT(k, 256u);
      ASSERT_EQ(test::channelsOfHex(line), test::colourToRgb(table[k])) << k;
      ++k;
    }
    // Without this count, a file with too few colours would pass the loop unnoticed.
    ASSERT_EQ(k, 256u);
    const PaletteRead read = readPaintPalette(bytes, "out.txt");
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.colours, std::vector<Color16>(table.begin(), table.end()));
  }
}

TEST(PaintNetPalettes, TheNameTellsTheFormatUnlessTheFirstLineDoes) {
  EXPECT_EQ(paintPaletteFormatForName("dir/a.Txt"), PaintPaletteFormat::PaintNet);
  EXPECT_EQ(fileKindOf("art.txt"), FileKind::PaintPalette);
  // Only the last extension counts, so .bak hides the .txt before it.
  EXPECT_EQ(fileKindOf("art.txt.bak"), FileKind::TileFile);
  // A JASC-PAL file named .txt is read as the JASC-PAL file it is.
  const PaletteRead jasc = readPaintPalette(bytesOf("JASC-PAL\n0100\n1\n255 0 0\n"), "a.txt");
  // Read as Paint.NET text, the first line would be refused, since JASC-PAL is not eight
  // hexadecimal digits.
  ASSERT_TRUE(jasc.ok());
  EXPECT_EQ(jasc.colours, std::vector<Color16>{rgbToColour(255, 0, 0)});
}

}  // namespace
}  // namespace quillet
