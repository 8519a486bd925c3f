// Map files read and written in a layout: fixtures built here as SNES converters lay them out
// (16-bit entries low byte first or Mode 7 bytes; row after row, or 32 x 32 screens in reading
// order), each cell checked against what the fixture put there, every file given back byte for
// byte.
#include "formats/MapLayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TestBytes.h"

namespace quillet {
namespace {

// A value per cell that tells the cell apart from every other: 16-bit, or a byte.
MapEntry cellValue(const MapLayout& l, int c, int r) {
  if (l.entryBytes == 1) return static_cast<MapEntry>((c * 7 + r * 13 + 5) & 0xFF);
  return static_cast<MapEntry>((r * 128 + c) ^ 0xA5C3);
}

// A map file as a converter writes it, with `tail` after the map; `entryOf[row-major cell]`
// gets the place of each cell among the file's entries.
struct Fixture {
  std::vector<std::uint8_t> bytes;
  std::vector<std::size_t> entryOf;
};

Fixture converterFile(const MapLayout& l, const std::vector<std::uint8_t>& tail) {
  Fixture f;
  f.entryOf.assign(static_cast<std::size_t>(l.cols) * l.rows, 0);
  std::size_t written = 0;
  const auto put = [&](int c, int r) {
    const MapEntry v = cellValue(l, c, r);
    f.bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    if (l.entryBytes == 2) f.bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    f.entryOf[static_cast<std::size_t>(r) * l.cols + c] = written++;
  };
  if (l.order == MapOrder::Rows) {
    for (int r = 0; r < l.rows; ++r) {
      for (int c = 0; c < l.cols; ++c) put(c, r);
    }
  } else {
    // One screen after another: left to right, then the next band of screens below.
    for (int band = 0; band < l.rows / 32; ++band) {
      for (int screen = 0; screen < l.cols / 32; ++screen) {
        for (int y = 0; y < 32; ++y) {
          for (int x = 0; x < 32; ++x) put(screen * 32 + x, band * 32 + y);
        }
      }
    }
  }
  f.bytes.insert(f.bytes.end(), tail.begin(), tail.end());
  return f;
}

std::vector<std::uint8_t> bytesOf(const ShapedMap& map) {
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(shapedMapBytes(map, bytes), ShapeResult::Ok);
  return bytes;
}

struct LayoutCase {
  const char* what;
  MapLayout layout;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.what;
}

class EveryLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(EveryLayout, ReadsEachCellWhereTheConverterPutItAndGivesTheFileBack) {
  const MapLayout& l = GetParam().layout;
  for (const std::size_t tailLength : {0u, 1u, 7u}) {
    SCOPED_TRACE(tailLength);
    const std::vector<std::uint8_t> tail = test::randomBytes(tailLength, 3);
    const Fixture f = converterFile(l, tail);
    ShapedMap map;
    ASSERT_EQ(readShapedMap(f.bytes, l, map), ShapeResult::Ok);
    ASSERT_EQ(map.entries.size(), static_cast<std::size_t>(l.cols) * l.rows);
    for (int r = 0; r < l.rows; ++r) {
      for (int c = 0; c < l.cols; ++c) {
        ASSERT_EQ(map.entries[static_cast<std::size_t>(r) * l.cols + c], cellValue(l, c, r))
            << c << ", " << r;
        ASSERT_EQ(fileIndexOf(l, c, r), f.entryOf[static_cast<std::size_t>(r) * l.cols + c]);
      }
    }
    EXPECT_EQ(map.heldCells, map.entries.size());
    EXPECT_TRUE(heldCellMask(map).empty());
    EXPECT_EQ(map.tail, tail);
    EXPECT_EQ(bytesOf(map), f.bytes);
  }
}

// A file that ends before the layout does: the cells it holds are read, the rest are no cells
// of the file (the background), and the save gives back exactly the file's bytes.
TEST_P(EveryLayout, AShortFileHoldsOnlyItsCellsAndSavesAsItWas) {
  const MapLayout& l = GetParam().layout;
  const Fixture whole = converterFile(l, {});
  const std::size_t n = whole.bytes.size();
  for (const std::size_t length : {std::size_t{0}, std::size_t{1}, n / 3 + 1, n / 2, n - 1}) {
    SCOPED_TRACE(length);
    const std::vector<std::uint8_t> file(whole.bytes.begin(),
                                         whole.bytes.begin() + static_cast<std::ptrdiff_t>(length));
    ShapedMap map;
    ASSERT_EQ(readShapedMap(file, l, map), ShapeResult::Ok);
    const std::vector<std::uint8_t> mask = heldCellMask(map);
    ASSERT_EQ(mask.size(), map.entries.size());
    for (int r = 0; r < l.rows; ++r) {
      for (int c = 0; c < l.cols; ++c) {
        const std::size_t i = static_cast<std::size_t>(r) * l.cols + c;
        const std::size_t end = (whole.entryOf[i] + 1) * l.entryBytes;
        const bool held = end <= length;
        ASSERT_EQ(cellHeld(map, c, r), held) << c << ", " << r;
        ASSERT_EQ(mask[i], held ? 1 : 0) << c << ", " << r;
        if (held) {
          ASSERT_EQ(map.entries[i], cellValue(l, c, r)) << c << ", " << r;
        }
      }
    }
    EXPECT_EQ(bytesOf(map), file);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, EveryLayout,
    ::testing::Values(LayoutCase{"32x30_rows", {32, 30, 2, MapOrder::Rows, 0}},
                      LayoutCase{"40x25_rows", {40, 25, 2, MapOrder::Rows, 0}},
                      LayoutCase{"64x32_screens", {64, 32, 2, MapOrder::Screens, 0}},
                      LayoutCase{"32x64_screens", {32, 64, 2, MapOrder::Screens, 0}},
                      LayoutCase{"64x64_screens", {64, 64, 2, MapOrder::Screens, 0}},
                      LayoutCase{"96x32_screens", {96, 32, 2, MapOrder::Screens, 0}},
                      LayoutCase{"128x128_screens", {128, 128, 2, MapOrder::Screens, 0}},
                      LayoutCase{"64x64_rows", {64, 64, 2, MapOrder::Rows, 16}},
                      LayoutCase{"mode7_128x128", {128, 128, 1, MapOrder::Rows, 0}},
                      LayoutCase{"bytes_64x32_screens", {64, 32, 1, MapOrder::Screens, 0}},
                      LayoutCase{"bytes_33x7_rows", {33, 7, 1, MapOrder::Rows, 0}}));

TEST(MapLayout, ScreenOrderOfTheCommonSizes) {
  const MapLayout wide{64, 32, 2, MapOrder::Screens, 0};
  EXPECT_EQ(fileIndexOf(wide, 31, 0), 31u);
  EXPECT_EQ(fileIndexOf(wide, 32, 0), 1024u);  // screen 1 holds columns 32-63
  EXPECT_EQ(fileIndexOf(wide, 0, 1), 32u);
  const MapLayout square{64, 64, 2, MapOrder::Screens, 0};
  EXPECT_EQ(fileIndexOf(square, 0, 32), 2048u);  // bottom-left is the third screen
  EXPECT_EQ(fileIndexOf(square, 63, 63), 4095u);
  const MapLayout tall{32, 64, 2, MapOrder::Screens, 0};
  EXPECT_EQ(fileIndexOf(tall, 5, 40), 40u * 32 + 5);  // 32 wide: screens are the rows
}

TEST(MapLayout, LayoutsOutsideTheLimitsAreRefusedAndLeaveTheMap) {
  const struct {
    MapLayout layout;
    ShapeResult result;
  } cases[] = {
      {{128, 128, 1, MapOrder::Rows, 255}, ShapeResult::Ok},
      {{32, 512, 2, MapOrder::Screens, 1023}, ShapeResult::Ok},
      {{80, 200, 2, MapOrder::Rows, 0}, ShapeResult::Ok},
      {{1, 1, 2, MapOrder::Rows, 0}, ShapeResult::Ok},
      {{0, 30, 2, MapOrder::Rows, 0}, ShapeResult::SizeOutOfRange},
      {{32, 0, 2, MapOrder::Rows, 0}, ShapeResult::SizeOutOfRange},
      {{129, 1, 2, MapOrder::Rows, 0}, ShapeResult::SizeOutOfRange},
      {{1, 513, 2, MapOrder::Rows, 0}, ShapeResult::SizeOutOfRange},
      {{128, 129, 1, MapOrder::Rows, 0}, ShapeResult::SizeOutOfRange},
      {{-32, -32, 2, MapOrder::Rows, 0}, ShapeResult::SizeOutOfRange},
      {{32, 32, 3, MapOrder::Rows, 0}, ShapeResult::BadEntryBytes},
      {{32, 32, 0, MapOrder::Rows, 0}, ShapeResult::BadEntryBytes},
      {{40, 32, 2, MapOrder::Screens, 0}, ShapeResult::ScreensNotWhole},
      {{32, 30, 2, MapOrder::Screens, 0}, ShapeResult::ScreensNotWhole},
      {{32, 32, 2, static_cast<MapOrder>(7), 0}, ShapeResult::ScreensNotWhole},
      {{32, 32, 2, MapOrder::Rows, -1}, ShapeResult::TileBaseOutOfRange},
      {{32, 32, 2, MapOrder::Rows, 1024}, ShapeResult::TileBaseOutOfRange},
      {{32, 32, 1, MapOrder::Rows, 256}, ShapeResult::TileBaseOutOfRange},
  };
  const std::vector<std::uint8_t> file = test::randomBytes(5000, 9);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.layout.cols << "x" << c.layout.rows << " "
                                      << c.layout.entryBytes << " " << c.layout.tileBase);
    EXPECT_EQ(checkLayout(c.layout), c.result);
    ShapedMap map;
    ASSERT_EQ(readShapedMap(file, {32, 30, 2, MapOrder::Rows, 0}, map), ShapeResult::Ok);
    const ShapedMap before = map;
    EXPECT_EQ(readShapedMap(file, c.layout, map), c.result);
    if (c.result != ShapeResult::Ok) {
      EXPECT_EQ(map.entries, before.entries);
      EXPECT_EQ(map.layout, before.layout);
      EXPECT_EQ(reshapeMap(map, c.layout), c.result);
      EXPECT_EQ(map.entries, before.entries);
      EXPECT_EQ(map.tail, before.tail);
    }
  }
}

// A new shape reads the same bytes again, edits included; going back gives the cells back.
TEST(MapLayout, AReshapeReadsTheSameBytesAgain) {
  const MapLayout screens{64, 32, 2, MapOrder::Screens, 0};
  const MapLayout rows{64, 32, 2, MapOrder::Rows, 0};
  const Fixture f = converterFile(screens, {9, 8, 7});
  ShapedMap map;
  ASSERT_EQ(readShapedMap(f.bytes, rows, map), ShapeResult::Ok);
  // Read row-major, row 0 holds screen 0's first two rows.
  EXPECT_EQ(map.entries[32], cellValue(screens, 0, 1));
  map.entries[5] = 0xBEEF;  // an edit, at file entry 5
  ASSERT_EQ(reshapeMap(map, screens), ShapeResult::Ok);
  EXPECT_EQ(map.layout, screens);
  for (int r = 0; r < 32; ++r) {
    for (int c = 0; c < 64; ++c) {
      const MapEntry expected = c == 5 && r == 0 ? 0xBEEF : cellValue(screens, c, r);
      ASSERT_EQ(map.entries[static_cast<std::size_t>(r) * 64 + c], expected) << c << ", " << r;
    }
  }
  std::vector<std::uint8_t> edited = f.bytes;
  edited[10] = 0xEF;
  edited[11] = 0xBE;
  EXPECT_EQ(bytesOf(map), edited);

  // Narrower: the entries past the new size wait in the tail and come back when it grows.
  ASSERT_EQ(reshapeMap(map, {32, 32, 2, MapOrder::Rows, 0}), ShapeResult::Ok);
  EXPECT_EQ(map.tail.size(), 2048u + 3);
  EXPECT_EQ(bytesOf(map), edited);
  // 1-byte entries: every byte a cell.
  ASSERT_EQ(reshapeMap(map, {64, 64, 1, MapOrder::Rows, 0}), ShapeResult::Ok);
  EXPECT_EQ(map.entries[10], 0xEF);
  EXPECT_EQ(map.entries[11], 0xBE);
  EXPECT_EQ(bytesOf(map), edited);
  // Larger than the file: the file's cells and the background.
  ASSERT_EQ(reshapeMap(map, {128, 128, 2, MapOrder::Rows, 0}), ShapeResult::Ok);
  EXPECT_EQ(map.heldCells, edited.size() / 2);
  EXPECT_EQ(map.tail, (std::vector<std::uint8_t>{7}));  // the half entry the bytes end in
  EXPECT_EQ(bytesOf(map), edited);
  ASSERT_EQ(reshapeMap(map, screens), ShapeResult::Ok);
  EXPECT_EQ(map.entries[5], 0xBEEF);
  EXPECT_EQ(bytesOf(map), edited);
}

// A place on a cell past the file's end makes it and the cells before it in file order part
// of the file: they show their entries from then on, and the save writes them.
TEST(MapLayout, HoldingACellPastTheFilesEndWritesItAndTheCellsBeforeIt) {
  const MapLayout l{64, 64, 2, MapOrder::Screens, 0};
  const Fixture whole = converterFile(l, {});
  // Two screens and a half entry: the top-left and top-right screens.
  std::vector<std::uint8_t> file(whole.bytes.begin(), whole.bytes.begin() + 4097);
  ShapedMap map;
  ASSERT_EQ(readShapedMap(file, l, map), ShapeResult::Ok);
  EXPECT_EQ(map.heldCells, 2048u);
  EXPECT_FALSE(cellHeld(map, 0, 32));
  // The half entry keeps its byte, in the entry and in the tail.
  EXPECT_EQ(map.entries[32u * 64], whole.bytes[4096]);
  EXPECT_EQ(map.tail, (std::vector<std::uint8_t>{whole.bytes[4096]}));

  holdCell(map, 1, 32);  // the second entry of the bottom-left screen
  EXPECT_TRUE(cellHeld(map, 0, 32));
  EXPECT_TRUE(cellHeld(map, 1, 32));
  EXPECT_FALSE(cellHeld(map, 2, 32));
  EXPECT_FALSE(cellHeld(map, 32, 32));
  map.entries[32u * 64 + 1] = 0x1234;
  std::vector<std::uint8_t> expected(file);
  expected.push_back(0);  // the half entry's high byte: the file had none
  expected.push_back(0x34);
  expected.push_back(0x12);
  EXPECT_EQ(bytesOf(map), expected);
  const std::vector<std::uint8_t> mask = heldCellMask(map);
  EXPECT_EQ(mask[32u * 64], 1);
  EXPECT_EQ(mask[32u * 64 + 2], 0);

  holdCell(map, 0, 0);  // already the file's: nothing changes
  EXPECT_EQ(bytesOf(map), expected);
  holdCell(map, 64, 0);  // outside the map
  holdCell(map, -1, 3);
  EXPECT_EQ(bytesOf(map), expected);
}

TEST(MapLayout, AOneByteMapRefusesToWriteAnEntryThatIsNoByte) {
  const MapLayout l{128, 128, 1, MapOrder::Rows, 0};
  const Fixture f = converterFile(l, {});
  ShapedMap map;
  ASSERT_EQ(readShapedMap(f.bytes, l, map), ShapeResult::Ok);
  map.entries[100] = 0x0100;
  std::vector<std::uint8_t> bytes = {1, 2, 3};
  EXPECT_EQ(shapedMapBytes(map, bytes), ShapeResult::EntryTooWide);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
  const ShapedMap before = map;
  EXPECT_EQ(reshapeMap(map, {64, 64, 2, MapOrder::Rows, 0}), ShapeResult::EntryTooWide);
  EXPECT_EQ(map.layout, before.layout);
  EXPECT_EQ(map.entries, before.entries);
}

TEST(MapLayout, TileBaseNamesTheBanksTilesBothWays) {
  const MapLayout two{32, 32, 2, MapOrder::Rows, 256};
  EXPECT_EQ(bankTileOf(two, 0x0100), 0);
  EXPECT_EQ(bankTileOf(two, 0xC105), 5);  // the attributes are no part of the number
  EXPECT_EQ(bankTileOf(two, 0x00FF), -1);
  EXPECT_EQ(placedEntry(two, 5, 0xC000), 0xC105);
  EXPECT_EQ(placedEntry(two, 767, 0), 1023);
  EXPECT_EQ(placedEntry(two, 768, 0), -1);
  EXPECT_EQ(placedEntry(two, -1, 0), -1);
  const MapLayout one{128, 128, 1, MapOrder::Rows, 16};
  EXPECT_EQ(bankTileOf(one, 15), -1);
  EXPECT_EQ(bankTileOf(one, 255), 239);
  EXPECT_EQ(placedEntry(one, 239, 0xC400), 255);  // no attributes in a Mode 7 map
  EXPECT_EQ(placedEntry(one, 240, 0), -1);
}

}  // namespace
}  // namespace quillet
