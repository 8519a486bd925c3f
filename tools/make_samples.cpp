// Generates the sample files of samples/: a 32 x 30 scene as a tilemap for SNES 4-bitplane
// tiles and one for NES 2-bitplane tiles, the two tile files, a *.pal palette and a save-state
// style file with a dusk variant of that palette at 0x618.
//
// The tiles are drawn as 2-bit shades (0 = sky, 1 dark, 2 mid, 3 light) of one colour group.
// A palette row of 16 holds four groups of four, each starting with the sky colour:
//   0-3 sky, black, white, grey | 4-7 sky and bricks | 8-11 sky and plants | 12-15 sky and accent
// so a SNES tile takes index group * 4 + shade, and the same art as NES tiles takes the shade
// alone, with the map's palette number choosing the group (NES palette numbers step by 4).
// Rows 1-7 vary bricks, plants and accent, so palette numbers on the map visibly recolour.
//
// Usage: make_samples FOLDER
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/EditorState.h"
#include "engine/TileCodec.h"
#include "formats/PaletteFile.h"
#include "state/TilemapFile.h"
#include "storage/FileIO.h"

using namespace quillet;

namespace {

enum Group { Plain = 0, Bricks = 1, Plants = 2, Accent = 3 };

struct Tile {
  Group group;
  std::uint8_t shade[8][8];
};

struct Rgb {
  int r, g, b;
};

Color16 rgb565(Rgb c) {
  return static_cast<Color16>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

Tile fromRows(Group group, const char* const rows[8]) {
  Tile t{group, {}};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) t.shade[y][x] = rows[y][x] == '.' ? 0 : rows[y][x] - '0';
  }
  return t;
}

// ---- Hand-drawn scenery -------------------------------------------------------------------

const char* const kSky[8] = {"........", "........", "........", "........",
                             "........", "........", "........", "........"};
const char* const kCloudLeft[8] = {"........", ".....333", "...33222", "..322222",
                                   ".3222222", "32222222", "32222222", ".3333333"};
const char* const kCloudMiddle[8] = {"..3333..", "33222233", "22222222", "22222222",
                                     "22222222", "22222222", "22222222", "33333333"};
const char* const kBrick[8] = {"33333321", "33333321", "22222221", "11111111",
                               "33213333", "33213333", "22212222", "11111111"};
const char* const kGrassTop[8] = {"........", ".2...2..", ".2.2.22.", "22222222",
                                  "21222122", "11211111", "33133313", "33333333"};
const char* const kDirt[8] = {"33333333", "33313333", "33333313", "31333333",
                              "33333333", "33331333", "13333333", "33333133"};
const char* const kTrunk[8] = {".....133", ".....133", ".....133", ".....133",
                               ".....133", ".....133", "....1333", "...13333"};
const char* const kQuestionBlock[8] = {"33333331", "32111221", "31221121", "32221121",
                                       "32211221", "32222221", "32211221", "11111111"};
const char* const kCoin[8] = {"..1111..", ".122221.", "12232221", "12232221",
                              "12232221", "12232221", ".122221.", "..1111.."};
const char* const kHeart[8] = {"........", ".11.11..", "1331221.", "1322221.",
                               "1222221.", ".12221..", "..121...", "...1...."};
const char* const kStar[8] = {"...11...", "...22...", "11233211", ".122221.",
                              "..1221..", ".122221.", ".12..21.", ".1....1."};

// The top-left quarter of a round 16 x 16 shape: rim 1, body 2, centre 3 (sun), or rim 1,
// body 2 with dark dots (tree canopy).
Tile roundQuarter(Group group, bool dotted) {
  Tile t{group, {}};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const double d = std::hypot(x - 7.5, y - 7.5);
      std::uint8_t s = 0;
      if (d <= 7.6) s = d > 6.4 ? 1 : 2;
      if (!dotted && d < 3.6) s = 3;
      if (dotted && s == 2 && (x * 5 + y * 3) % 7 == 0) s = 1;
      t.shade[y][x] = s;
    }
  }
  return t;
}

// The left half of a 16 x 8 bush: a low dome.
Tile bushHalf() {
  Tile t{Plants, {}};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const double dx = (x - 7.5) / 8.0, dy = (y - 8.0) / 7.5;
      const double d = dx * dx + dy * dy;
      t.shade[y][x] = d > 1.0 ? 0 : d > 0.75 ? 1 : ((x + 2 * y) % 5 == 0 ? 1 : 2);
    }
  }
  return t;
}

// A bevelled frame: black, white, grey body, black inner line. Corner and edges share the
// profile; the map flips them into the other corners and sides.
constexpr std::uint8_t kFrame[8] = {1, 2, 3, 3, 3, 1, 0, 0};
Tile frameCorner() {
  Tile t{Plain, {}};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) t.shade[y][x] = kFrame[std::min(x, y)];
  }
  return t;
}
Tile frameEdge(bool vertical) {
  Tile t{Plain, {}};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) t.shade[y][x] = kFrame[vertical ? x : y];
  }
  return t;
}

// ---- Font ---------------------------------------------------------------------------------

struct Glyph {
  char c;
  const char* rows[7];
};

const Glyph kFont[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {':', {".....", "..#..", ".....", ".....", ".....", "..#..", "....."}},
};

const Glyph& glyphOf(char c) {
  for (const Glyph& g : kFont) {
    if (g.c == c) return g;
  }
  std::fprintf(stderr, "no glyph for '%c'\n", c);
  std::exit(1);
}

// A glyph drawn `scale` times its size at (left, top) of a picture `size` pixels square:
// accent body, a light top edge on every stroke and a dark drop shadow.
std::vector<std::uint8_t> glyphPicture(const Glyph& g, int scale, int left, int top, int size) {
  const auto on = [&](int x, int y) {
    x -= left;
    y -= top;
    if (x < 0 || y < 0 || x >= 5 * scale || y >= 7 * scale) return false;
    return g.rows[y / scale][x / scale] == '#';
  };
  std::vector<std::uint8_t> shades(static_cast<std::size_t>(size) * size, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint8_t s = 0;
      if (on(x, y)) {
        s = on(x, y - 1) ? 2 : 3;
      } else if (on(x - 1, y - 1) || on(x, y - 1) || on(x - 1, y)) {
        s = 1;
      }
      shades[static_cast<std::size_t>(y) * size + x] = s;
    }
  }
  return shades;
}

Tile cutTile(const std::vector<std::uint8_t>& picture, int size, int tx, int ty) {
  Tile t{Accent, {}};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      t.shade[y][x] = picture[static_cast<std::size_t>(ty * 8 + y) * size + tx * 8 + x];
    }
  }
  return t;
}

// ---- The tile set -------------------------------------------------------------------------

enum TileId : MapEntry {
  SkyTile,
  CloudLeft,
  CloudMiddle,
  SunQuarter,
  BrickTile,
  GrassTop,
  DirtTile,
  FrameCorner,
  FrameTop,
  FrameLeft,
  CanopyQuarter,
  TrunkTile,
  BushHalf,
  QuestionBlock,
  CoinTile,
  HeartTile,
  BigLetters = 16,      // Q U I L E T, 2 x 2 tiles each: top-left, top-right, bottom-left, -right
  SmallFont = 16 + 24,  // one tile per glyph of kFont, in its order
};
constexpr char kBigLetters[] = "QUILET";
constexpr int kTileCount = 96;  // six whole sheet rows

std::vector<Tile> buildTiles() {
  std::vector<Tile> tiles = {fromRows(Plain, kSky),
                             fromRows(Plain, kCloudLeft),
                             fromRows(Plain, kCloudMiddle),
                             roundQuarter(Accent, false),
                             fromRows(Bricks, kBrick),
                             fromRows(Plants, kGrassTop),
                             fromRows(Plants, kDirt),
                             frameCorner(),
                             frameEdge(false),
                             frameEdge(true),
                             roundQuarter(Plants, true),
                             fromRows(Plants, kTrunk),
                             bushHalf(),
                             fromRows(Accent, kQuestionBlock),
                             fromRows(Accent, kCoin),
                             fromRows(Accent, kHeart)};
  for (const char* c = kBigLetters; *c; ++c) {
    const auto picture = glyphPicture(glyphOf(*c), 2, 2, 1, 16);
    for (int part = 0; part < 4; ++part) tiles.push_back(cutTile(picture, 16, part % 2, part / 2));
  }
  for (const Glyph& g : kFont) tiles.push_back(cutTile(glyphPicture(g, 1, 1, 0, 8), 8, 0, 0));
  tiles.push_back(fromRows(Accent, kStar));
  while (tiles.size() < kTileCount) tiles.push_back(fromRows(Plain, kSky));
  return tiles;
}

MapEntry smallGlyph(char c) {
  for (std::size_t i = 0; i < std::size(kFont); ++i) {
    if (kFont[i].c == c) return static_cast<MapEntry>(SmallFont + i);
  }
  std::fprintf(stderr, "no glyph for '%c'\n", c);
  std::exit(1);
}

MapEntry bigLetterTile(char c) {
  for (int i = 0; kBigLetters[i]; ++i) {
    if (kBigLetters[i] == c) return static_cast<MapEntry>(BigLetters + 4 * i);
  }
  std::fprintf(stderr, "no big letter '%c'\n", c);
  std::exit(1);
}

// ---- Palette ------------------------------------------------------------------------------

struct GroupColours {
  Rgb dark, mid, light;
};

const Rgb kSkyBlue = {92, 148, 252};
const GroupColours kPlainColours = {{16, 16, 24}, {248, 248, 248}, {168, 168, 176}};
const GroupColours kRedBricks = {{88, 40, 32}, {150, 50, 30}, {204, 80, 16}};
const GroupColours kStoneBricks = {{56, 56, 72}, {108, 108, 124}, {156, 156, 168}};
const GroupColours kSandBricks = {{120, 88, 40}, {188, 148, 80}, {232, 200, 120}};
const GroupColours kGreenPlants = {{40, 72, 16}, {56, 184, 40}, {152, 96, 40}};
const GroupColours kAutumnPlants = {{104, 40, 16}, {232, 120, 24}, {136, 80, 32}};
const GroupColours kAccents[8] = {{{168, 100, 0}, {248, 184, 0}, {255, 240, 128}},    // gold
                                  {{140, 0, 20}, {230, 40, 40}, {255, 160, 160}},     // red
                                  {{160, 70, 0}, {252, 140, 20}, {255, 210, 140}},    // orange
                                  {{150, 130, 0}, {240, 220, 20}, {255, 255, 170}},   // yellow
                                  {{0, 110, 30}, {40, 210, 70}, {170, 255, 170}},     // green
                                  {{0, 110, 130}, {20, 200, 220}, {170, 250, 255}},   // cyan
                                  {{20, 40, 150}, {60, 110, 250}, {180, 200, 255}},   // blue
                                  {{90, 20, 140}, {180, 70, 240}, {230, 180, 255}}};  // violet

// Row r of the palette as 16 colours; `tint` turns each into its variant (identity or dusk).
template <class Tint>
std::vector<Rgb> paletteRows(Tint tint) {
  std::vector<Rgb> colours;
  for (int row = 0; row < 8; ++row) {
    const GroupColours& bricks = row == 1 ? kStoneBricks : row == 2 ? kSandBricks : kRedBricks;
    const GroupColours& plants = row == 1 ? kAutumnPlants : kGreenPlants;
    for (const GroupColours* g : {&kPlainColours, &bricks, &plants, &kAccents[row]}) {
      for (Rgb c : {kSkyBlue, g->dark, g->mid, g->light}) colours.push_back(tint(c));
    }
  }
  return colours;
}

Rgb asIs(Rgb c) {
  return c;
}
Rgb dusk(Rgb c) {
  if (c.r == kSkyBlue.r && c.g == kSkyBlue.g && c.b == kSkyBlue.b) return {248, 136, 104};
  const auto clamp = [](double v) { return static_cast<int>(std::min(255.0, std::max(0.0, v))); };
  return {clamp(c.r * 0.85 + 24), clamp(c.g * 0.62 + 6), clamp(c.b * 0.7 + 30)};
}

// The table of the *.pal file: the eight rows, then the VGA colours from entry 128 on so that
// the colour picker stays varied.
std::array<Color16, 256> palTable() {
  std::array<Color16, 256> table = defaultPalette;
  const auto rows = paletteRows(asIs);
  for (std::size_t i = 0; i < rows.size(); ++i) table[i] = rgb565(rows[i]);
  return table;
}

// The save state's colour memory: SNES words (red 0-4, green 5-9, blue 10-14).
std::vector<std::uint16_t> saveStateWords() {
  std::vector<std::uint16_t> words(256, 0);
  const auto rows = paletteRows(dusk);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Rgb c = rows[i];
    words[i] = static_cast<std::uint16_t>((c.r >> 3) | ((c.g >> 3) << 5) | ((c.b >> 3) << 10));
  }
  for (std::size_t i = rows.size(); i < 256; ++i) {  // a grey ramp for the rest
    const auto v = static_cast<std::uint16_t>((i - rows.size()) / 4);
    words[i] = static_cast<std::uint16_t>(v | (v << 5) | (v << 10));
  }
  return words;
}

// Tiles find their colour indices back through the first matching entry, so the 13 colours of
// each table's row 0 (sky counted once) must differ from each other.
bool rowZeroDistinct(const Color16* table) {
  for (int i = 0; i < 16; ++i) {
    for (int j = i + 1; j < 16; ++j) {
      if (table[i] == table[j] && (i % 4 != 0 || j % 4 != 0)) return false;
    }
  }
  return true;
}

// ---- The scene ----------------------------------------------------------------------------

constexpr int kCols = 32, kRows = 30;

struct Scene {
  MapEntry tile[kRows][kCols] = {};
  std::uint8_t palette[kRows][kCols] = {};  // SNES palette row of the cell

  void put(int c, int r, MapEntry t, int p = 0, MapEntry flips = 0) {
    tile[r][c] = static_cast<MapEntry>(t | flips);
    palette[r][c] = static_cast<std::uint8_t>(p);
  }
  void row(int r, int c0, int c1, MapEntry t, int p = 0, MapEntry flips = 0) {
    for (int c = c0; c <= c1; ++c) put(c, r, t, p, flips);
  }
  // A 16 x 16 shape from one quarter tile and its flips.
  void quarters(int c, int r, MapEntry t, int p) {
    put(c, r, t, p);
    put(c + 1, r, t, p, kXFlipBit);
    put(c, r + 1, t, p, kYFlipBit);
    put(c + 1, r + 1, t, p, kXFlipBit | kYFlipBit);
  }
  void text(int c, int r, const char* s, int p = 0) {
    for (; *s; ++s, ++c) {
      if (*s != ' ') put(c, r, smallGlyph(*s), p);
    }
  }
};

Scene buildScene() {
  Scene s;
  // Frame round the picture.
  s.put(0, 0, FrameCorner);
  s.put(kCols - 1, 0, FrameCorner, 0, kXFlipBit);
  s.put(0, kRows - 1, FrameCorner, 0, kYFlipBit);
  s.put(kCols - 1, kRows - 1, FrameCorner, 0, kXFlipBit | kYFlipBit);
  s.row(0, 1, kCols - 2, FrameTop);
  s.row(kRows - 1, 1, kCols - 2, FrameTop, 0, kYFlipBit);
  for (int r = 1; r < kRows - 1; ++r) {
    s.put(0, r, FrameLeft);
    s.put(kCols - 1, r, FrameLeft, 0, kXFlipBit);
  }
  // Sky with clouds and the sun.
  s.put(3, 2, CloudLeft);
  s.put(4, 2, CloudMiddle);
  s.put(5, 2, CloudLeft, 0, kXFlipBit);
  s.put(11, 2, CloudLeft);
  s.row(2, 12, 13, CloudMiddle);
  s.put(14, 2, CloudLeft, 0, kXFlipBit);
  s.quarters(26, 1, SunQuarter, 0);
  // The title on a brick sign, each letter in a palette row of its own.
  s.row(4, 4, 27, BrickTile);
  s.row(7, 4, 27, BrickTile);
  s.row(5, 4, 4, BrickTile);
  s.row(6, 4, 4, BrickTile);
  s.row(5, 27, 27, BrickTile);
  s.row(6, 27, 27, BrickTile);
  const char* title = "QUILLET";
  for (int k = 0; title[k]; ++k) {
    const MapEntry t = bigLetterTile(title[k]);
    for (int part = 0; part < 4; ++part) {
      s.put(6 + 3 * k + part % 2, 5 + part / 2, static_cast<MapEntry>(t + part), k + 1);
    }
  }
  s.text(8, 9, "TILE MAP EDITOR");
  s.text(6, 10, "NES AND SNES TILES!");
  // Platforms: stone (row 1), sand (row 2), red bricks with question blocks (row 0).
  s.row(14, 3, 9, BrickTile, 1);
  for (int c : {4, 6, 8}) s.put(c, 13, CoinTile);
  s.row(17, 21, 28, BrickTile, 2);
  for (int c : {22, 24, 26}) s.put(c, 16, HeartTile, 1);
  s.row(20, 11, 18, BrickTile);
  s.put(13, 20, QuestionBlock);
  s.put(16, 20, QuestionBlock);
  s.put(14, 19, SmallFont + std::size(kFont), 3);  // the star
  // Trees (green, and autumn from row 1), bushes, grass and soil.
  for (const auto& [c, p] : {std::pair{4, 0}, std::pair{25, 1}}) {
    s.quarters(c, 20, CanopyQuarter, p);
    for (int r = 22; r <= 24; ++r) {
      s.put(c, r, TrunkTile, p);
      s.put(c + 1, r, TrunkTile, p, kXFlipBit);
    }
  }
  for (int c : {10, 19}) {
    s.put(c, 24, BushHalf);
    s.put(c + 1, 24, BushHalf, 0, kXFlipBit);
  }
  s.row(25, 1, kCols - 2, GrassTop);
  for (int r = 26; r < kRows - 1; ++r) s.row(r, 1, kCols - 2, DirtTile);
  return s;
}

// The scene as a tilemap. SNES cells take their palette row; NES cells take the colour group
// of their tile within palette row 0 or 1 (NES palette numbers 0-3 and 4-7).
TileMap sceneMap(const Scene& s, const std::vector<Tile>& tiles, bool nes) {
  TileMap map;
  map.entries.assign(kMapEntryCapacity, 0);
  map.cols = kCols;
  map.rows = kRows;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const MapEntry e = s.tile[r][c];
      const int p = s.palette[r][c];
      const int number = nes ? 4 * (p & 1) + tiles[e & kTileMask].group : p;
      map.cell(c, r) = static_cast<MapEntry>(e | (number << kPaletteShift));
    }
  }
  return map;
}

// Tile bytes made by the codec from the pixels that the tiles show through `palette`.
std::vector<std::uint8_t> tileFile(const std::vector<Tile>& tiles, TileFormat format,
                                   const Color16* palette) {
  std::vector<Color16> pixels;
  for (const Tile& t : tiles) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int shade = t.shade[y][x];
        const int index = format == NesTwoBitplane ? shade : shade == 0 ? 0 : t.group * 4 + shade;
        pixels.push_back(palette[index]);
      }
    }
  }
  const auto bytes = static_cast<std::int32_t>(tiles.size() * tileFormat(format).bytesPerTile);
  std::vector<std::uint8_t> data(static_cast<std::size_t>(bytes), 0);
  encodeBank(pixels.data(), bytes, format, palette, data.data());

  std::vector<Color16> check(pixels.size());
  decodeBank(data.data(), bytes, format, palette, check.data());
  if (check != pixels) {
    std::fprintf(stderr, "tile format %d does not decode back to its pixels\n", format);
    std::exit(1);
  }
  return data;
}

bool save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (!writeFileReplacing(path, bytes.data(), bytes.size())) {
    std::fprintf(stderr, "could not write %s\n", path.c_str());
    return false;
  }
  std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  const std::array<Color16, 256> pal = palTable();
  std::array<Color16, 256> duskTable = pal;
  std::vector<std::uint8_t> words;
  for (std::uint16_t w : saveStateWords()) {
    words.push_back(static_cast<std::uint8_t>(w & 0xFF));
    words.push_back(static_cast<std::uint8_t>(w >> 8));
  }
  loadSaveStatePalette(duskTable.data(), words);
  if (!rowZeroDistinct(pal.data()) || !rowZeroDistinct(duskTable.data())) {
    std::fprintf(stderr, "palette row 0 holds a colour twice\n");
    return 1;
  }

  // A ZSNES-like header, the colour memory at 0x618 and the rest of a small state.
  std::vector<std::uint8_t> state(0x1000, 0);
  const char header[] = "ZSNES Save State File V0.6\x1a\x3c";
  std::copy(header, header + sizeof header - 1, state.begin());
  std::copy(words.begin(), words.end(), state.begin() + kSaveStatePaletteOffset);

  const std::vector<Tile> tiles = buildTiles();
  const Scene scene = buildScene();
  const bool ok = save(folder + "/demo.map", tilemapBytes(sceneMap(scene, tiles, false))) &&
                  save(folder + "/demo-nes.map", tilemapBytes(sceneMap(scene, tiles, true))) &&
                  save(folder + "/demo-snes4.dat", tileFile(tiles, SnesFourBitplane, pal.data())) &&
                  save(folder + "/demo-nes2.dat", tileFile(tiles, NesTwoBitplane, pal.data())) &&
                  save(folder + "/demo.pal", paletteBytes(pal.data())) &&
                  save(folder + "/demo.zst", state);
  return ok ? 0 : 1;
}
