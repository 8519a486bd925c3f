#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "core/EditorState.h"
#include "engine/ColourLookup.h"
#include "engine/RecolourCache.h"
#include "engine/Renderer.h"
#include "engine/TileCodec.h"
#include "state/BankCoding.h"
#include "state/MapViewRendering.h"
#include "support/ReferenceEngine.h"
#include "support/TestBytes.h"

namespace quillet {
namespace {

constexpr Color16 kUntouched = 0x5A5A;

// Decoded tiles and a map drawn from them into a buffer the size of mapBuffer.
struct Scene {
  std::array<Color16, 256> palette = defaultPalette;
  std::vector<Color16> pixels;
  std::vector<std::uint8_t> indices;  // of `pixels`, as painted
  bool byIndex = false;               // whether the source gives the renderer the indices
  TileMap map;
  std::vector<Color16> buffer = std::vector<Color16>(kMapBufferPixels, kUntouched);
  TileFormat format = SnesFourBitplane;
  bool paletteSupport = true;
  std::int32_t sheetScroll = 0;
  RecolourCache* cache = nullptr;

  explicit Scene(int tiles) : pixels(64 * tiles, 0), indices(64 * tiles, 0) {
    map.rows = 1;
    map.cols = 1;
    map.entries.assign(kMapEntryCapacity, 0);
  }

  // Tile t with colour index `index(t, x, y)` at each pixel.
  template <class F>
  void paint(int t, F index) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int i = index(x, y);
        indices[t * 64 + y * 8 + x] = static_cast<std::uint8_t>(i);
        pixels[t * 64 + y * 8 + x] = palette[i];
      }
    }
  }

  TileSource source() const {
    TileSource s;
    s.pixels = pixels.data();
    if (byIndex) s.indices = indices.data();
    s.pixelCount = static_cast<std::int32_t>(pixels.size());
    s.format = format;
    s.palette = palette.data();
    s.paletteSupport = paletteSupport;
    s.sheetScroll = sheetScroll;
    s.recolourCache = cache;
    return s;
  }

  void drawMap() { renderTileMap(buffer.data(), map, kMapBufferWidth, MapMode, source()); }
  Color16 at(int x, int y) const { return buffer[y * kMapBufferWidth + x]; }
};

TEST(RenderMap, EntryZeroDrawsTileZeroAsDecoded) {
  Scene s(4);
  s.paint(0, [](int x, int y) { return x == 0 && y == 0 ? 1 : 0; });
  s.drawMap();
  EXPECT_EQ(s.at(0, 0), defaultPalette[1]);
  EXPECT_EQ(s.at(1, 0), defaultPalette[0]);  // index 0 is drawn black, not left as it was
  EXPECT_EQ(s.at(7, 7), defaultPalette[0]);
  EXPECT_EQ(s.at(8, 0), kUntouched);  // the one cell only
  EXPECT_EQ(s.at(0, 8), kUntouched);
}

TEST(RenderMap, FlipBitsMirrorAndPriorityIsIgnored) {
  const struct {
    MapEntry entry;
    int (*sourceX)(int x);
    int (*sourceY)(int y);
  } cases[] = {
      {0x0005, [](int x) { return x; }, [](int y) { return y; }},
      {0x2005, [](int x) { return x; }, [](int y) { return y; }},
      {0x4005, [](int x) { return 7 - x; }, [](int y) { return y; }},
      {0x8005, [](int x) { return x; }, [](int y) { return 7 - y; }},
      {0xC005, [](int x) { return 7 - x; }, [](int y) { return 7 - y; }},
      {0xE005, [](int x) { return 7 - x; }, [](int y) { return 7 - y; }},
  };
  for (const auto& c : cases) {
    Scene s(8);
    s.paint(5, [](int x, int y) { return (y * 8 + x) % 16; });
    s.palette = {};  // pixels are not recoloured: they are looked at as they are
    for (int i = 0; i < 64; ++i) s.pixels[5 * 64 + i] = static_cast<Color16>(0x100 + i);
    s.map.entries[0] = c.entry;
    s.drawMap();
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        ASSERT_EQ(s.at(x, y), 0x100 + c.sourceY(y) * 8 + c.sourceX(x))
            << std::hex << c.entry << " at " << x << "," << y;
      }
    }
  }
}

TEST(RenderMap, PaletteNumbersRecolour) {
  const struct {
    TileFormat format;
    bool support;
    MapEntry entry;
    int index;  // of the pixel as decoded
    int drawn;  // index of the colour it is drawn with
  } cases[] = {
      {SnesFourBitplane, true, 0x0805, 5, 37},    // palette 2: 2 * 16 + 5
      {SnesFourBitplane, false, 0x0805, 5, 5},    // support off
      {SnesFourBitplane, true, 0x0005, 5, 5},     // palette 0
      {NesOneBitplane, true, 0x0C05, 1, 7},       // palette 3: 3 * 2 + 1
      {NesOneBitplane, true, 0x0C05, 0, 6},       //            3 * 2 + 0
      {SnesTwoBitplane, true, 0x1C05, 3, 31},     // palette 7: 7 * 4 + 3
      {SnesEightBitplane, true, 0x1C05, 9, 9},    // step 0
      {SnesMode7, true, 0x0405, 200, 200},        // step 0
      {SnesFourBitplane, true, 0x1C05, 200, 56},  // 7 * 16 + 200 = 312, modulo 256
      {SnesFourBitplane, true, 0x1405, 255, 79},  // 5 * 16 + 255 = 335
  };
  for (const auto& c : cases) {
    Scene s(8);
    // Distinct colours, so that every index is its own colour's first one.
    for (int i = 0; i < 256; ++i) s.palette[i] = static_cast<Color16>(0x2000 + 7 * i);
    s.format = c.format;
    s.paletteSupport = c.support;
    s.paint(5, [&](int, int) { return c.index; });
    s.map.entries[0] = c.entry;
    s.drawMap();
    EXPECT_EQ(s.at(3, 3), s.palette[c.drawn])
        << "format " << int(c.format) << " entry " << std::hex << c.entry;
  }
}

// Without the pixels' indices the renderer turns a colour into the first index that holds it.
TEST(RenderMap, RepeatedColourWithoutIndicesRecoloursFromItsFirstIndex) {
  Scene s(1);
  s.format = SnesTwoBitplane;
  s.palette[3] = s.palette[0];
  s.paint(0, [](int, int) { return 3; });
  s.map.entries[0] = 0x0400;  // palette 1
  s.drawMap();
  EXPECT_EQ(s.at(0, 0), s.palette[4]);
  EXPECT_NE(s.palette[4], s.palette[7]);
}

// Projects leave subpalette 0 empty (all black) when their map uses palette 1: each pixel
// still draws entry 16 + its own index, as the console shows it, with and without the cache,
// flipped or not.
TEST(RenderMap, PaletteNumbersDrawEachPixelsOwnIndexWhenColoursRepeat) {
  for (bool cached : {false, true}) {
    SCOPED_TRACE(cached ? "cached" : "uncached");
    RecolourCache cache;
    Scene s(2);
    s.byIndex = true;
    s.cache = cached ? &cache : nullptr;
    for (int i = 0; i < 256; ++i)
      s.palette[i] = i < 16 ? Color16{0} : static_cast<Color16>(0x40 + 3 * i);
    s.paint(1, [](int x, int y) { return (x + 3 * y) % 16; });
    s.map.cols = 2;
    s.map.entries[0] = 0x0401;  // tile 1, palette 1
    s.map.entries[1] = 0x4401;  // the same, mirrored
    s.drawMap();
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        ASSERT_EQ(s.at(x, y), s.palette[16 + (x + 3 * y) % 16]) << x << ", " << y;
        ASSERT_EQ(s.at(8 + 7 - x, y), s.palette[16 + (x + 3 * y) % 16]) << x << ", " << y;
      }
    }
  }
}

// Where the palette holds every colour once, drawing by index gives the picture that drawing
// by colour gave, in every format, cached or not.
TEST(RenderMap, WithoutRepeatedColoursIndicesDrawWhatColoursDrew) {
  for (int f = 0; f < kTileFormatCount; ++f) {
    SCOPED_TRACE(f);
    std::mt19937 random(40 + f);
    Scene byColour(64);
    for (int i = 0; i < 256; ++i) byColour.palette[i] = static_cast<Color16>(0x1234 + 97 * i);
    byColour.format = static_cast<TileFormat>(f);
    const int mask = (1 << tileFormat(f).bitsPerPixel) - 1;
    for (int t = 0; t < 64; ++t) {
      byColour.paint(t, [&](int, int) { return static_cast<int>(random()) & mask; });
    }
    byColour.map.cols = 40;
    byColour.map.rows = 30;
    for (int i = 0; i < 1200; ++i) byColour.map.entries[i] = static_cast<MapEntry>(random());
    byColour.drawMap();
    for (bool cached : {false, true}) {
      RecolourCache cache;
      Scene byIndex = byColour;
      byIndex.byIndex = true;
      byIndex.cache = cached ? &cache : nullptr;
      byIndex.buffer.assign(byIndex.buffer.size(), kUntouched);
      byIndex.drawMap();
      byIndex.drawMap();  // the second from the cache's tiles
      ASSERT_EQ(byIndex.buffer, byColour.buffer) << (cached ? "cached" : "uncached");
    }
  }
}

TEST(RenderMap, TileNumbersWrapAtTheDecodedTiles) {
  Scene s(256);
  for (int t = 0; t < 256; ++t) s.paint(t, [t](int, int) { return t; });
  s.palette = {};
  for (int t = 0; t < 256; ++t) s.pixels[t * 64] = static_cast<Color16>(t);
  s.map.cols = 2;
  s.map.entries[0] = 300;
  s.map.entries[1] = 1023;
  s.drawMap();
  EXPECT_EQ(s.at(0, 0), 44);
  EXPECT_EQ(s.at(8, 0), 1023 % 256);
}

// The rules of maps read in a layout: tile numbers counted from a base, numbers below it,
// 1-byte numbers past the tiles and cells the file does not hold all draw the map background;
// without them the same entries draw as ever.
TEST(RenderMap, ShapedMapsDrawTheBackgroundForCellsThatNameNoTile) {
  struct Case {
    const char* what;
    std::int32_t tileBase;
    bool backgroundPastTiles;
    bool withHeld;
    MapEntry entry;
    int drawn;  // the tile drawn, -1 for the background
  };
  const Case cases[] = {
      {"plain", 0, false, false, 7, 7},
      {"plain wraps", 0, false, false, 300, 300 % 256},
      {"base", 16, false, false, 20, 4},
      {"base keeps the attribute bits apart", 16, false, false, 0x2010, 0},
      {"below the base", 16, false, false, 15, -1},
      {"base, past the tiles wraps", 16, false, false, 16 + 260, 4},
      {"1-byte past the tiles", 0, true, false, 256, -1},
      {"1-byte within", 0, true, false, 255, 255},
      {"1-byte, base", 3, true, false, 258, 255},
      {"held cell", 0, false, true, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s(256);
    s.palette = {};
    for (int t = 0; t < 256; ++t) s.pixels[t * 64 + 9] = static_cast<Color16>(t + 1);
    s.map.cols = 3;
    s.map.entries[0] = c.entry;
    s.map.entries[1] = c.entry;  // not held when the mask is given
    s.map.entries[2] = c.entry;  // past the mask
    const std::uint8_t held[] = {1, 0};
    TileSource source = s.source();
    source.tileBase = c.tileBase;
    source.backgroundPastTiles = c.backgroundPastTiles;
    if (c.withHeld) {
      source.heldCells = held;
      source.heldCellCount = 2;
    }
    renderTileMap(s.buffer.data(), s.map, kMapBufferWidth, MapMode, source);
    const Color16 expected = c.drawn < 0 ? kMapBackground : static_cast<Color16>(c.drawn + 1);
    EXPECT_EQ(s.at(1, 1), expected);
    EXPECT_EQ(s.at(0, 0), c.drawn < 0 ? kMapBackground : 0);
    for (int cell = 1; cell < 3; ++cell) {
      EXPECT_EQ(s.at(8 * cell + 1, 1), c.withHeld ? kMapBackground : expected) << cell;
      EXPECT_EQ(s.at(8 * cell + 7, 7), c.withHeld || c.drawn < 0 ? kMapBackground : 0) << cell;
    }
    EXPECT_EQ(s.at(24, 0), kUntouched);
  }
}

TEST(RenderMap, OnlyTheMapsCellsAreWritten) {
  Scene s(4);
  s.map.cols = 32;
  s.map.rows = 30;
  s.drawMap();
  for (int y = 0; y < 240; ++y) {
    ASSERT_EQ(s.at(255, y), defaultPalette[0]);
    for (int x = 256; x < 320; ++x) ASSERT_EQ(s.at(x, y), kUntouched) << x << "," << y;
  }
  Scene t(4);
  t.map.cols = 40;
  t.map.rows = 7;
  t.drawMap();
  EXPECT_EQ(t.at(319, 55), defaultPalette[0]);
  EXPECT_EQ(t.at(0, 56), kUntouched);
}

TEST(RenderMap, NoDecodedPixelsDrawNothingInEitherMode) {
  Scene s(0);
  s.map.rows = 30;
  s.map.cols = 40;
  s.drawMap();
  renderTileMap(s.buffer.data(), s.map, kSheetWidth, SheetMode, s.source());
  TileSource none = s.source();
  none.pixels = nullptr;
  none.pixelCount = 4096;
  renderTileMap(s.buffer.data(), s.map, kMapBufferWidth, MapMode, none);
  for (Color16 c : s.buffer) ASSERT_EQ(c, kUntouched);
}

// The fast renderer draws the same pixels as the plain one: every attribute, repeated colours,
// painted colours held nowhere in the palette, support on and off, every format.
TEST(RenderMap, MatchesTheReferenceAlgorithm) {
  std::mt19937 random(2024);
  for (int f = 0; f < kTileFormatCount; ++f) {
    for (bool support : {true, false}) {
      Scene s(300);
      s.palette[9] = s.palette[2];
      s.format = static_cast<TileFormat>(f);
      s.paletteSupport = support;
      for (auto& c : s.pixels) {
        c = random() % 8 == 0 ? static_cast<Color16>(random()) : s.palette[random() % 256];
      }
      s.map.rows = 30;
      s.map.cols = 40;
      for (int i = 0; i < 1200; ++i) s.map.entries[i] = static_cast<MapEntry>(random());
      auto expected = s.buffer;
      renderTileMapReference(expected.data(), s.map, kMapBufferWidth, MapMode, s.source());
      s.drawMap();
      ASSERT_EQ(s.buffer, expected) << "format " << f << " support " << support;
    }
  }
}

// A recoloured cell is drawn from its tile's colour indices, render after render, with the
// recoloured tiles kept in a cache between renders (the parameter) or made anew each time.
class RenderRecoloured : public ::testing::TestWithParam<bool> {
 protected:
  // The cache under test when the parameter asks for one.
  RecolourCache* cache() { return GetParam() ? &cache_ : nullptr; }

  // 64 tiles of the first 16 colours on a map of every palette number and flip, some tiles
  // drawn in several cells.
  static Scene rowColourScene(std::mt19937& random) {
    Scene s(64);
    s.byIndex = true;
    s.palette[9] = s.palette[2];  // a repeated colour within the row
    for (std::size_t i = 0; i < s.pixels.size(); ++i) {
      s.indices[i] = static_cast<std::uint8_t>(random() % 16);
      s.pixels[i] = s.palette[s.indices[i]];
    }
    s.map.rows = 30;
    s.map.cols = 40;
    for (int i = 0; i < 1200; ++i) {
      s.map.entries[i] =
          static_cast<MapEntry>((random() % 64) | ((1 + i % 7) << kPaletteShift) | (i % 4) << 14);
    }
    return s;
  }

  // Pixel i becomes colour c, with the first index that holds it (0 for a colour held nowhere).
  static void set(Scene& s, std::size_t i, Color16 c) {
    s.pixels[i] = c;
    s.indices[i] = findColour(s.palette.data(), c);
  }

  static bool held(const Scene& s, Color16 c) {
    return s.palette[findColour(s.palette.data(), c)] == c;
  }

  static void expectReference(Scene& s, const char* what) {
    auto expected = s.buffer;
    renderTileMapReference(expected.data(), s.map, kMapBufferWidth, MapMode, s.source());
    s.drawMap();
    ASSERT_EQ(s.buffer, expected) << what;
  }

 private:
  RecolourCache cache_;
};

TEST_P(RenderRecoloured, MatchesTheReferenceAlgorithm) {
  std::mt19937 random(31);
  for (int f = 0; f < kTileFormatCount; ++f) {
    Scene s = rowColourScene(random);
    s.cache = cache();
    s.format = static_cast<TileFormat>(f);
    // A few tiles beyond the row's colours, and one with a colour held nowhere in the palette.
    for (int t = 0; t < 64; t += 9) set(s, t * 64 + 10, s.palette[100 + t]);
    set(s, 5 * 64 + 63, 0xFFFE);
    ASSERT_FALSE(held(s, 0xFFFE));
    expectReference(s, "first render");
    expectReference(s, "second render");
  }
}

// Every change of the pixels, however small, made in place between two renders shows in the
// second one.
TEST_P(RenderRecoloured, FollowsChangedPixels) {
  std::mt19937 random(5);
  Scene s = rowColourScene(random);
  s.cache = cache();
  const int t = s.map.entries[0] & kTileMask;
  ASSERT_NE(s.palette[3] & 0xFF00, s.palette[12] & 0xFF00);
  ASSERT_NE(s.palette[3] & 0xFF, s.palette[12] & 0xFF);
  ASSERT_FALSE(held(s, 0x0001));
  expectReference(s, "first render");

  const struct {
    const char* what;
    Color16 colour;
  } changes[] = {
      {"another colour of the row", s.palette[6]},
      {"a repeated colour (first index 2)", s.palette[9]},
      {"a colour beyond the row", s.palette[200]},
      {"a colour held nowhere in the palette", 0x0001},
      {"back to a colour of the row", s.palette[3]},
      {"the low byte only", static_cast<Color16>((s.palette[3] & 0xFF00) | (s.palette[12] & 0xFF))},
      {"the high byte only",
       static_cast<Color16>((s.palette[12] & 0xFF00) | (s.palette[3] & 0xFF))},
  };
  for (const auto& change : changes) {
    for (int i : {0, 27, 42, 63}) {  // one pixel at a time, at every place in a row of four
      SCOPED_TRACE(i);
      set(s, t * 64 + i, change.colour);
      expectReference(s, change.what);
    }
  }
  // Another index of the same colour: the pixels stay, the recoloured cell does not.
  s.pixels[t * 64 + 5] = s.palette[2];
  for (std::uint8_t index : {2, 9, 2}) {
    s.indices[t * 64 + 5] = index;
    expectReference(s, "an index of the same colour");
  }

  // Other pixels under the same tile numbers (the other bank), then more tiles than before.
  Scene other = rowColourScene(random);
  s.pixels.swap(other.pixels);
  s.indices.swap(other.indices);
  expectReference(s, "other pixels");
  s.pixels.resize(64 * 1024);
  s.indices.resize(64 * 1024);
  for (std::size_t i = 0; i < s.pixels.size(); ++i) set(s, i, s.palette[random() % 16]);
  for (int i = 0; i < 1200; ++i) {
    s.map.entries[i] = static_cast<MapEntry>((s.map.entries[i] & kAttrMask) | random() % 1024);
  }
  expectReference(s, "more tiles");
}

// A change of the palette's contents (same table, new colours) or of the format's step must
// show in the next render.
TEST_P(RenderRecoloured, FollowsPaletteContentsAndStepChanges) {
  std::mt19937 random(7);
  Scene s(64);
  s.cache = cache();
  for (auto& c : s.pixels) c = s.palette[random() % 16];
  s.map.rows = 30;
  s.map.cols = 40;
  for (int i = 0; i < 1200; ++i) {
    s.map.entries[i] = static_cast<MapEntry>((random() % 64) | ((1 + i % 7) << kPaletteShift));
  }
  auto renderBoth = [&](const char* what) {
    auto expected = s.buffer;
    renderTileMapReference(expected.data(), s.map, kMapBufferWidth, MapMode, s.source());
    s.drawMap();
    ASSERT_EQ(s.buffer, expected) << what;
  };
  renderBoth("first render");
  for (int i = 16; i < 128; ++i) s.palette[i] = static_cast<Color16>(s.palette[i] ^ 0x0841);
  renderBoth("recoloured entries changed in place");
  s.palette[3] = s.palette[1];
  renderBoth("an index colour now repeated");
  s.format = NesTwoBitplane;
  renderBoth("step 16 to step 4");
}

// One cache serves renders of unrelated maps, tiles and palettes in turn, as the editor's
// renders of any state share one; and a single re-rendered cell shows its tile's new pixels.
TEST_P(RenderRecoloured, OneCacheForScenesInTurnAndSingleCells) {
  std::mt19937 random(11);
  Scene a = rowColourScene(random);
  Scene b = rowColourScene(random);
  a.cache = b.cache = cache();
  for (int i = 16; i < 256; ++i) b.palette[i] = static_cast<Color16>(random());
  b.format = NesTwoBitplane;
  for (const char* what : {"a", "b", "a again", "b again"}) {
    expectReference(what[0] == 'a' ? a : b, what);
  }

  // An edit that changes a tile's pixels and re-renders one of its cells only.
  const int t = a.map.entries[0] & kTileMask;
  set(a, t * 64 + 1, a.palette[7]);
  renderMapCells(a.buffer.data(), a.map, kMapBufferWidth, a.source(), {0, 0, 1, 1});
  auto expected = a.buffer;
  renderTileMapReference(expected.data(), a.map, kMapBufferWidth, MapMode, a.source());
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      ASSERT_EQ(a.at(x, y), expected[y * kMapBufferWidth + x]) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CachedOrNot, RenderRecoloured, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Cached" : "Uncached"; });

// Re-rendering a rectangle of cells after the map changed draws exactly what a full render
// draws inside the rectangle's part of the map, and leaves every other pixel as it was.
TEST(RenderMapCells, DrawsTheRectangleAsAFullRenderDoesAndNothingElse) {
  const struct {
    const char* what;
    CellRect cells;
    CellRect inside;  // the part within the 40 x 30 map
  } cases[] = {
      {"one cell", {3, 2, 1, 1}, {3, 2, 1, 1}},
      {"a block", {10, 5, 4, 3}, {10, 5, 4, 3}},
      {"the whole map", {0, 0, 40, 30}, {0, 0, 40, 30}},
      {"past the right and bottom edges", {38, 28, 5, 5}, {38, 28, 2, 2}},
      {"from before the top left corner", {-2, -3, 4, 5}, {0, 0, 2, 2}},
      {"outside the map", {40, 0, 3, 3}, {0, 0, 0, 0}},
      {"empty", {5, 5, 0, 2}, {0, 0, 0, 0}},
      {"huge", {-2147483647, -2147483647, 2147483647, 2147483647}, {0, 0, 0, 0}},
  };
  std::mt19937 random(77);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s(300);
    for (auto& p : s.pixels) p = s.palette[random() % 256];
    s.map.rows = 30;
    s.map.cols = 40;
    for (int i = 0; i < 1200; ++i) s.map.entries[i] = static_cast<MapEntry>(random());
    s.drawMap();
    const auto before = s.buffer;
    for (int i = 0; i < 1200; ++i) s.map.entries[i] = static_cast<MapEntry>(random());
    auto full = s.buffer;
    renderTileMap(full.data(), s.map, kMapBufferWidth, MapMode, s.source());

    renderMapCells(s.buffer.data(), s.map, kMapBufferWidth, s.source(), c.cells);
    for (int y = 0; y < kMapBufferHeight; ++y) {
      for (int x = 0; x < kMapBufferWidth; ++x) {
        const int col = x / 8, row = y / 8;
        const bool in = col >= c.inside.col && col < c.inside.col + c.inside.cols &&
                        row >= c.inside.row && row < c.inside.row + c.inside.rows;
        const auto i = static_cast<std::size_t>(y) * kMapBufferWidth + x;
        ASSERT_EQ(s.buffer[i], in ? full[i] : before[i]) << "pixel " << x << "," << y;
      }
    }
  }
}

// A map of cols x rows random entries over random pixels of the palette's colours, and some
// colours held nowhere in it.
Scene randomMapScene(int cols, int rows, std::mt19937& random) {
  Scene s(300);
  for (auto& p : s.pixels) {
    p = random() % 8 == 0 ? static_cast<Color16>(random()) : s.palette[random() % 256];
  }
  s.map.cols = static_cast<std::uint16_t>(cols);
  s.map.rows = static_cast<std::uint16_t>(rows);
  for (int i = 0; i < cols * rows; ++i) s.map.entries[i] = static_cast<MapEntry>(random());
  return s;
}

// The view from any first visible cell draws the 40 x 30 cells from there, pixel for pixel as
// the plain renderer does, and leaves the view's cells past the map's edges as they were.
TEST(RenderMapView, MatchesTheReferenceFromAnyOrigin) {
  const struct {
    int cols, rows;
  } maps[] = {{80, 80}, {32, 200}, {64, 64}, {40, 30}, {20, 10}, {1, 1}};
  const CellPos origins[] = {{0, 0},    {1, 0},   {0, 1},     {40, 50}, {41, 170},
                             {79, 199}, {-3, -2}, {100, 300}, {39, 29}};
  std::mt19937 random(404);
  for (const auto& m : maps) {
    Scene s = randomMapScene(m.cols, m.rows, random);
    for (const CellPos& origin : origins) {
      SCOPED_TRACE(::testing::Message()
                   << m.cols << " x " << m.rows << " from " << origin.col << "," << origin.row);
      std::fill(s.buffer.begin(), s.buffer.end(), kUntouched);
      auto expected = s.buffer;
      renderMapViewReference(expected.data(), s.map, kMapBufferWidth, s.source(), origin);
      renderMapView(s.buffer.data(), s.map, kMapBufferWidth, s.source(), origin);
      ASSERT_EQ(s.buffer, expected);
    }
  }
}

// A scroll from any first visible cell to any other leaves the buffer as a render from the new
// cell does, the view's cells past the map's edges included.
TEST(ScrollMapView, EndsAsTheRenderFromTheNewFirstCell) {
  const struct { int cols, rows; } maps[] = {{80, 80}, {32, 200}, {200, 20}, {45, 33}, {20, 10}};
  const std::pair<CellPos, CellPos> moves[] = {
      {{20, 20}, {20, 21}},   {{20, 21}, {20, 20}}, {{5, 7}, {6, 7}},   {{6, 7}, {5, 7}},
      {{3, 4}, {9, 1}},       {{9, 1}, {3, 4}},     {{0, 0}, {39, 29}}, {{0, 0}, {40, 30}},
      {{30, 150}, {0, 0}},    {{40, 50}, {79, 79}}, {{-3, -2}, {1, 1}}, {{1, 1}, {-3, -2}},
      {{160, 10}, {150, 12}}, {{7, 7}, {7, 7}},
  };
  std::mt19937 random(31);
  for (const auto& m : maps) {
    Scene s = randomMapScene(m.cols, m.rows, random);
    for (const auto& [from, to] : moves) {
      SCOPED_TRACE(::testing::Message() << m.cols << " x " << m.rows << " from " << from.col << ","
                                        << from.row << " to " << to.col << "," << to.row);
      for (Color16& p : s.buffer) p = static_cast<Color16>(random());
      renderMapView(s.buffer.data(), s.map, kMapBufferWidth, s.source(), from);
      auto expected = s.buffer;
      renderMapView(expected.data(), s.map, kMapBufferWidth, s.source(), to);
      scrollMapView(s.buffer.data(), s.map, kMapBufferWidth, s.source(), from, to);
      ASSERT_EQ(s.buffer, expected);
    }
  }
}

// Scrolling a shaped map ends as its render from the new first cell does.
TEST(ScrollMapView, AShapedMapEndsAsItsRenderFromTheNewFirstCell) {
  std::mt19937 random(77);
  Scene s = randomMapScene(80, 80, random);
  std::vector<std::uint8_t> held(80 * 80);
  for (auto& h : held) h = random() % 4 != 0;
  TileSource source = s.source();
  source.tileBase = 40;
  source.heldCells = held.data();
  source.heldCellCount = held.size();
  for (const bool pastTiles : {false, true}) {
    source.backgroundPastTiles = pastTiles;
    for (const auto& [from, to] : {std::pair{CellPos{0, 0}, CellPos{1, 0}},
                                   {CellPos{10, 10}, CellPos{9, 12}},
                                   {CellPos{40, 50}, CellPos{0, 0}}}) {
      renderMapView(s.buffer.data(), s.map, kMapBufferWidth, source, from);
      auto expected = s.buffer;
      renderMapView(expected.data(), s.map, kMapBufferWidth, source, to);
      scrollMapView(s.buffer.data(), s.map, kMapBufferWidth, source, from, to);
      ASSERT_EQ(s.buffer, expected);
    }
  }
}

// From cell (0, 0) a map that fits the view is drawn as the whole-map render draws it.
TEST(RenderMapView, FromTheCornerAMapThatFitsIsTheWholeMapRender) {
  std::mt19937 random(12);
  for (const auto& [cols, rows] : {std::pair{40, 30}, {32, 30}, {7, 3}}) {
    Scene s = randomMapScene(cols, rows, random);
    auto whole = s.buffer;
    renderTileMap(whole.data(), s.map, kMapBufferWidth, MapMode, s.source());
    renderMapView(s.buffer.data(), s.map, kMapBufferWidth, s.source(), {0, 0});
    ASSERT_EQ(s.buffer, whole) << cols << " x " << rows;
  }
}

// Cells given in map cells are re-rendered where the scrolled view shows them, and only those
// the view and the map both hold.
TEST(RenderMapCells, FromAnOriginDrawsTheCellsTheViewShowsAndNothingElse) {
  const CellPos origin{50, 60};  // the view shows map columns 50 to 79 and rows 60 to 79
  const struct {
    const char* what;
    CellRect cells;
    CellRect inside;  // map cells drawn
  } cases[] = {
      {"the view's first cell", {50, 60, 1, 1}, {50, 60, 1, 1}},
      {"a block", {55, 65, 4, 3}, {55, 65, 4, 3}},
      {"across the view's left and top edges", {48, 58, 4, 4}, {50, 60, 2, 2}},
      {"across the map's right and bottom edges", {78, 78, 5, 5}, {78, 78, 2, 2}},
      {"left of the view", {0, 60, 50, 10}, {0, 0, 0, 0}},
      {"the whole map", {0, 0, 80, 80}, {50, 60, 30, 20}},
      {"from far before the map", {-1000, -1000, 2000, 2000}, {50, 60, 30, 20}},
      {"huge, ending before the map", {-2147483647, -2147483647, 2147483647, 2147483647}, {}},
  };
  std::mt19937 random(9);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s = randomMapScene(80, 80, random);
    renderMapView(s.buffer.data(), s.map, kMapBufferWidth, s.source(), origin);
    const auto before = s.buffer;
    for (int i = 0; i < kMapEntryCapacity; ++i) s.map.entries[i] = static_cast<MapEntry>(random());
    auto full = s.buffer;
    renderMapView(full.data(), s.map, kMapBufferWidth, s.source(), origin);

    renderMapCells(s.buffer.data(), s.map, kMapBufferWidth, s.source(), c.cells, origin);
    for (int y = 0; y < kMapBufferHeight; ++y) {
      for (int x = 0; x < kMapBufferWidth; ++x) {
        const int col = origin.col + x / 8, row = origin.row + y / 8;
        const bool in = col >= c.inside.col && col < c.inside.col + c.inside.cols &&
                        row >= c.inside.row && row < c.inside.row + c.inside.rows;
        const auto i = static_cast<std::size_t>(y) * kMapBufferWidth + x;
        ASSERT_EQ(s.buffer[i], in ? full[i] : before[i]) << "pixel " << x << "," << y;
      }
    }
  }
}

struct SheetScene : Scene {
  explicit SheetScene(int bankRows) : Scene(bankRows * 16) {
    map.rows = static_cast<std::uint16_t>(bankRows);
    map.cols = 16;
    map.entries.assign(bankRows * 16, 0);
    for (int i = 0; i < bankRows * 16; ++i) map.entries[i] = static_cast<MapEntry>(i);
    for (int t = 0; t < bankRows * 16; ++t) {
      for (int i = 0; i < 64; ++i) pixels[t * 64 + i] = static_cast<Color16>(t);
    }
    buffer.assign(kSheetPixels, kUntouched);
  }
  void drawSheet() { renderTileMap(buffer.data(), map, kSheetWidth, SheetMode, source()); }
  Color16 tileAt(int c, int r) const { return buffer[(8 * r + 3) * kSheetWidth + 8 * c + 5]; }
};

TEST(RenderSheet, ScrolledSheetShowsTheLaterRowsAndLeavesTheRest) {
  SheetScene s(40);
  s.sheetScroll = 30;
  s.paletteSupport = true;
  s.drawSheet();
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) {
      if (r < 10) {
        ASSERT_EQ(s.tileAt(c, r), (30 + r) * 16 + c);
      } else {
        ASSERT_EQ(s.tileAt(c, r), kUntouched);
      }
    }
  }
  auto expected = std::vector<Color16>(kSheetPixels, kUntouched);
  renderTileMapReference(expected.data(), s.map, kSheetWidth, SheetMode, s.source());
  EXPECT_EQ(s.buffer, expected);
}

TEST(RenderSheet, IgnoresAttributesAndWrapsAtTheArrangedTiles) {
  SheetScene s(2);
  s.map.entries[0] = 0xC000 | 33;  // flips and palette bits are just part of the number
  s.map.entries[1] = 0x0400 | 3;
  s.drawSheet();
  EXPECT_EQ(s.tileAt(0, 0), (0xC000 | 33) % 32);
  EXPECT_EQ(s.tileAt(1, 0), (0x0400 | 3) % 32);
  EXPECT_EQ(s.buffer[0], s.buffer[7]);    // not mirrored: every pixel of a tile is alike anyway
  EXPECT_EQ(s.tileAt(0, 2), kUntouched);  // two rows only
}

TEST(RenderSheet, AtMostSixteenRowsFromTheFirstOne) {
  SheetScene s(512);
  s.drawSheet();
  EXPECT_EQ(s.tileAt(15, 15), 255);
  SheetScene z(0);
  z.drawSheet();
  for (Color16 c : z.buffer) ASSERT_EQ(c, kUntouched);
}

TEST(RenderWithEditorState, UsesTheBankInUseAndItsSettings) {
  EditorState s;
  RecolourCache cache;
  s.mainMap.entries.assign(kMapEntryCapacity, 0);
  s.mainMap.entries[0] = 0x0401;  // tile 1, palette 1
  s.mapBuffer.assign(kMapBufferPixels, kMapBackground);

  renderTileMap(s.mapBuffer.data(), s.mainMap, kMapBufferWidth, MapMode, tileSourceOf(s, &cache));
  for (Color16 c : s.mapBuffer) ASSERT_EQ(c, kMapBackground);  // no tile file yet

  s.curBank = 1;
  s.banks[1].bytes = 32;
  s.banks[1].format = NesTwoBitplane;
  s.banks[1].tileData.assign(96, 0);
  s.banks[1].tileData[16] = 0x80;  // tile 1, pixel (0, 0): index 1
  s.banks[1].pixels.assign(256, 0);
  decodeBank(s, 1);
  ASSERT_EQ(s.banks[1].pixelCount, 128);
  renderTileMap(s.mapBuffer.data(), s.mainMap, kMapBufferWidth, MapMode, tileSourceOf(s, &cache));
  EXPECT_EQ(s.mapBuffer[0], defaultPalette[4 + 1]);
  EXPECT_EQ(s.mapBuffer[1], defaultPalette[4]);

  s.paletteSupport = false;
  renderTileMap(s.mapBuffer.data(), s.mainMap, kMapBufferWidth, MapMode, tileSourceOf(s, &cache));
  EXPECT_EQ(s.mapBuffer[0], defaultPalette[1]);

  s.curBank = 0;  // bank 0 has no pixels
  s.mapBuffer.assign(kMapBufferPixels, kMapBackground);
  renderTileMap(s.mapBuffer.data(), s.mainMap, kMapBufferWidth, MapMode, tileSourceOf(s, &cache));
  EXPECT_EQ(s.mapBuffer[0], kMapBackground);
}

// The state's map view and cell re-render draw from its mapScroll.
TEST(RenderWithEditorState, TheMapViewDrawsFromMapScroll) {
  EditorState s;
  RecolourCache cache;
  std::mt19937 random(3);
  s.banks[0].bytes = 4096;
  s.banks[0].tileData = test::randomBytes(4096 + 64, 6);
  s.banks[0].pixels.assign(64 * 512, 0);
  decodeBank(s, 0);
  s.mainMap.cols = 80;
  s.mainMap.rows = 80;
  s.mainMap.entries.assign(kMapEntryCapacity, 0);
  for (MapEntry& e : s.mainMap.entries) e = static_cast<MapEntry>(random());
  s.mapBuffer.assign(kMapBufferPixels, kMapBackground);
  s.mapScroll = {45, 61};
  auto expected = s.mapBuffer;
  renderMapView(expected.data(), s.mainMap, kMapBufferWidth, tileSourceOf(s), s.mapScroll);
  renderMapView(s, cache);
  EXPECT_EQ(s.mapBuffer, expected);

  s.mainMap.cell(50, 70) = 0x4C01;
  renderMapView(expected.data(), s.mainMap, kMapBufferWidth, tileSourceOf(s), s.mapScroll);
  renderMapCells(s, cache, {50, 70, 1, 1});
  EXPECT_EQ(s.mapBuffer, expected);
}

}  // namespace
}  // namespace quillet
