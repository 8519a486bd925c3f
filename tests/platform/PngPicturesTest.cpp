// PNG files read for the tile sheet, picture and palette imports: what each kind of PNG gives,
// the transparency rule, the size limits checked before decoding, and bad files.
#include "platform/PngPictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>
#include <functional>
#include <ostream>

#include "engine/PixelOps.h"
#include "support/NamedPipe.h"
#include "support/PngBytes.h"
#include "support/TempDir.h"

namespace quillet {
namespace {

using test::handMadePng;
using test::packRow;
using test::pngOf;

// The largest map the editor holds.
constexpr MapLimits kMapLimits{80, 200, 6400};

// An 8-bit colour as the import must reduce it, written out apart from the code under test.
Color16 rgb565(int r, int g, int b) {
  // Each channel loses its low bits by shifting, with no rounding: 85 gives 85 >> 3 = 10 for red
  // and blue and 85 >> 2 = 21 for green, together 0x52AA.
  return static_cast<Color16>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A picture whose every pixel has its own colour.
QImage colourfulPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    // qRgb keeps the low eight bits of each argument, so the red of x = 20 is 260 - 256 = 4 and
    // wide pictures need no clamping. Format_RGB32 has no alpha, which keeps the transparency rule
    // out of the tests that use this picture.
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 13, y * 7, (x ^ y) * 29 & 0xFF));
  }
  return image;
}

// Goes row by row, so pixel (x, y) lands at y * width + x, the order in which the readers give
// theirs. Alpha is ignored, which makes the result a valid expectation for opaque pictures only.
std::vector<Color16> reducedPixels(const QImage& image) {
  std::vector<Color16> out;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      out.push_back(rgb565(qRed(c), qGreen(c), qBlue(c)));
    }
  }
  return out;
}

// An indexed PNG header with a one-colour table and no pixels worth decoding: the size checks
// must refuse it before Qt tries (which would call it damaged).
QByteArray headerOnly(std::uint32_t width, std::uint32_t height, std::uint8_t colourType = 3) {
  // An indexed PNG must have a colour table, so colour type 3 gets one entry; other types get
  // none. The row list is empty, so a reader that decoded first would find no pixels to go with
  // the size in the header.
  return handMadePng({width, height, 8, colourType},
                     colourType == 3 ? QList<QRgb>{qRgb(1, 2, 3)} : QList<QRgb>{}, {});
}

// Runs through all 65536 colours: expanding one to eight bits a channel and reducing it again must
// give the same value. Without this, a picture exported and imported again could change its
// colours.
TEST(PngColourReduction, InvertsTheEditorsExpansionFromEightAndSixteenBitChannels) {
  for (int c = 0; c <= 0xFFFF; ++c) {
    const Rgb888 e = expandRgb565(static_cast<Color16>(c));
    ASSERT_EQ(reduceToColor16(QRgba64::fromRgba(e.r, e.g, e.b, 255)), c);
    // Multiplying by 257 repeats the byte in both halves of the 16-bit channel, so 255 becomes
    // 65535 and the full range is kept.
    ASSERT_EQ(reduceToColor16(QRgba64::fromRgba64(e.r * 257, e.g * 257, e.b * 257, 0xFFFF)), c);
  }
  // 16-bit channels between the 8-bit levels keep their top bits.
  EXPECT_EQ(reduceToColor16(QRgba64::fromRgba64(0x07FF, 0x03FF, 0x07FF, 0xFFFF)), 0x0000);
  // These are the lowest channel values that reach step 1: 0x0800 >> 11, 0x0400 >> 10 and 0x0800
  // >> 11 are each 1, which gives 0x0821. One less in each channel, as in the line before, still
  // gives 0.
  EXPECT_EQ(reduceToColor16(QRgba64::fromRgba64(0x0800, 0x0400, 0x0800, 0xFFFF)), 0x0821);
}

// --- Tile sheets ---

class IndexedSheetPng : public ::testing::TestWithParam<int> {};

// The expected indices are the numbers put into the rows before packing, so a mistake in unpacking
// several pixels from one byte shows at depths 1, 2 and 4.
TEST_P(IndexedSheetPng, GivesTheIndicesStraightAtEveryBitDepth) {
  const int depth = GetParam();
  // A table of exactly 2^depth entries, so no index in the rows can point past its end.
  const int colours = 1 << depth;
  QList<QRgb> palette;
  for (int i = 0; i < colours; ++i) palette.push_back(qRgb(i, 255 - i, 7));
  std::vector<QByteArray> rows;
  std::vector<std::uint8_t> expected;
  for (int y = 0; y < 8; ++y) {
    std::vector<int> row;
    for (int x = 0; x < 16; ++x) row.push_back((x * 5 + y * 3) % colours);
    rows.push_back(packRow(row, depth));
    expected.insert(expected.end(), row.begin(), row.end());
  }
  // The caller's colour 0x1234 is for transparent pixels of true-colour sheets. Here it must have
  // no effect: the result has indices and an empty colour list.
  const SheetPng sheet =
      decodeSheetPng(handMadePng({16, 8, std::uint8_t(depth), 3}, palette, rows), 0x1234);
  ASSERT_TRUE(sheet.ok()) << sheet.error.toStdString();
  EXPECT_TRUE(sheet.indexed);
  EXPECT_EQ(sheet.width, 16);
  EXPECT_EQ(sheet.height, 8);
  EXPECT_EQ(sheet.indices, expected);
  EXPECT_TRUE(sheet.colours.empty());
}

INSTANTIATE_TEST_SUITE_P(BitDepths, IndexedSheetPng, ::testing::Values(1, 2, 4, 8));

TEST(SheetPng, ReadsTheIndicesOfWhatQtWritesIgnoringTheColoursAndTheirAlpha) {
  // The sheet export's kind of file: 256 table entries, here some transparent and all alike.
  QImage indexed(8, 16, QImage::Format_Indexed8);
  // With all 256 entries alike, an index cannot be found again from its colour, so a reader that
  // went through colours would fail here. The zero alpha would also trip one that applied the
  // transparency rule to an indexed sheet.
  indexed.setColorTable(QList<QRgb>(256, qRgba(9, 9, 9, 0)));
  std::vector<std::uint8_t> expected;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The indices run over the even numbers from 0 to (15 * 8 + 7) * 2 = 254, so values above
      // 127 are covered and none overflows the byte.
      indexed.setPixel(x, y, (y * 8 + x) * 2);
      expected.push_back(static_cast<std::uint8_t>((y * 8 + x) * 2));
    }
  }
  const SheetPng sheet = decodeSheetPng(pngOf(indexed), 0);
  ASSERT_TRUE(sheet.ok()) << sheet.error.toStdString();
  EXPECT_TRUE(sheet.indexed);
  EXPECT_EQ(sheet.indices, expected);

  QImage mono(8, 8, QImage::Format_Mono);
  mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  mono.fill(0);
  mono.setPixel(3, 5, 1);
  const SheetPng oneBit = decodeSheetPng(pngOf(mono), 0);
  ASSERT_TRUE(oneBit.ok()) << oneBit.error.toStdString();
  std::vector<std::uint8_t> one(64, 0);
  // Row 5, column 3 is place 43 in the list. Its index must come back as 1 and the 63 others as 0,
  // one byte a pixel though the file packs eight into a byte.
  one[5 * 8 + 3] = 1;
  EXPECT_EQ(oneBit.indices, one);
}

// A picture without a colour table fills the colours and leaves the indices empty, the reverse of
// an indexed one. The indexed flag tells the caller which of the two lists to use.
TEST(SheetPng, GivesTrueColourAndGreyPicturesAsColour16) {
  const QImage picture = colourfulPicture(16, 8);
  const SheetPng sheet = decodeSheetPng(pngOf(picture), 0);
  ASSERT_TRUE(sheet.ok()) << sheet.error.toStdString();
  EXPECT_FALSE(sheet.indexed);
  EXPECT_EQ(sheet.colours, reducedPixels(picture));
  EXPECT_TRUE(sheet.indices.empty());

  // A 4-bit grey PNG has no colour table, though Qt hands it over as indices into grey levels.
  std::vector<QByteArray> rows(8, packRow({0, 5, 15, 0, 0, 0, 0, 0}, 4));
  // Colour type 0 is grey. The reader has to go by the type in the file, since the image Qt hands
  // over would look indexed.
  const SheetPng grey = decodeSheetPng(handMadePng({8, 8, 4, 0}, {}, rows), 0);
  ASSERT_TRUE(grey.ok()) << grey.error.toStdString();
  EXPECT_FALSE(grey.indexed);
  // Level 5 of 15 stands for 5 * 17 = 85 of 255, and level 15 for 255, which is white.
  EXPECT_EQ(grey.colours[1], rgb565(85, 85, 85));
  EXPECT_EQ(grey.colours[2], 0xFFFF);
}

TEST(SheetPng, TakesTheCallersColourForTransparentPixelsAndRefusesPartlyTransparentOnes) {
  QImage picture(8, 8, QImage::Format_ARGB32);
  picture.fill(qRgba(255, 0, 0, 255));
  // Green with alpha 0. Were the alpha ignored, the pixel would come out as 0x07E0 and not as the
  // caller's 0x1234.
  picture.setPixel(4, 2, qRgba(0, 255, 0, 0));
  const SheetPng sheet = decodeSheetPng(pngOf(picture), 0x1234);
  ASSERT_TRUE(sheet.ok()) << sheet.error.toStdString();
  EXPECT_EQ(sheet.colours[2 * 8 + 4], 0x1234);
  EXPECT_EQ(sheet.colours[0], 0xF800);

  // An alpha of 200 is neither clear nor opaque and has no colour of its own in the result, so the
  // whole sheet is refused. The pixels read before it must not be left in the list either.
  picture.setPixel(6, 1, qRgba(0, 0, 255, 200));
  const SheetPng refused = decodeSheetPng(pngOf(picture), 0x1234);
  EXPECT_EQ(refused.error, QStringLiteral("Pixel (6, 1) is partly transparent."));
  EXPECT_TRUE(refused.colours.empty());
}

// --- Pictures ---

TEST(PicturePng, GivesEveryPixelAsColour16) {
  // Width and height differ, so a reader that swapped them would fail.
  const QImage picture = colourfulPicture(24, 16);
  const PicturePng read = decodePicturePng(pngOf(picture), kMapLimits);
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  EXPECT_EQ(read.width, 24);
  EXPECT_EQ(read.height, 16);
  EXPECT_EQ(read.pixels, reducedPixels(picture));
}

// There is no caller's colour here as there is for sheets: the picture's own pixel (0, 0) supplies
// it. The picture is therefore given once with that pixel opaque and once with it transparent.
TEST(PicturePng, FullyTransparentPixelsTakeTheTopLeftColour) {
  QImage picture(16, 8, QImage::Format_ARGB32);
  picture.fill(qRgba(0, 0, 255, 255));
  picture.setPixel(0, 0, qRgba(255, 255, 0, 255));
  picture.setPixel(9, 4, qRgba(12, 34, 56, 0));
  const PicturePng read = decodePicturePng(pngOf(picture), kMapLimits);
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  // Pixel (9, 4) is at 4 * 16 + 9 = 73 and takes the yellow of (0, 0), while the opaque neighbour
  // at place 1 keeps its blue, 0x001F.
  EXPECT_EQ(read.pixels[4 * 16 + 9], rgb565(255, 255, 0));
  EXPECT_EQ(read.pixels[1], 0x001F);

  // A transparent top-left pixel: every transparent pixel becomes black.
  picture.setPixel(0, 0, qRgba(255, 255, 0, 0));
  const PicturePng clear = decodePicturePng(pngOf(picture), kMapLimits);
  ASSERT_TRUE(clear.ok()) << clear.error.toStdString();
  // The yellow stored under the transparent top-left pixel must not be used: it would give 0xFFE0
  // here and at every other transparent pixel.
  EXPECT_EQ(clear.pixels[0], 0);
  EXPECT_EQ(clear.pixels[4 * 16 + 9], 0);

  // The colour table of an indexed PNG may say transparent too.
  QImage indexed(8, 8, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(10, 200, 30), qRgba(255, 255, 255, 0)});
  indexed.fill(0);
  // The last pixel has index 1, the transparent white, and so takes the colour of the top-left
  // pixel, which has index 0.
  indexed.setPixel(7, 7, 1);
  const PicturePng fromTable = decodePicturePng(pngOf(indexed), kMapLimits);
  ASSERT_TRUE(fromTable.ok()) << fromTable.error.toStdString();
  EXPECT_EQ(fromTable.pixels[63], rgb565(10, 200, 30));
}

// Pixel (12, 3) is in an earlier row but a later column than (2, 5), so a search by columns would
// name the wrong one. Their alphas, 254 and 1, are the values right next to opaque and clear, and
// both count as partly transparent.
TEST(PicturePng, RefusesThePartlyTransparentPixelMetFirstRowByRow) {
  QImage picture(16, 8, QImage::Format_ARGB32);
  picture.fill(qRgba(0, 0, 0, 255));
  picture.setPixel(2, 5, qRgba(0, 0, 0, 1));
  picture.setPixel(12, 3, qRgba(0, 0, 0, 254));
  const PicturePng read = decodePicturePng(pngOf(picture), kMapLimits);
  EXPECT_EQ(read.error, QStringLiteral("Pixel (12, 3) is partly transparent."));
  EXPECT_TRUE(read.pixels.empty());
}

TEST(PicturePng, ReducesSixteenBitChannelsExactlyAndKeepsTheirAlpha) {
  QImage picture(8, 8, QImage::Format_RGBA64);
  picture.fill(QColor::fromRgba64(0xFFFF, 0x8000, 0x0800, 0xFFFF));
  const PicturePng read = decodePicturePng(pngOf(picture), kMapLimits);
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  // Red 0xFFFF >> 11 is 31, green 0x8000 >> 10 is 32 and blue 0x0800 >> 11 is 1.
  EXPECT_EQ(read.pixels[0], (31 << 11) | (32 << 5) | 1);

  // An alpha of 1 in 65535 is no longer transparent, though at 8 bits it would round to 0.
  picture.setPixelColor(3, 0, QColor::fromRgba64(0, 0, 0, 1));
  // The test for transparency has to use the 16-bit alpha. Reduced to eight bits first, this pixel
  // would pass as fully clear and the picture would be accepted.
  EXPECT_EQ(decodePicturePng(pngOf(picture), kMapLimits).error,
            QStringLiteral("Pixel (3, 0) is partly transparent."));

  QImage grey(8, 8, QImage::Format_Grayscale16);
  grey.fill(QColor::fromRgba64(0x7FFF, 0x7FFF, 0x7FFF));
  const PicturePng greyRead = decodePicturePng(pngOf(grey), kMapLimits);
  ASSERT_TRUE(greyRead.ok()) << greyRead.error.toStdString();
  // 0x7FFF is one below the middle, and its low bits are cut off: 15, 31, 15. Rounding would give
  // 16, 32, 16.
  EXPECT_EQ(greyRead.pixels[0], (15 << 11) | (31 << 5) | 15);
}

// 640 pixels are exactly the 80 columns allowed, so the limit itself is still accepted. The height
// of 80 pixels makes 80 * 10 = 800 cells, far below the other two limits.
TEST(PicturePng, TakesThePictureAtTheLargestMapWidth) {
  const QImage picture = colourfulPicture(640, 80);
  const PicturePng read = decodePicturePng(pngOf(picture), kMapLimits);
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  EXPECT_EQ(read.pixels, reducedPixels(picture));
}

// --- Sizes, refused from the header before any pixel is decoded ---

enum class Reader { Sheet, Picture, Palette };

// Gives only the error, so that one test can run the same bytes through all three readers. Each of
// them sees the arguments the rest of the tests use.
QString errorOf(Reader reader, const QByteArray& bytes) {
  switch (reader) {
    case Reader::Sheet:
      return decodeSheetPng(bytes, 0).error;
    case Reader::Picture:
      return decodePicturePng(bytes, kMapLimits).error;
    case Reader::Palette:
      return decodePalettePng(bytes).error;
  }
  return {};
}

// The message is held as a whole, numbers included, so a case also checks the size read from the
// header and the cells counted from it.
struct SizeCase {
  const char* name;
  Reader reader;
  std::uint32_t width;
  std::uint32_t height;
  const char* message;
};
// GoogleTest finds this by the type's namespace and prints the case's name when a test fails,
// where it would otherwise print the raw bytes of the struct.
void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.name;
}

class PngSizeLimits : public ::testing::TestWithParam<SizeCase> {};

// The files have a header but no usable pixels. If a reader decoded before it checked the size,
// the error would be the one for a damaged file and not the one expected.
TEST_P(PngSizeLimits, AreCheckedBeforeDecoding) {
  const SizeCase& c = GetParam();
  EXPECT_EQ(errorOf(c.reader, headerOnly(c.width, c.height)), QString::fromLatin1(c.message));
}

// Each case breaks one rule or shows which of several is told first. 640 x 1600 keeps both side
// limits, yet 80 * 200 = 16000 cells are too many. A sheet has no side limit in its message: 8 x
// 65544 is refused for 8193 cells, one over, and 20000 x 20000 for 2500 * 2500 = 6250000.
INSTANTIATE_TEST_SUITE_P(
    Cases, PngSizeLimits,
    ::testing::Values(
        SizeCase{"PictureHuge", Reader::Picture, 20000, 20000,
                 "The picture is 20000 x 20000 pixels: at most 640 x 1600 can be imported."},
        SizeCase{"PictureTooWide", Reader::Picture, 648, 8,
                 "The picture is 648 x 8 pixels: at most 640 x 1600 can be imported."},
        SizeCase{"PictureTooHigh", Reader::Picture, 8, 1608,
                 "The picture is 8 x 1608 pixels: at most 640 x 1600 can be imported."},
        SizeCase{"PictureNotMultipleOf8", Reader::Picture, 12, 8,
                 "The picture is 12 x 8 pixels: its width and height must be multiples of 8."},
        SizeCase{"PictureTooManyCells", Reader::Picture, 640, 1600,
                 "The picture has 16000 cells of 8 x 8 pixels: at most 6400 can be imported."},
        SizeCase{"SheetNotMultipleOf8", Reader::Sheet, 16, 7,
                 "The picture is 16 x 7 pixels: its width and height must be multiples of 8."},
        SizeCase{"SheetTooManyCells", Reader::Sheet, 8, 65544,
                 "The picture has 8193 cells of 8 x 8 pixels: at most 8192 can be imported."},
        SizeCase{"SheetHuge", Reader::Sheet, 20000, 20000,
                 "The picture has 6250000 cells of 8 x 8 pixels: at most 8192 can be imported."},
        SizeCase{"PaletteHuge", Reader::Palette, 20000, 20000,
                 "The picture is 20000 x 20000 pixels: at most 4096 x 4096 can be imported."}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the SheetTooManyCells case: one column of exactly kMaxSheetCells cells must
// still be read.
TEST(SheetPng, TakesTheLargestBanksWorthOfCells) {
  QImage indexed(8, 8 * kMaxSheetCells, QImage::Format_Indexed8);
  // Not the grey ramp 0, 1, 2, ...: Qt writes a picture with that table as a grey PNG.
  indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0)});
  indexed.fill(1);
  const SheetPng sheet = decodeSheetPng(pngOf(indexed), 0);
  ASSERT_TRUE(sheet.ok()) << sheet.error.toStdString();
  EXPECT_TRUE(sheet.indexed);
  // Each cell has 8 * 8 = 64 pixels and each pixel one index.
  EXPECT_EQ(sheet.indices, std::vector<std::uint8_t>(std::size_t(64) * kMaxSheetCells, 1));
}

// --- Palettes ---

TEST(PalettePng, GivesTheColourTableAsColour16IgnoringAlpha) {
  QImage indexed(8, 8, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(255, 255, 255), qRgba(255, 0, 0, 0), qRgb(0, 252, 0), qRgb(0, 0, 248),
                         qRgb(100, 150, 200)});
  // The pixels use entry 0 alone, yet all five colours are expected: the palette comes from the
  // table, not from the colours that occur in the picture.
  indexed.fill(0);
  const PalettePng palette = decodePalettePng(pngOf(indexed));
  ASSERT_TRUE(palette.ok()) << palette.error.toStdString();
  EXPECT_EQ(palette.colours,
            (std::vector<Color16>{0xFFFF, 0xF800, 0x07E0, 0x001F, rgb565(100, 150, 200)}));

  QList<QRgb> full;
  std::vector<Color16> expected;
  for (int i = 0; i < 256; ++i) {
    full.push_back(qRgb(i, 255 - i, i / 2));
    // With 256 entries the table is full, the most an indexed PNG can hold.
    expected.push_back(rgb565(i, 255 - i, i / 2));
  }
  indexed.setColorTable(full);
  EXPECT_EQ(decodePalettePng(pngOf(indexed)).colours, expected);
}

TEST(PalettePng, GivesAsManyColoursAsTheTableHolds) {
  // Qt pads the table of a 1-bit picture to two colours; the file has one.
  std::vector<QByteArray> rows(8, packRow(std::vector<int>(8, 0), 1));
  // The entry (8, 4, 8) reduces to 1, 1, 1, which is 0x0821. A second colour in the result would
  // be Qt's padding and not part of the file.
  const PalettePng palette = decodePalettePng(handMadePng({8, 8, 1, 3}, {qRgb(8, 4, 8)}, rows));
  ASSERT_TRUE(palette.ok()) << palette.error.toStdString();
  EXPECT_EQ(palette.colours, std::vector<Color16>{0x0821});
}

TEST(PalettePng, RefusesAPngWithoutAColourTable) {
  const QString noTable =
      QStringLiteral("The PNG file has no colour table: only an indexed PNG holds a palette.");
  EXPECT_EQ(decodePalettePng(pngOf(colourfulPicture(8, 8))).error, noTable);
  std::vector<QByteArray> greyRows(8, packRow(std::vector<int>(8, 3), 4));
  EXPECT_EQ(decodePalettePng(handMadePng({8, 8, 4, 0}, {}, greyRows)).error, noTable);
  // A true-colour PNG may carry a suggested palette; it is still no indexed picture.
  std::vector<QByteArray> rgbRows(8, QByteArray(24, '\x40'));
  // Each row is 8 pixels of 3 bytes. The file does have a table, so the reader must look at the
  // colour type and not just for the table.
  EXPECT_EQ(decodePalettePng(handMadePng({8, 8, 8, 2}, {qRgb(1, 2, 3)}, rgbRows)).error, noTable);
  // Told before the size: a huge true-colour picture has no table either.
  EXPECT_EQ(decodePalettePng(headerOnly(20000, 20000, 2)).error, noTable);
}

// --- Bad files, the same for all three readers ---

struct BadCase {
  const char* name;
  // A function, so that the bytes are built when the test runs and not while the parameters are
  // being registered.
  std::function<QByteArray()> bytes;
  const char* message;
};
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

const char* const kNotPng = "The file is not a PNG picture.";
const char* const kDamaged = "The PNG file is damaged or incomplete.";

// Two colours in a pattern that changes from row to row, with no transparency and a size that is a
// multiple of 8. All three readers accept it as it is, so the cases made from it fail only for
// what was cut off or altered.
QByteArray validPng() {
  QImage indexed(64, 64, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) indexed.setPixel(x, y, (x * 7 + y * 13) % 5 == 0);
  }
  return pngOf(indexed);
}

class BadPngBytes : public ::testing::TestWithParam<BadCase> {};

// The three readers must agree on files that are no use to any of them, so a caller can show the
// error without regard to which import was asked for.
TEST_P(BadPngBytes, GiveTheirMessageToEveryReader) {
  const QByteArray bytes = GetParam().bytes();
  const QString expected = QString::fromLatin1(GetParam().message);
  for (const Reader reader : {Reader::Sheet, Reader::Picture, Reader::Palette}) {
    EXPECT_EQ(errorOf(reader, bytes), expected) << "reader " << static_cast<int>(reader);
  }
}

// The cuts follow the layout of a PNG. The signature is 8 bytes, so 20 bytes end inside the header
// chunk. The closing chunk is 12 bytes: chopping 12 leaves the pixels whole but the end missing,
// and chopping 30 also takes the checksum before it and some of the pixel data.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPngBytes,
    ::testing::Values(BadCase{"Empty", [] { return QByteArray(); }, kNotPng},
                      BadCase{"Text", [] { return QByteArray("P1\n8 8\n0 0 0 0 0 0 0 0\n"); },
                              kNotPng},
                      BadCase{"SignatureOnly", [] { return validPng().left(8); }, kDamaged},
                      BadCase{"CutInTheHeader", [] { return validPng().left(20); }, kDamaged},
                      BadCase{"CutInThePixels", [] { return validPng().chopped(30); }, kDamaged},
                      BadCase{"WithoutTheEnd", [] { return validPng().chopped(12); }, kDamaged},
                      BadCase{"PixelDataAltered",
                              [] {
                                QByteArray b = validPng();
                                // Twenty bytes from the end is past the 12 of the closing chunk
                                // and the 4 of the checksum before it, so the change hits the
                                // pixel data. XOR with a value other than 0 is sure to alter the
                                // byte.
                                b[b.size() - 20] = static_cast<char>(b[b.size() - 20] ^ 0x5A);
                                return b;
                              },
                              kDamaged},
                      BadCase{"ZeroWidth", [] { return headerOnly(0, 8); }, kDamaged}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Files ---

TEST(PngFiles, AreReadFromTheirPath) {
  const test::TempDir dir;
  const std::string path = dir.write("sheet.png", test::toBytes(validPng()));
  const QString qpath = QString::fromStdString(path);
  EXPECT_TRUE(readSheetPng(qpath, 0).ok());
  EXPECT_TRUE(readPicturePng(qpath, kMapLimits).ok());
  // The two table entries of validPng, black and white, reduced to 16 bits.
  EXPECT_EQ(readPalettePng(qpath).colours, (std::vector<Color16>{0x0000, 0xFFFF}));
}

// Something other than a plain file can stand at the path. Opening a pipe for reading can block
// until a writer comes, which would hang the editor, so a reader has to find out what the path is
// before it reads.
TEST(PngFiles, ThatCannotBeReadAreRefusedWithoutWaiting) {
  const test::TempDir dir;
  const std::string folder = dir.file("folder.png");
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
  const test::NamedPipe pipe(dir.file("pipe.png"));
  const std::string large = dir.file("large.png");
  {
    // A valid start, then zeros past the bound, without writing them all.
    test::writeFile(large, test::toBytes(validPng()));
    // One byte over the bound is the smallest size that must be refused. As the file starts with a
    // valid PNG, its size is the only ground for refusing it.
    std::filesystem::resize_file(large, kMaxPngFileBytes + 1);
  }
  const QString cannotRead = QStringLiteral("Could not read the PNG file.");
  const QString tooLarge =
      QStringLiteral("The file is larger than 64 MB: it is not read as a PNG picture.");
  // A missing file, a folder and a pipe share one message; only the file that is too large gets
  // its own.
  const std::pair<std::string, QString> cases[] = {{dir.file("missing.png"), cannotRead},
                                                   {folder, cannotRead},
                                                   {pipe.path(), cannotRead},
                                                   {large, tooLarge}};
  for (const auto& [path, message] : cases) {
    const QString qpath = QString::fromStdString(path);
    EXPECT_EQ(readSheetPng(qpath, 0).error, message) << path;
    EXPECT_EQ(readPicturePng(qpath, kMapLimits).error, message) << path;
    EXPECT_EQ(readPalettePng(qpath).error, message) << path;
  }
  // Checked after the loop, so it covers all three readers.
  EXPECT_FALSE(pipe.hadToRelease()) << "a reader waited on the pipe";
}

}  // namespace
}  // namespace quillet
