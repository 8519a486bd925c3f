#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <vector>

#include "../../bench/engine/ConversionScenes.h"  // the benchmark's own screens
#include "engine/ColourLookup.h"
#include "engine/PictureConversion.h"

namespace quillet {
namespace {

constexpr MapLimits kEditorLimits{80, 200, 6400};
constexpr Color16 kBackdrop = 0x1234;  // the top-left pixel's colour in generated pictures

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Color16> pixels;

  Picture(int cols, int rows) : width(cols * 8), height(rows * 8), pixels(width * height, 0) {}
  Color16& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // Cell (cx, cy) with colour(x, y) at each of its pixels.
  template <class F>
  void paintCell(int cx, int cy, F colour) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) at(cx * 8 + x, cy * 8 + y) = colour(x, y);
    }
  }
};

PictureConversion convert(const Picture& p, TileFormat format, MapLimits limits = kEditorLimits) {
  return convertPicture(p.width, p.height, p.pixels, format, limits);
}

bool hasFlips(TileFormat f) {
  return f == SnesTwoBitplane || f == SnesFourBitplane || f == SnesEightBitplane;
}

// The picture as the map draws the result: each cell's tile, flipped by its entry, its indices
// turned into colours through the palette; a cell with a palette number other than 0 then has
// each colour found again in the palette and moved on by palette number x paletteStep.
std::vector<Color16> drawnMap(const ConvertedPicture& r, TileFormat format) {
  const int step = tileFormat(format).paletteStep;
  std::vector<Color16> out(static_cast<std::size_t>(r.cols) * r.rows * 64);
  const int width = r.cols * 8;
  for (int cy = 0; cy < r.rows; ++cy) {
    for (int cx = 0; cx < r.cols; ++cx) {
      const MapEntry e = r.map[cy * r.cols + cx];
      const int tile = e & kTileMask, p = (e & kPaletteMask) >> kPaletteShift;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          const int sx = (e & kXFlipBit) ? 7 - x : x, sy = (e & kYFlipBit) ? 7 - y : y;
          Color16 c = r.palette[r.tiles[tile * 64 + sy * 8 + sx]];
          if (p != 0 && step != 0)
            c = r.palette[(p * step + findColour(r.palette.data(), c)) & 0xFF];
          out[static_cast<std::size_t>(cy * 8 + y) * width + cx * 8 + x] = c;
        }
      }
    }
  }
  return out;
}

std::array<std::uint8_t, 64> flipped(const std::uint8_t* t, bool fx, bool fy) {
  std::array<std::uint8_t, 64> out;
  for (int i = 0; i < 64; ++i) {
    const int x = i % 8, y = i / 8;
    out[i] = t[(fy ? 7 - y : y) * 8 + (fx ? 7 - x : x)];
  }
  return out;
}

// What every result must be: blank tile 0, no tile twice (flipped or not where flips apply),
// indices and palette numbers the format holds, colour 0 first in every subpalette, and the
// map drawing the picture exactly.
void expectFaithful(const Picture& picture, const PictureConversion& c, TileFormat format) {
  ASSERT_TRUE(c.ok()) << "refused: " << static_cast<int>(c.error.kind);
  const ConvertedPicture& r = c.picture;
  ASSERT_EQ(r.cols, picture.width / 8);
  ASSERT_EQ(r.rows, picture.height / 8);
  ASSERT_EQ(r.map.size(), static_cast<std::size_t>(r.cols) * r.rows);
  ASSERT_GE(r.tileCount(), 1);
  ASSERT_LE(r.tileCount(), maxConvertedTiles(format));
  for (int i = 0; i < 64; ++i) ASSERT_EQ(r.tiles[i], 0) << "tile 0 must be blank";

  const int indexLimit = 1 << tileFormat(format).bitsPerPixel;
  for (std::uint8_t index : r.tiles) ASSERT_LT(index, indexLimit);
  std::set<std::array<std::uint8_t, 64>> seen;
  for (int t = 0; t < r.tileCount(); ++t) {
    const std::uint8_t* tile = &r.tiles[t * 64];
    for (int f = 0; f < (hasFlips(format) ? 4 : 1); ++f) {
      EXPECT_EQ(seen.count(flipped(tile, f & 1, f & 2)), 0u) << "tile " << t << " flip " << f;
    }
    seen.insert(flipped(tile, false, false));
  }

  const int step = tileFormat(format).paletteStep;
  ASSERT_GE(r.subpaletteCount, 1);
  ASSERT_LE(r.subpaletteCount, step == 0 ? 1 : kMaxSubpalettes);
  for (int p = 0; p < r.subpaletteCount; ++p) EXPECT_EQ(r.palette[p * step], picture.pixels[0]);
  // The map finds a tile's colours again in the entries the format's indices reach: none twice.
  const std::set<Color16> reached(r.palette.begin(), r.palette.begin() + step);
  EXPECT_EQ(reached.size(), static_cast<std::size_t>(step)) << "a colour twice in subpalette 0";
  for (MapEntry e : r.map) {
    EXPECT_LT((e & kTileMask), r.tileCount());
    EXPECT_LT((e & kPaletteMask) >> kPaletteShift, r.subpaletteCount);
    EXPECT_EQ(e & kPriorityBit, 0);
    if (!hasFlips(format)) {
      EXPECT_EQ(e & (kXFlipBit | kYFlipBit), 0);
    }
  }
  EXPECT_EQ(drawnMap(r, format), picture.pixels);
}

// A 32 x 30 cell screen drawn from `subpalettes` (colour 0 of each is kBackdrop): a dozen
// patterns of indices repeated in random cells, flipped at random, in a random subpalette whose
// size they fit, with blank cells between. Subpalette sizes differ, so a tile drawn in a small
// one still has to read right through the largest. `variants` counts the distinct pattern and
// subpalette pairs drawn (and flips where the format has none): at most that many tiles besides
// the blank one.
struct GeneratedScreen {
  Picture picture{32, 30};
  int variants = 0;
};

GeneratedScreen generatedScreen(TileFormat format, std::uint32_t seed) {
  std::mt19937 random(seed);
  const int step = tileFormat(format).paletteStep;
  const int tableSize = step == 0 ? 200 : step;
  const int tables = step == 0 ? 1 : 8;
  std::vector<std::vector<Color16>> subpalettes(tables);
  Color16 next = 0x2000;
  for (int p = 0; p < tables; ++p) {
    const int size = p == 0 ? tableSize : 2 + static_cast<int>(random() % (tableSize - 1));
    subpalettes[p].push_back(kBackdrop);
    for (int i = 1; i < size; ++i) subpalettes[p].push_back(next += 37);
  }
  std::vector<std::array<std::uint8_t, 64>> patterns(12);
  for (auto& pattern : patterns) {
    const int limit = 2 + static_cast<int>(random() % (tableSize - 1));
    for (auto& index : pattern) index = static_cast<std::uint8_t>(random() % limit);
  }
  GeneratedScreen screen;
  Picture& picture = screen.picture;
  std::set<std::array<int, 3>> drawn;
  for (int cy = 0; cy < 30; ++cy) {
    for (int cx = 0; cx < 32; ++cx) {
      if ((cx == 0 && cy == 0) || random() % 6 == 0) {
        picture.paintCell(cx, cy, [](int, int) { return kBackdrop; });
        continue;
      }
      const std::size_t patternNumber = random() % patterns.size();
      const auto& pattern = patterns[patternNumber];
      int highest = 0;
      for (std::uint8_t i : pattern) highest = std::max<int>(highest, i);
      std::vector<int> fitting;
      for (int p = 0; p < tables; ++p) {
        if (static_cast<int>(subpalettes[p].size()) > highest) fitting.push_back(p);
      }
      const int p = fitting[random() % fitting.size()];
      const auto& colours = subpalettes[p];
      const bool fx = random() % 2, fy = random() % 2;
      const int flip = hasFlips(format) ? 0 : fx + 2 * fy;
      drawn.insert({static_cast<int>(patternNumber), p, flip});
      picture.paintCell(cx, cy, [&](int x, int y) {
        return colours[pattern[(fy ? 7 - y : y) * 8 + (fx ? 7 - x : x)]];
      });
    }
  }
  screen.variants = static_cast<int>(drawn.size());
  return screen;
}

class ConvertEveryFormat : public testing::TestWithParam<int> {
 protected:
  TileFormat format() const { return static_cast<TileFormat>(GetParam()); }
};

TEST_P(ConvertEveryFormat, GeneratedScreensDrawBackExactly) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const GeneratedScreen screen = generatedScreen(format(), seed);
    const PictureConversion c = convert(screen.picture, format());
    expectFaithful(screen.picture, c, format());
    EXPECT_LE(c.picture.tileCount(), 1 + screen.variants);
  }
}

// One pattern as it is, mirrored, upside down and both: one stored tile and the flip bits where
// the format has flips, four tiles where it has none.
TEST_P(ConvertEveryFormat, FlippedRepeatsShareOneTileWhereFlipsApply) {
  const Color16 colours[2] = {kBackdrop, 0x7FE0};
  Picture picture(5, 1);
  const auto pattern = [](int x, int y) { return x == 1 && y < 3 ? 1 : (x + y == 9 ? 1 : 0); };
  picture.paintCell(0, 0, [&](int, int) { return colours[0]; });
  for (int f = 0; f < 4; ++f) {
    picture.paintCell(f + 1, 0, [&](int x, int y) {
      return colours[pattern((f & 1) ? 7 - x : x, (f & 2) ? 7 - y : y)];
    });
  }
  const PictureConversion c = convert(picture, format());
  expectFaithful(picture, c, format());
  const std::vector<MapEntry>& map = c.picture.map;
  EXPECT_EQ(map[0], 0);  // the blank cell
  if (hasFlips(format())) {
    EXPECT_EQ(c.picture.tileCount(), 2);
    EXPECT_EQ(map[1], 1);
    EXPECT_EQ(map[2], 1 | kXFlipBit);
    EXPECT_EQ(map[3], 1 | kYFlipBit);
    EXPECT_EQ(map[4], 1 | kXFlipBit | kYFlipBit);
  } else {
    EXPECT_EQ(c.picture.tileCount(), 5);
    EXPECT_EQ(map[1], 1);
    EXPECT_EQ(map[4], 4);
  }
}

// No cell is blank here: tile 0 is blank all the same and no entry uses it.
TEST_P(ConvertEveryFormat, TileZeroIsBlankWhenNoCellIs) {
  Picture picture(2, 1);
  picture.paintCell(0, 0, [](int x, int) { return x == 0 ? kBackdrop : Color16{0x001F}; });
  picture.paintCell(1, 0, [](int, int y) { return y == 0 ? Color16{0x001F} : kBackdrop; });
  const PictureConversion c = convert(picture, format());
  expectFaithful(picture, c, format());
  EXPECT_EQ(c.picture.tileCount(), 3);
  EXPECT_NE(c.picture.map[0] & kTileMask, 0);
  EXPECT_NE(c.picture.map[1] & kTileMask, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, ConvertEveryFormat, testing::Range(0, kTileFormatCount));

// SNES 4-bitplane: cells of shades 0-4, 5-9 and {0, 9} share one subpalette; a fourth cell of
// 15 other shades takes a second.
TEST(ConvertPicture, PacksOverlappingCellsIntoFewestSubpalettes) {
  Picture picture(4, 1);
  const auto shade = [](int i) { return static_cast<Color16>(0x4000 + i * 3); };
  picture.paintCell(
      0, 0, [&](int x, int y) { return y == 0 && x == 0 ? kBackdrop : shade((x + y) % 5); });
  picture.paintCell(1, 0, [&](int x, int y) { return shade(5 + (x * y) % 5); });
  picture.paintCell(2, 0, [&](int x, int) { return shade(x % 2 == 0 ? 0 : 9); });
  picture.paintCell(3, 0, [&](int x, int y) { return shade(20 + (x + 8 * y) % 15); });
  const PictureConversion c = convert(picture, SnesFourBitplane);
  expectFaithful(picture, c, SnesFourBitplane);
  EXPECT_EQ(c.picture.subpaletteCount, 2);
}

// Cells of 10, 9 and 6 new colours: the 6 join the 9 in a subpalette larger than the 10. The
// map finds a cell's colours again through their indices in subpalette 0, so the larger must
// come first.
TEST(ConvertPicture, PutsTheLargestSubpaletteFirst) {
  Picture picture(3, 1);
  const int sizes[3] = {10, 9, 6};
  int first = 1;
  for (int cx = 0; cx < 3; ++cx) {
    const int base = first, size = sizes[cx];
    picture.paintCell(cx, 0, [&](int x, int y) {
      const int i = y * 8 + x;
      return static_cast<Color16>(i == 0 ? 0 : 0x100 + base + i % size);
    });
    first += size;
  }
  const PictureConversion c = convert(picture, SnesFourBitplane);
  expectFaithful(picture, c, SnesFourBitplane);
  EXPECT_EQ(c.picture.subpaletteCount, 2);
  EXPECT_EQ(c.picture.map[0] & kPaletteMask, 1 << kPaletteShift);
}

// One shape of 15 colour places, drawn in three cells of colours no subpalette shares, each
// cell's colours met in another order, one of them flipped: one tile in three subpalettes.
TEST(ConvertPicture, TheSameShapeInThreeSubpalettesIsOneTile) {
  Picture picture(4, 1);
  const auto place = [](int x, int y) { return (x * 3 + y * 5 + x * y) % 15; };
  const int firstColour[3] = {0x100, 0x200, 0x300};
  for (int k = 0; k < 3; ++k) {
    picture.paintCell(k + 1, 0, [&](int x, int y) {
      const int sx = k == 2 ? 7 - x : x;
      // Colour numbers turned by k places, so that the colours first met differ per cell.
      return static_cast<Color16>(firstColour[k] + (place(sx, y) + 4 * k) % 15);
    });
  }
  const PictureConversion c = convert(picture, SnesFourBitplane);
  expectFaithful(picture, c, SnesFourBitplane);
  EXPECT_EQ(c.picture.subpaletteCount, 3);
  EXPECT_EQ(c.picture.tileCount(), 2);
  const std::vector<MapEntry>& map = c.picture.map;
  std::set<int> palettes;
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(map[k] & kTileMask, 1);
    palettes.insert((map[k] & kPaletteMask) >> kPaletteShift);
  }
  EXPECT_EQ(palettes.size(), 3u);
  EXPECT_EQ(map[3] & kXFlipBit, map[1] & kXFlipBit ? 0 : kXFlipBit);
}

// A whole 80 x 80 cell map of 200 shapes, each drawn in any of 8 subpalettes and flipped at
// random: some 1600 tiles if each subpalette had tiles of its own, one per shape when shared.
// Also cells of 15 colours out of 120 at random, which no 8 subpalettes hold: refused for it.
// Text in five inks that one cell holds together, so that one subpalette holds them all: each
// of two glyphs in the five inks is one tile when spare subpalettes may give every ink the same
// index, five tiles when one subpalette must do.
TEST(ConvertPicture, OneShapeInManyColoursSpreadsOverSpareSubpalettes) {
  const Color16 inks[5] = {0x7FFF, 0x7C00, 0x03E0, 0x001F, 0x7FE0};
  Picture picture(11, 1);
  picture.paintCell(0, 0, [&](int x, int y) { return y == 1 && x < 5 ? inks[x] : kBackdrop; });
  const auto glyph = [](int g, int x, int y) { return g == 0 ? x == 2 || y == 6 : x + y == 7; };
  for (int g = 0; g < 2; ++g) {
    for (int k = 0; k < 5; ++k) {
      picture.paintCell(1 + g * 5 + k, 0,
                        [&](int x, int y) { return glyph(g, x, y) ? inks[k] : kBackdrop; });
    }
  }
  const PictureConversion spread = convert(picture, SnesFourBitplane);
  expectFaithful(picture, spread, SnesFourBitplane);
  EXPECT_EQ(spread.picture.tileCount(), 4);  // blank, the inks' cell, the two glyphs
  EXPECT_GT(spread.picture.subpaletteCount, 1);
  ConversionOptions one;
  one.maxSubpalettes = 1;
  const PictureConversion packed = convertPicture(picture.width, picture.height, picture.pixels,
                                                  SnesFourBitplane, kEditorLimits, one);
  expectFaithful(picture, packed, SnesFourBitplane);
  EXPECT_EQ(packed.picture.tileCount(), 12);
  EXPECT_EQ(packed.picture.subpaletteCount, 1);
}

TEST(ConvertPicture, TakesEveryPictureWhoseSharedTilesFit) {
  std::mt19937 random(8);
  std::vector<std::array<std::uint8_t, 64>> shapes(200);
  for (auto& shape : shapes) {
    for (int i = 0; i < 64; ++i) shape[i] = static_cast<std::uint8_t>(i < 16 ? i : random() % 16);
  }
  Picture shared(80, 80), overlapping(80, 80);
  for (int cy = 0; cy < 80; ++cy) {
    for (int cx = 0; cx < 80; ++cx) {
      if (cx == 0 && cy == 0) continue;
      const auto& shape = shapes[random() % shapes.size()];
      const int p = static_cast<int>(random() % 8);
      const bool fx = random() % 2, fy = random() % 2;
      shared.paintCell(cx, cy, [&](int x, int y) {
        const int i = shape[(fy ? 7 - y : y) * 8 + (fx ? 7 - x : x)];
        return static_cast<Color16>(i == 0 ? 0 : 0x0800 + p * 64 + i);
      });
      std::array<Color16, 15> colours;
      for (Color16& c : colours) c = static_cast<Color16>(0x0800 + random() % 120);
      overlapping.paintCell(cx, cy, [&](int x, int y) { return colours[(y * 8 + x) % 15]; });
    }
  }
  const PictureConversion c = convert(shared, SnesFourBitplane);
  expectFaithful(shared, c, SnesFourBitplane);
  EXPECT_LE(c.picture.tileCount(), 201);
  const PictureConversion refused = convert(overlapping, SnesFourBitplane);
  EXPECT_EQ(refused.error.kind, ConversionRefusal::TooManySubpalettes);
  EXPECT_GT(refused.error.count, 8);
  EXPECT_EQ(refused.error.limit, 8);
}

// FNV-1a of everything a conversion gives: tiles, map, palette and subpalette count.
std::uint64_t fingerprint(const ConvertedPicture& r) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  const auto add = [&h](std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) h = (h ^ ((value >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
  };
  for (std::uint8_t index : r.tiles) add(index, 1);
  for (MapEntry e : r.map) add(e, 2);
  for (Color16 c : r.palette) add(c, 2);
  add(static_cast<std::uint64_t>(r.subpaletteCount), 4);
  return h;
}

// A colour of full saturation at `hue` (0..1535 round the wheel, 256 from a primary colour to
// the next secondary one) and lightness step `light` (0..3: 40 to 100 % of full), as 5-6-5 bits.
Color16 hueColour(int hue, int light) {
  const int sector = hue / 256 % 6, rise = hue % 256, fall = 255 - rise;
  const int rgb[6][3] = {{255, rise, 0}, {fall, 255, 0}, {0, 255, rise},
                         {0, fall, 255}, {rise, 0, 255}, {255, 0, fall}};
  const auto channel = [&](int c, int top) { return rgb[sector][c] * (light + 2) / 5 * top / 255; };
  return static_cast<Color16>((channel(0, 31) << 11) | (channel(1, 63) << 5) | channel(2, 31));
}

// Screens whose best colour order differs, as games draw them. In the ramp screens each
// subpalette holds `size` colours of the same hues in the same order, each subpalette a little
// lighter or darker per hue and its colours met in an order of its own; `patterns` index patterns
// each use all of them and are drawn in random subpalettes. Text: glyphs in many inks on the
// backdrop. Random: the benchmark's scene.
struct StrategyScreen {
  std::string name;
  TileFormat format;
  Picture picture;
  int patterns = 0;  // the tiles the hue order needs at most besides the blank one; 0: no bound
};

StrategyScreen rampScreen(TileFormat format, int size, int used, int patternCount,
                          std::uint32_t seed) {
  std::mt19937 random(seed);
  StrategyScreen screen{"ramps of " + std::to_string(size) + ", " + std::to_string(used) + " used",
                        format, Picture(32, 30), patternCount};
  std::vector<std::vector<Color16>> subpalettes(8);
  for (int p = 0; p < 8; ++p) {
    subpalettes[p].push_back(kBackdrop);
    for (int i = 0; i < size - 1; ++i) {
      subpalettes[p].push_back(hueColour(i * 1536 / (size - 1) + p * 8, (p + i) % 4));
    }
  }
  std::vector<std::array<std::uint8_t, 64>> patterns(patternCount);
  for (auto& pattern : patterns) {
    // `used` of the colours, each once in an order of the pattern's own, then at random.
    std::vector<std::uint8_t> first(size - 1);
    for (int i = 0; i < size - 1; ++i) first[i] = static_cast<std::uint8_t>(i + 1);
    std::shuffle(first.begin(), first.end(), random);
    for (int i = 0; i < 64; ++i) {
      pattern[i] = i < used ? first[i] : (random() % 4 == 0 ? 0 : first[random() % used]);
    }
  }
  for (int cy = 0; cy < 30; ++cy) {
    for (int cx = 0; cx < 32; ++cx) {
      if (cx == 0 && cy == 0) continue;
      const auto& pattern = patterns[random() % patterns.size()];
      const auto& colours = subpalettes[random() % 8];
      screen.picture.paintCell(cx, cy, [&](int x, int y) { return colours[pattern[y * 8 + x]]; });
    }
  }
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) screen.picture.at(x, y) = kBackdrop;
  }
  return screen;
}

StrategyScreen textScreen(std::uint32_t seed) {
  std::mt19937 random(seed);
  StrategyScreen screen{"text in 12 inks", SnesFourBitplane, Picture(32, 30), 0};
  std::vector<std::array<bool, 64>> font(40);
  for (auto& glyph : font) {
    for (int i = 0; i < 64; ++i) glyph[i] = i % 8 != 7 && i / 8 != 7 && random() % 3 == 0;
  }
  for (int cy = 0; cy < 30; ++cy) {
    const Color16 ink = hueColour(cy % 12 * 128, cy % 4);
    for (int cx = 0; cx < 32; ++cx) {
      if ((cx == 0 && cy == 0) || cx % 7 == 6) {
        screen.picture.paintCell(cx, cy, [](int, int) { return kBackdrop; });
        continue;
      }
      const auto& glyph = font[random() % font.size()];
      screen.picture.paintCell(cx, cy,
                               [&](int x, int y) { return glyph[y * 8 + x] ? ink : kBackdrop; });
    }
  }
  return screen;
}

// Every strategy alone draws each screen back exactly, and all together keep the fewest tiles
// any one of them makes, then its fewest subpalettes. Where each subpalette is one ramp of the
// same hues, the hue order makes each pattern one tile whatever subpalettes draw it.
TEST(ConvertPicture, KeepsTheFewestTilesOfEveryStrategy) {
  std::vector<StrategyScreen> screens;
  screens.push_back(rampScreen(SnesFourBitplane, 16, 15, 100, 7));
  screens.push_back(rampScreen(SnesFourBitplane, 16, 8, 100, 17));
  screens.push_back(rampScreen(SnesFourBitplane, 16, 4, 200, 27));
  // Ramps of 5 colours, which the packing puts three to a subpalette: the hue order keeps them
  // apart, a subpalette each.
  screens.push_back(rampScreen(SnesFourBitplane, 6, 5, 40, 8));
  screens.push_back(rampScreen(SnesTwoBitplane, 4, 3, 100, 9));
  screens.push_back(rampScreen(SnesTwoBitplane, 4, 2, 100, 19));
  screens.push_back(rampScreen(NesTwoBitplane, 4, 3, 60, 10));
  screens.push_back(textScreen(12));
  const scenes::Scene game = scenes::gameScreen();
  StrategyScreen random{"random patterns", SnesFourBitplane, Picture(32, 30), 0};
  random.picture.pixels = game.pixels;
  screens.push_back(random);
  const unsigned alone[] = {kShapeSharing, kHueOrder, kFirstUseOrder};
  for (const StrategyScreen& screen : screens) {
    SCOPED_TRACE(screen.name + " in format " + std::to_string(screen.format));
    const Picture& picture = screen.picture;
    int fewest = 1 << 20, fewestSubpalettes = 0;
    for (unsigned strategy : alone) {
      SCOPED_TRACE("strategy " + std::to_string(strategy));
      ConversionOptions options;
      options.strategies = strategy;
      const PictureConversion c = convertPicture(picture.width, picture.height, picture.pixels,
                                                 screen.format, kEditorLimits, options);
      expectFaithful(picture, c, screen.format);
      if (strategy == kHueOrder && screen.patterns > 0) {
        EXPECT_LE(c.picture.tileCount(), 1 + screen.patterns);
      }
      if (c.picture.tileCount() < fewest ||
          (c.picture.tileCount() == fewest && c.picture.subpaletteCount < fewestSubpalettes)) {
        fewest = c.picture.tileCount();
        fewestSubpalettes = c.picture.subpaletteCount;
      }
    }
    const PictureConversion all = convert(picture, screen.format);
    expectFaithful(picture, all, screen.format);
    EXPECT_EQ(all.picture.tileCount(), fewest);
    EXPECT_EQ(all.picture.subpaletteCount, fewestSubpalettes);
  }
}

// The benchmark's screens and the generated ones come out tile for tile, entry for entry and
// colour for colour as they do now: a faster search must choose exactly the same. A row changes
// only where the choice of tiles is meant to change (the screens with spare subpalettes took
// fewer tiles once colourings of one shape could spread over them).
TEST(ConvertPicture, KnownScreensComeOutExactlyAsBefore) {
  const scenes::Scene game = scenes::gameScreen(), game512 = scenes::gameScreen(512, 480, 4),
                      game640 = scenes::gameScreen(640, 640, 6), level = scenes::levelScreen(),
                      level512 = scenes::levelScreen(512, 480, 5), title = scenes::titleScreen();
  const GeneratedScreen twoBit = generatedScreen(SnesTwoBitplane, 4),
                        nes = generatedScreen(NesTwoBitplane, 5);
  const struct {
    const char* name;
    int width, height;
    const std::vector<Color16>& pixels;
    TileFormat format;
    bool flips;
    int tiles;
    int subpalettes;
    std::uint64_t fingerprint;
  } rows[] = {
      {"game 256x240", 256, 240, game.pixels, SnesFourBitplane, true, 284, 8,
       0x19EC0066083E959Full},
      {"game 256x240 no flips", 256, 240, game.pixels, SnesFourBitplane, false, 617, 8,
       0x0872001D297F2896ull},
      {"game 512x480", 512, 480, game512.pixels, SnesFourBitplane, true, 301, 8,
       0x28AD2265B3F93D0Full},
      {"game 640x640", 640, 640, game640.pixels, SnesFourBitplane, true, 301, 8,
       0x23D85530F8F5CD36ull},
      {"level 256x240", 256, 240, level.pixels, SnesFourBitplane, true, 86, 7,
       0xE535A7670C292168ull},
      {"level 512x480", 512, 480, level512.pixels, SnesFourBitplane, true, 99, 7,
       0x9EB5A7683F20C9D1ull},
      {"title 256x224", 256, 224, title.pixels, SnesFourBitplane, true, 126, 8,
       0x3E745FC162E956C0ull},
      {"generated 2-bitplane", 256, 240, twoBit.picture.pixels, SnesTwoBitplane, true, 22, 7,
       0x9F7E2D4B1D45B898ull},
      {"generated NES", 256, 240, nes.picture.pixels, NesTwoBitplane, true, 57, 8,
       0x0C1E154BD6C181A2ull},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ConversionOptions options;
    options.flips = row.flips;
    const PictureConversion c =
        convertPicture(row.width, row.height, row.pixels, row.format, kEditorLimits, options);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c.picture.tileCount(), row.tiles);
    EXPECT_EQ(c.picture.subpaletteCount, row.subpalettes);
    EXPECT_EQ(fingerprint(c.picture), row.fingerprint) << std::hex << fingerprint(c.picture);
  }
}

// Screens of many repeated cells (sky, blocks, text), with bank tiles to reuse under a flip
// and a tile base, come out exactly as before: a repeated cell takes the entry of its first
// occurrence, which must be the one a search of its own would find. The bank is the first 24
// tiles of the plain conversion, mirrored; the last row runs out of room from its base.
TEST(ConvertPicture, RepeatedCellsWithBankTilesComeOutExactlyAsBefore) {
  const scenes::Scene level = scenes::levelScreen(), menu = scenes::menuScreen(),
                      title = scenes::titleScreen();
  const struct {
    const scenes::Scene& scene;
    bool flips;
    int tiles;
    std::uint64_t fingerprint;
  } rows[] = {
      {level, true, 62, 0x4DA13E4C9E276AE0ull},  {level, false, 85, 0xCC88272FA648FCE8ull},
      {menu, true, 65, 0xB0A7FADFEF9D9CB5ull},   {menu, false, 87, 0xD1B482D08C013338ull},
      {title, true, 102, 0xEA330BDC68C8D85Full}, {title, false, 294, 0x2B0DF1BE70CBE058ull},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.scene.name + (row.flips ? "" : " no flips"));
    const scenes::Scene& s = row.scene;
    const PictureConversion plain =
        convertPicture(s.width, s.height, s.pixels, SnesFourBitplane, kEditorLimits);
    ASSERT_TRUE(plain.ok());
    std::vector<std::uint8_t> bank;
    for (int t = 0; t < 24 && t < plain.picture.tileCount(); ++t) {
      for (int i = 0; i < 64; ++i)
        bank.push_back(plain.picture.tiles[t * 64 + i / 8 * 8 + 7 - i % 8]);
    }
    ConversionOptions options;
    options.flips = row.flips;
    options.tileBase = 24;
    options.reusableTiles = bank;
    const PictureConversion c =
        convertPicture(s.width, s.height, s.pixels, SnesFourBitplane, kEditorLimits, options);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c.picture.tileCount(), row.tiles);
    EXPECT_EQ(fingerprint(c.picture), row.fingerprint) << std::hex << fingerprint(c.picture);
  }
  ConversionOptions tight;
  tight.flips = false;
  tight.tileBase = 900;
  const PictureConversion refused = convertPicture(title.width, title.height, title.pixels,
                                                   SnesFourBitplane, kEditorLimits, tight);
  EXPECT_EQ(refused.error.kind, ConversionRefusal::TooManyTiles);
  EXPECT_EQ(refused.error.count, 318);
  EXPECT_EQ(refused.error.limit, 124);
}

// 8-bitplane and Mode 7: one table, colours in the order they first appear, cell by cell.
TEST(ConvertPicture, EightBitFormatsKeepOneTableInOrderOfAppearance) {
  Picture picture(2, 1);
  picture.paintCell(0, 0,
                    [](int x, int) { return static_cast<Color16>(x == 0 ? 0x1111 : 0x2222); });
  picture.paintCell(1, 0,
                    [](int, int y) { return static_cast<Color16>(y == 7 ? 0x1111 : 0x3333); });
  for (TileFormat f : {SnesEightBitplane, SnesMode7}) {
    const PictureConversion c = convert(picture, f);
    expectFaithful(picture, c, f);
    EXPECT_EQ(c.picture.palette[0], 0x1111);
    EXPECT_EQ(c.picture.palette[1], 0x2222);
    EXPECT_EQ(c.picture.palette[2], 0x3333);
    EXPECT_EQ(c.picture.palette[3], 0x1111);  // unused entries hold colour 0
  }
}

struct RefusalCase {
  const char* name;
  TileFormat format;
  Picture picture;
  ConversionRefusal kind;
  int count;
  int limit;
  CellPos cell;
};

// Cells each of `colours` new colours besides colour 0, starting from colour `first`.
Picture cellsOfNewColours(int cols, int rows, int colours, int first = 1) {
  Picture p(cols, rows);
  int next = first;
  for (int cy = 0; cy < rows; ++cy) {
    for (int cx = 0; cx < cols; ++cx) {
      const int base = next;
      p.paintCell(cx, cy, [&](int x, int y) {
        const int i = y * 8 + x;
        return static_cast<Color16>(i == 0 ? 0 : 0x100 + base + i % colours);
      });
      next += colours;
    }
  }
  return p;
}

// Each cell unlike every other, flipped or not: a two-colour pattern of its number in rows 2
// to 3, and a mark in the top-left corner only, which a flip moves to another corner.
Picture distinctCells(int cols, int rows) {
  Picture p(cols, rows);
  for (int cy = 0; cy < rows; ++cy) {
    for (int cx = 0; cx < cols; ++cx) {
      const int number = cy * cols + cx;
      p.paintCell(cx, cy, [&](int x, int y) {
        const bool mark = x == 0 && y == 0;
        const bool bit = (y == 2 || y == 3) && ((number >> ((y - 2) * 8 + x)) & 1);
        return static_cast<Color16>(mark || bit ? 0xFFFF : 0);
      });
    }
  }
  // Cell 0 is the blank one instead, so that the top-left pixel, colour 0, is black.
  p.paintCell(0, 0, [](int, int) { return Color16{0}; });
  return p;
}

TEST(ConvertPicture, RefusesWhatTheEditorCannotHold) {
  Picture tooManyCellColours = cellsOfNewColours(4, 2, 3);
  tooManyCellColours.paintCell(
      2, 1, [](int x, int y) { return static_cast<Color16>(0x800 + y * 8 + x % 2 + (y % 8) * 2); });
  // 255 colours in the first 17 cells, then a cell of 17 more, numbered past 255.
  Picture lateCellColours = cellsOfNewColours(18, 1, 15);
  lateCellColours.paintCell(
      17, 0, [](int x, int y) { return static_cast<Color16>(0x800 + (y * 8 + x) % 17); });
  const RefusalCase cases[] = {
      {"no pixels", SnesFourBitplane, Picture(0, 0), ConversionRefusal::EmptyPicture, 0, 0, {}},
      {"too wide", SnesFourBitplane, Picture(81, 1), ConversionRefusal::TooManyColumns, 81, 80, {}},
      {"too high", SnesFourBitplane, Picture(1, 201), ConversionRefusal::TooManyRows, 201, 200, {}},
      {"too many cells",
       NesOneBitplane,
       Picture(80, 81),
       ConversionRefusal::TooManyCells,
       6480,
       6400,
       {}},
      {"4-bit cell of 17 colours",
       SnesFourBitplane,
       cellsOfNewColours(3, 2, 16),
       ConversionRefusal::CellHasTooManyColours,
       17,
       16,
       {0, 0}},
      {"2-bit cell of 5 colours",
       SnesTwoBitplane,
       tooManyCellColours,
       ConversionRefusal::CellHasTooManyColours,
       17,
       4,
       {2, 1}},
      {"4-bit cell of 17 colours past the 255th",
       SnesFourBitplane,
       lateCellColours,
       ConversionRefusal::CellHasTooManyColours,
       18,
       16,
       {17, 0}},
      {"1-bit cell of 3 colours",
       NesOneBitplane,
       cellsOfNewColours(2, 1, 2),
       ConversionRefusal::CellHasTooManyColours,
       3,
       2,
       {0, 0}},
      {"257 colours",
       SnesEightBitplane,
       cellsOfNewColours(8, 1, 32),
       ConversionRefusal::TooManyColours,
       257,
       256,
       {}},
      {"nine full subpalettes",
       SnesFourBitplane,
       cellsOfNewColours(3, 3, 15),
       ConversionRefusal::TooManySubpalettes,
       9,
       8,
       {}},
      {"nine 1-bit colours",
       NesOneBitplane,
       cellsOfNewColours(9, 1, 1),
       ConversionRefusal::TooManySubpalettes,
       9,
       8,
       {}},
      {"1025 tiles",
       SnesFourBitplane,
       distinctCells(41, 25),
       ConversionRefusal::TooManyTiles,
       1025,
       1024,
       {}},
      {"257 Mode 7 tiles",
       SnesMode7,
       distinctCells(16, 17),
       ConversionRefusal::TooManyTiles,
       272,
       256,
       {}},
      {"1025 tiles, no flips",
       NesTwoBitplane,
       distinctCells(41, 25),
       ConversionRefusal::TooManyTiles,
       1025,
       1024,
       {}},
  };
  for (const RefusalCase& rc : cases) {
    SCOPED_TRACE(rc.name);
    const PictureConversion c = convert(rc.picture, rc.format);
    EXPECT_EQ(c.error.kind, rc.kind);
    EXPECT_EQ(c.error.count, rc.count);
    EXPECT_EQ(c.error.limit, rc.limit);
    EXPECT_EQ(c.error.cell, rc.cell);
    EXPECT_TRUE(c.picture.tiles.empty() && c.picture.map.empty());
  }
}

// --- Options: the first tile number, the first subpalette, the bank's tiles reused ---

// The bases move the tile numbers, the palette numbers and the subpalettes' entries and change
// nothing else: tiles, flips and colours are those of the conversion without them that may use
// as many subpalettes.
TEST(ConvertPicture, BasesMoveTileAndPaletteNumbersOnly) {
  const scenes::Scene level = scenes::levelScreen();
  const GeneratedScreen twoBit = generatedScreen(SnesTwoBitplane, 4);
  const struct {
    const char* name;
    const std::vector<Color16>& pixels;
    TileFormat format;
    int tileBase, paletteBase, subpalettes;
  } rows[] = {
      {"level, 4-bitplane", level.pixels, SnesFourBitplane, 100, 4, 4},
      {"generated, 2-bitplane", twoBit.picture.pixels, SnesTwoBitplane, 900, 2, 6},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ConversionOptions same;
    same.maxSubpalettes = row.subpalettes;
    const PictureConversion plain =
        convertPicture(256, 240, row.pixels, row.format, kEditorLimits, same);
    ConversionOptions options;
    options.tileBase = row.tileBase;
    options.paletteBase = row.paletteBase;
    options.maxSubpalettes = row.subpalettes;
    const PictureConversion moved =
        convertPicture(256, 240, row.pixels, row.format, kEditorLimits, options);
    ASSERT_TRUE(plain.ok() && moved.ok());
    EXPECT_EQ(moved.picture.tileBase, row.tileBase);
    EXPECT_EQ(moved.picture.paletteBase, row.paletteBase);
    EXPECT_EQ(moved.picture.tiles, plain.picture.tiles);
    EXPECT_EQ(moved.picture.subpaletteCount, plain.picture.subpaletteCount);
    for (std::size_t i = 0; i < plain.picture.map.size(); ++i) {
      const MapEntry e = plain.picture.map[i];
      const MapEntry expected = static_cast<MapEntry>(
          ((e & kTileMask) + row.tileBase) | (e & (kXFlipBit | kYFlipBit)) |
          ((((e & kPaletteMask) >> kPaletteShift) + row.paletteBase) << kPaletteShift));
      ASSERT_EQ(moved.picture.map[i], expected) << i;
    }
    const int step = tileFormat(row.format).paletteStep, first = row.paletteBase * step;
    for (int i = 0; i < plain.picture.subpaletteCount * step; ++i) {
      EXPECT_EQ(moved.picture.palette[first + i], plain.picture.palette[i]) << i;
    }
    for (int i = 0; i < first; ++i) EXPECT_EQ(moved.picture.palette[i], row.pixels[0]) << i;
  }
}

// Bank tiles: 0 a pattern no cell has, 1 a cell's pattern, 2 blank. The blank cell and the
// pattern, also mirrored, use them; only the other pattern becomes a new tile, the first at the
// tile base (no blank tile of its own: the bank has one). Without flips the mirrored cell is new.
TEST(ConvertPicture, CellsEqualToABankTileUseIt) {
  const Color16 ink = 0x7C00;
  Picture picture(4, 1);
  const auto a = [](int x, int y) { return x < 3 && y != 4; };
  const auto b = [](int x, int y) { return x == y; };
  picture.paintCell(0, 0, [](int, int) { return kBackdrop; });
  picture.paintCell(1, 0, [&](int x, int y) { return a(x, y) ? ink : kBackdrop; });
  picture.paintCell(2, 0, [&](int x, int y) { return a(7 - x, y) ? ink : kBackdrop; });
  picture.paintCell(3, 0, [&](int x, int y) { return b(x, y) ? ink : kBackdrop; });
  std::vector<std::uint8_t> bank(3 * 64, 0);
  for (int i = 0; i < 64; ++i) {
    bank[i] = 3;
    bank[64 + i] = a(i % 8, i / 8) ? 1 : 0;  // the ink takes index 1
  }
  ConversionOptions options;
  options.tileBase = 3;
  options.reusableTiles = bank;
  const PictureConversion c = convert(picture, SnesFourBitplane, kEditorLimits);
  ASSERT_TRUE(c.ok());
  ASSERT_EQ(c.picture.tiles[64 + 0], 1);  // the plain conversion gives the ink index 1 too
  const PictureConversion reused = convertPicture(picture.width, picture.height, picture.pixels,
                                                  SnesFourBitplane, kEditorLimits, options);
  ASSERT_TRUE(reused.ok());
  EXPECT_EQ(reused.picture.map, (std::vector<MapEntry>{2, 1, 1 | kXFlipBit, 3}));
  EXPECT_EQ(reused.picture.tileCount(), 1);
  options.flips = false;
  const PictureConversion noFlips = convertPicture(picture.width, picture.height, picture.pixels,
                                                   SnesFourBitplane, kEditorLimits, options);
  ASSERT_TRUE(noFlips.ok());
  EXPECT_EQ(noFlips.picture.map, (std::vector<MapEntry>{2, 1, 3, 4}));
  EXPECT_EQ(noFlips.picture.tileCount(), 2);
}

// A tile base that leaves too little room and subpalettes past the eighth are refused with the
// counts: the new tiles, the room from the base, the base.
TEST(ConvertPicture, RefusesBasesThatLeaveNoRoom) {
  const Picture tiles = distinctCells(6, 5);  // 30 tiles, the blank one included
  const struct {
    const char* name;
    TileFormat format;
    int tileBase, paletteBase, subpalettes;
    ConversionRefusal kind;
    int count, limit, base;
  } cases[] = {
      {"30 tiles after 1000", SnesFourBitplane, 1000, 0, 8, ConversionRefusal::TooManyTiles, 30, 24,
       1000},
      {"30 Mode 7 tiles after 230", SnesMode7, 230, 0, 8, ConversionRefusal::TooManyTiles, 30, 26,
       230},
      {"no room at all", SnesFourBitplane, 1024, 0, 8, ConversionRefusal::TooManyTiles, 30, 0,
       1024},
      {"subpalettes 5 to 9", SnesFourBitplane, 0, 5, 4, ConversionRefusal::SubpalettesPastLast, 9,
       8, 0},
  };
  for (const auto& rc : cases) {
    SCOPED_TRACE(rc.name);
    ConversionOptions options;
    options.tileBase = rc.tileBase;
    options.paletteBase = rc.paletteBase;
    options.maxSubpalettes = rc.subpalettes;
    const PictureConversion c =
        convertPicture(tiles.width, tiles.height, tiles.pixels, rc.format, kEditorLimits, options);
    EXPECT_EQ(c.error.kind, rc.kind);
    EXPECT_EQ(c.error.count, rc.count);
    EXPECT_EQ(c.error.limit, rc.limit);
    EXPECT_EQ(c.error.base, rc.base);
    EXPECT_TRUE(c.picture.tiles.empty() && c.picture.map.empty());
  }
  ConversionOptions fits;
  fits.tileBase = 994;
  EXPECT_TRUE(
      convertPicture(tiles.width, tiles.height, tiles.pixels, SnesFourBitplane, kEditorLimits, fits)
          .ok());
}

// Several pictures into one tile set: one picture comes out exactly as convertPicture gives it;
// pictures of other widths each get their own map, which draws its picture through the shared
// tiles and palette, and a picture repeating another's cells adds no tile. A refusal names the
// picture it is about (its cell counted inside it), or none for what all together need.
TEST(ConvertPictures, ShareOneTileSetAndPaletteEachPictureItsMap) {
  const GeneratedScreen a = generatedScreen(SnesFourBitplane, 21);
  const PictureToConvert first{a.picture.width, a.picture.height, a.picture.pixels};
  const PictureSetConversion one = convertPictures({&first, 1}, SnesFourBitplane, kEditorLimits);
  const PictureConversion alone = convert(a.picture, SnesFourBitplane);
  ASSERT_TRUE(one.ok());
  ASSERT_EQ(one.maps.size(), 1u);
  EXPECT_EQ(one.maps[0].map, alone.picture.map);
  EXPECT_EQ(one.shared.tiles, alone.picture.tiles);
  EXPECT_EQ(one.shared.palette, alone.picture.palette);

  // The left 10 x 6 cells of the first picture, and a narrower picture of other patterns.
  Picture part(10, 6);
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x) part.at(x, y) = a.picture.pixels[y * a.picture.width + x];
  }
  const GeneratedScreen b = generatedScreen(SnesFourBitplane, 22);
  Picture narrow(8, 30);
  for (int y = 0; y < narrow.height; ++y) {
    for (int x = 0; x < narrow.width; ++x)
      narrow.at(x, y) = b.picture.pixels[y * b.picture.width + x];
  }
  const std::vector<const Picture*> pictures = {&a.picture, &part, &narrow};
  std::vector<PictureToConvert> set;
  for (const Picture* p : pictures) set.push_back({p->width, p->height, p->pixels});
  const PictureSetConversion all = convertPictures(set, SnesFourBitplane, kEditorLimits);
  ASSERT_TRUE(all.ok());
  ASSERT_EQ(all.maps.size(), 3u);
  const PictureSetConversion withoutPart = convertPictures(
      std::vector<PictureToConvert>{set[0], set[2]}, SnesFourBitplane, kEditorLimits);
  EXPECT_EQ(all.shared.tileCount(), withoutPart.shared.tileCount());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE("picture " + std::to_string(i));
    PictureConversion drawn;
    drawn.picture = all.shared;
    drawn.picture.cols = all.maps[i].cols;
    drawn.picture.rows = all.maps[i].rows;
    drawn.picture.map = all.maps[i].map;
    expectFaithful(*pictures[i], drawn, SnesFourBitplane);
  }

  // Refusals: a cell of 17 colours in the third picture, a picture off the cell grid, and more
  // tiles than the numbers reach only together.
  Picture crowded = narrow;
  crowded.paintCell(3, 2,
                    [](int x, int y) { return static_cast<Color16>(0x4000 + (y * 8 + x) % 17); });
  const std::vector<Color16> odd(12 * 8, kBackdrop);
  // 640 cells of patterns none of the other picture's, flipped or not, has: a pixel at (7, 5).
  const Picture many = distinctCells(32, 20);
  Picture shifted = many;
  for (int cell = 1; cell < 640; ++cell)
    shifted.at((cell % 32) * 8 + 7, (cell / 32) * 8 + 5) = 0xFFFF;
  const struct {
    const char* name;
    std::vector<PictureToConvert> set;
    ConversionRefusal kind;
    int picture;
  } refusals[] = {
      {"cell colours",
       {set[0], set[1], {crowded.width, crowded.height, crowded.pixels}},
       ConversionRefusal::CellHasTooManyColours,
       2},
      {"off the grid", {set[0], {12, 8, odd}}, ConversionRefusal::SizeNotMultipleOf8, 1},
      {"tiles together",
       {{many.width, many.height, many.pixels}, {shifted.width, shifted.height, shifted.pixels}},
       ConversionRefusal::TooManyTiles,
       -1},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.name);
    const PictureSetConversion c = convertPictures(r.set, SnesFourBitplane, kEditorLimits);
    EXPECT_EQ(c.error.kind, r.kind);
    EXPECT_EQ(c.errorPicture, r.picture);
    if (r.kind == ConversionRefusal::CellHasTooManyColours) {
      EXPECT_EQ(c.error.cell.col, 3);
      EXPECT_EQ(c.error.cell.row, 2);
    }
  }
}

TEST(ConvertPicture, RefusesSizesOffTheCellGridAndShortPixelBuffers) {
  const std::vector<Color16> pixels(24 * 16, 0);
  EXPECT_EQ(convertPicture(12, 8, {pixels.data(), 96}, SnesFourBitplane, kEditorLimits).error.kind,
            ConversionRefusal::SizeNotMultipleOf8);
  EXPECT_EQ(convertPicture(8, 12, {pixels.data(), 96}, SnesFourBitplane, kEditorLimits).error.kind,
            ConversionRefusal::SizeNotMultipleOf8);
  EXPECT_EQ(
      convertPicture(24, 16, {pixels.data(), 24 * 15}, SnesFourBitplane, kEditorLimits).error.kind,
      ConversionRefusal::EmptyPicture);
  EXPECT_EQ(convertPicture(-8, -8, {pixels.data(), 64}, SnesFourBitplane, kEditorLimits).error.kind,
            ConversionRefusal::EmptyPicture);
}

// The limits hold exactly: 16 colours in a 4-bit cell, 8 subpalettes, 1024 tiles (256 for Mode 7),
// the whole map.
TEST(ConvertPicture, AcceptsPicturesRightAtTheLimits) {
  const Picture sixteen = cellsOfNewColours(1, 1, 15);
  expectFaithful(sixteen, convert(sixteen, SnesFourBitplane), SnesFourBitplane);
  const Picture eight = cellsOfNewColours(4, 2, 15);
  const PictureConversion e = convert(eight, SnesFourBitplane);
  expectFaithful(eight, e, SnesFourBitplane);
  EXPECT_EQ(e.picture.subpaletteCount, 8);
  const Picture tiles = distinctCells(32, 32);  // 1023 patterns and the blank cell
  const PictureConversion t = convert(tiles, SnesFourBitplane);
  expectFaithful(tiles, t, SnesFourBitplane);
  EXPECT_EQ(t.picture.tileCount(), 1024);
  const Picture mode7 = distinctCells(16, 16);
  const PictureConversion m = convert(mode7, SnesMode7);
  expectFaithful(mode7, m, SnesMode7);
  EXPECT_EQ(m.picture.tileCount(), 256);
  const Picture whole(80, 80);
  const PictureConversion w = convert(whole, NesOneBitplane);
  expectFaithful(whole, w, NesOneBitplane);
  EXPECT_EQ(w.picture.tileCount(), 1);
}

}  // namespace
}  // namespace quillet
