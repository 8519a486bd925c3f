// The SNES side of ScreenCompose.h. Each screen line is made in three passes: every background
// into a line of (colour, priority) pixels, the sprites into another, then the first opaque one
// in the mode's front-to-back order wins, else the backdrop.
#include <algorithm>
#include <array>

#include "engine/ScreenCompose.h"

namespace quillet {

namespace {

// A pixel of a line: the CGRAM entry, its priority, and whether anything drew it.
struct LinePixel {
  std::uint8_t colour = 0;
  std::uint8_t priority = 0;
  bool opaque = false;
};
using Line = std::array<LinePixel, kSnesScreenWidth>;

// Front-to-back order of a mode: a sprite priority 0-3, or a background with its entries'
// priority bit set (H) or clear (L).
constexpr std::int8_t S(int p) {
  return static_cast<std::int8_t>(p);
}
constexpr std::int8_t H(int bg) {
  // Codes from 0x10 up are backgrounds: H(2) is 0x13 and L(2) is 0x12. composeSnesScreen decodes
  // 0x13 as layer (0x13 - 0x10) / 2 = 1 with priority 1, so these formulas and that decoding must
  // change together.
  return static_cast<std::int8_t>(0x10 + 2 * (bg - 1) + 1);
}
constexpr std::int8_t L(int bg) {
  return static_cast<std::int8_t>(0x10 + 2 * (bg - 1));
}
// Also lies below 0x10, so a loop over an order has to test for the end before it takes the code
// for a sprite priority.
constexpr std::int8_t kEnd = -1;

constexpr std::int8_t kOrderMode0[] = {S(3), H(1), H(2), S(2), L(1), L(2), S(1),
                                       H(3), H(4), S(0), L(3), L(4), kEnd};
constexpr std::int8_t kOrderMode1[] = {S(3), H(1), H(2), S(2), L(1), L(2),
                                       S(1), H(3), S(0), L(3), kEnd};
constexpr std::int8_t kOrderMode1Bg3Front[] = {H(3), S(3), H(1), H(2), S(2), L(1),
                                               L(2), S(1), S(0), L(3), kEnd};
constexpr std::int8_t kOrderModes2To6[] = {S(3), H(1), S(2), H(2), S(1), L(1), S(0), L(2), kEnd};
// Mode 7 entries have no priority bit: BG1 is one plane between sprites 1 and 0.
constexpr std::int8_t kOrderMode7[] = {S(3), S(2), S(1), H(1), L(1), S(0), kEnd};

const std::int8_t* orderOf(const SnesScreenState& s) {
  switch (s.mode & 7) {
    case 0:
      return kOrderMode0;
    case 1:
      return s.bg3Priority ? kOrderMode1Bg3Front : kOrderMode1;
    case 7:
      return kOrderMode7;
    default:
      return kOrderModes2To6;
  }
}

std::uint8_t vramByte(const SnesScreenState& s, std::uint32_t byteAddress) {
  // Addresses wrap at 64 KiB, so tile data that runs past the end continues at the start.
  return s.vram[byteAddress & 0xFFFF];
}

std::uint16_t vramWord(const SnesScreenState& s, std::uint32_t wordAddress) {
  // Wrapping the word address before doubling it keeps b + 1 at 0xFFFF or less. The low byte comes
  // first.
  const std::uint32_t b = (wordAddress & 0x7FFF) * 2;
  return static_cast<std::uint16_t>(s.vram[b] | (s.vram[b + 1] << 8));
}

// Colour index of pixel (x, y) of the bitplane tile whose first word is `word`.
int bitplanePixel(const SnesScreenState& s, std::uint32_t word, int bits, int x, int y) {
  // Planes come in pairs of 16 bytes, each row holding one byte of either plane, with the leftmost
  // pixel in bit 7. Row 3 of a 4-bit tile therefore reads bytes 6 and 7 for index bits 0 and 1,
  // then bytes 22 and 23 for bits 2 and 3.
  const std::uint32_t base = (word & 0x7FFF) * 2;
  int index = 0;
  for (int pair = 0; pair < bits / 2; ++pair) {
    const std::uint32_t at = base + 16 * pair + 2 * y;
    const int shift = 7 - x;
    index |= ((vramByte(s, at) >> shift) & 1) << (2 * pair);
    index |= ((vramByte(s, at + 1) >> shift) & 1) << (2 * pair + 1);
  }
  return index;
}

int colourOf(int mode, int layer, int bits, int palette, int index) {
  // Mode 0 gives each background its own 32 colours: layer 2, palette 3, index 1 is 64 + 12 + 1 =
  // 77. In the other modes the layers share the palettes, and 8-bit tiles ignore the palette
  // number.
  if (mode == 0) return 32 * layer + 4 * palette + index;
  if (bits == 2) return 4 * palette + index;
  if (bits == 4) return 16 * palette + index;
  return index;
}

// Map entry (col, row) of a background: screens of 32 x 32 entries in reading order.
std::uint16_t mapEntry(const SnesScreenState& s, const SnesBackground& bg, int col, int row) {
  // On a map 64 entries wide, entry (40, 5) is in screen 1, at word 0x400 + 5 * 32 + 8 = 0x4A8 of
  // the map. On one 32 wide and 64 high, screen 1 is the lower half instead.
  const int screensAcross = snesMapColumns(bg.mapSize) / 32;
  const int screen = (row / 32) * screensAcross + col / 32;
  return vramWord(s, bg.mapWord + screen * 0x400 + (row % 32) * 32 + col % 32);
}

// Pixel (x, y) of a background's whole map; index 0 is returned as such.
struct MapPixel {
  int colour = 0;
  int index = 0;
  int priority = 0;
};

MapPixel mode7Pixel(const SnesScreenState& s, int x, int y) {
  // Even bytes hold a 128 x 128 map of tile numbers and odd bytes the pixels, 64 to a tile. Both
  // reads index VRAM without a mask, so x and y must already lie in 0..1023, as the wrap in
  // drawLayerLine ensures.
  const int tile = s.vram[2 * ((y / 8) * 128 + x / 8)];
  const int index = s.vram[2 * (tile * 64 + (y % 8) * 8 + x % 8) + 1];
  return {index, index, 0};
}

MapPixel layerPixel(const SnesScreenState& s, int layer, int bits, int x, int y) {
  const SnesBackground& bg = s.bg[layer];
  const int size = bg.largeTiles ? 16 : 8;
  const std::uint16_t entry = mapEntry(s, bg, x / size, y / size);
  int px = x % size;
  int py = y % size;
  if (entry & 0x4000) px = size - 1 - px;
  if (entry & 0x8000) py = size - 1 - py;
  // A 16 x 16 tile is tiles t, t + 1, t + 16 and t + 17; the flips above swap them too.
  int tile = entry & 0x3FF;
  if (px >= 8) tile += 1;
  if (py >= 8) tile += 16;
  // The tile number wraps within its 10 bits: the right half of tile 0x3FF comes from tile 0.
  tile &= 0x3FF;
  // A tile takes 4 * bits words, 16 for a 4-bit one.
  const int index = bitplanePixel(s, bg.charWord + tile * 4 * bits, bits, px & 7, py & 7);
  const int palette = (entry >> 10) & 7;
  return {colourOf(s.mode & 7, layer, bits, palette, index), index, (entry >> 13) & 1};
}

void drawLayerLine(const SnesScreenState& s, int layer, int y, int x0, int x1, Line& out) {
  const int mode = s.mode & 7;
  const int bits = snesBitsPerPixel(mode, layer);
  const SnesBackground& bg = s.bg[layer];
  const PixelSize size = snesLayerSize(s, layer);
  const int my = (y + 1 + bg.vscroll) % size.h;
  for (int x = x0; x < x1; ++x) {
    const int mx = (x + bg.hscroll) % size.w;
    const MapPixel p = mode == 7 ? mode7Pixel(s, mx, my) : layerPixel(s, layer, bits, mx, my);
    // Transparent pixels are written as well, so nothing from the previous line survives between
    // x0 and x1.
    out[x] = {static_cast<std::uint8_t>(p.colour), static_cast<std::uint8_t>(p.priority),
              p.index != 0};
  }
}

struct SpriteSize {
  int w;
  int h;
};
constexpr SpriteSize kSpriteSizes[8][2] = {
    {{8, 8}, {16, 16}},   {{8, 8}, {32, 32}},   {{8, 8}, {64, 64}},   {{16, 16}, {32, 32}},
    {{16, 16}, {64, 64}}, {{32, 32}, {64, 64}}, {{16, 32}, {32, 64}}, {{16, 32}, {32, 32}},
};

// Sprites of line y: a lower OAM index is in front of a higher one.
void drawSpriteLine(const SnesScreenState& s, int y, int x0, int x1, Line& out) {
  const std::uint32_t base = (s.obsel & 7u) << 13;
  // Both tables are word addresses. An obsel of 0x09 puts the first at 0x2000 and the second
  // 0x2000 words later, at 0x4000; a sum past the end wraps in bitplanePixel.
  const std::uint32_t second = base + ((((s.obsel >> 3) & 3u) + 1) << 12);
  for (int i = 0; i < 128; ++i) {
    const std::uint8_t* o = &s.oam[4 * i];
    // Behind the 512 bytes of main entries, each byte serves four sprites with two bits apiece:
    // the ninth bit of x, then the size choice. Sprite 5 uses byte 513, shifted by 2.
    const int high = s.oam[512 + i / 4] >> (2 * (i % 4));
    const SpriteSize size = kSpriteSizes[s.obsel >> 5][(high >> 1) & 1];
    int row = (y - o[1]) & 0xFF;
    if (row >= size.h) continue;
    int x = o[0] | ((high & 1) << 8);
    // The nine bits are a signed position: 504 means -8, which leaves the right half of a 16-pixel
    // sprite on screen.
    if (x >= 256) x -= 512;
    if (x + size.w <= x0 || x >= x1) continue;
    const int attr = o[3];
    if (attr & 0x80) row = size.h - 1 - row;
    const int tile = o[2];
    const std::uint32_t table = (attr & 1) ? second : base;
    const int colourBase = 128 + 16 * ((attr >> 1) & 7);
    for (int c = std::max(0, x0 - x); c < size.w && x + c < x1; ++c) {
      LinePixel& p = out[x + c];
      // The lower-numbered sprite keeps the pixel whatever the priorities of the two, and its own
      // priority alone is then weighed against the backgrounds.
      if (p.opaque) continue;
      const int col = (attr & 0x40) ? size.w - 1 - c : c;
      // Column and row wrap separately within the 16 x 16 tile table: the tile to the right of
      // 0x0F is 0x00, not 0x10.
      const int n = (((tile & 0x0F) + col / 8) & 0x0F) | ((((tile >> 4) + row / 8) & 0x0F) << 4);
      const int index = bitplanePixel(s, table + n * 16, 4, col % 8, row % 8);
      if (index == 0) continue;
      p = {static_cast<std::uint8_t>(colourBase + index),
           static_cast<std::uint8_t>((attr >> 4) & 3), true};
    }
  }
}

}  // namespace

Color16 cgramColour(const std::uint8_t* cgram, int index) {
  // The word is 5 bits each of red, green and blue from the bottom up. Pure red, 0x001F, becomes
  // 0xF820 because its top bit also fills green's lowest.
  const unsigned w = cgram[2 * (index & 0xFF)] | (cgram[2 * (index & 0xFF) + 1] << 8);
  const unsigned red = w & 0x1F;
  const unsigned green = (w >> 4) & 0x3F;  // bit 4, red's top bit, is the 6-bit green's lowest
  const unsigned blue = (w >> 10) & 0x1F;
  return static_cast<Color16>((red << 11) | (green << 5) | blue);
}

PixelSize snesLayerSize(const SnesScreenState& s, int layer) {
  const int mode = s.mode & 7;
  if (snesBitsPerPixel(mode, layer) == 0) return {};
  if (mode == 7) return {1024, 1024};
  const SnesBackground& bg = s.bg[layer];
  const int size = bg.largeTiles ? 16 : 8;
  return {snesMapColumns(bg.mapSize) * size, snesMapRows(bg.mapSize) * size};
}

void composeSnesScreen(const SnesScreenState& s, const ComposeOptions& options, Color16* buffer,
                       ScreenRect rect) {
  // Only the part of rect on the screen is drawn, yet buffer is addressed as a whole screen with
  // rows kSnesScreenWidth apart; pixels outside stay as they were.
  const int x0 = std::max(rect.x, 0);
  const int x1 = std::min(rect.x + rect.w, kSnesScreenWidth);
  const int y0 = std::max(rect.y, 0);
  const int y1 = std::min(rect.y + rect.h, kSnesScreenHeight);
  if (x0 >= x1 || y0 >= y1) return;
  std::array<Color16, 256> colours;
  for (int i = 0; i < 256; ++i) colours[i] = cgramColour(s.cgram.data(), i);
  const int mode = s.mode & 7;
  bool drawn[4];
  for (int layer = 0; layer < 4; ++layer) {
    // A background must exist in this mode, be on the main screen and be asked for. The first test
    // also keeps drawLayerLine from dividing by an empty size.
    drawn[layer] = snesBitsPerPixel(mode, layer) != 0 && ((s.mainScreen >> layer) & 1) &&
                   ((options.layers >> layer) & 1);
  }
  const bool sprites = options.sprites && (s.mainScreen & 0x10);
  const std::int8_t* order = orderOf(s);
  std::array<Line, 4> layers;
  Line spriteLine;
  for (int y = y0; y < y1; ++y) {
    for (int layer = 0; layer < 4; ++layer) {
      if (drawn[layer]) drawLayerLine(s, layer, y, x0, x1, layers[layer]);
    }
    // Needed on each line, as drawSpriteLine skips pixels that are already opaque and never writes
    // transparent ones.
    spriteLine.fill({});
    if (sprites) drawSpriteLine(s, y, x0, x1, spriteLine);
    Color16* row = buffer + y * kSnesScreenWidth;
    for (int x = x0; x < x1; ++x) {
      Color16 c = colours[0];
      for (const std::int8_t* o = order; *o != kEnd; ++o) {
        const LinePixel* p;
        int priority;
        if (*o < 0x10) {
          p = &spriteLine[x];
          priority = *o;
        } else {
          const int layer = (*o - 0x10) / 2;
          if (!drawn[layer]) continue;
          p = &layers[layer][x];
          priority = (*o - 0x10) & 1;
        }
        // The order names each background twice, and a pixel counts only at the place that matches
        // its own priority. In mode 7 the priority is 0, so BG1 is found at L(1).
        if (p->opaque && p->priority == priority) {
          c = colours[p->colour];
          break;
        }
      }
      row[x] = c;
    }
  }
}

void renderSnesLayer(const SnesScreenState& s, int layer, Color16* buffer) {
  const PixelSize size = snesLayerSize(s, layer);
  const int mode = s.mode & 7;
  const int bits = snesBitsPerPixel(mode, layer);
  for (int y = 0; y < size.h; ++y) {
    for (int x = 0; x < size.w; ++x) {
      const MapPixel p = mode == 7 ? mode7Pixel(s, x, y) : layerPixel(s, layer, bits, x, y);
      // The buffer must hold size.w * size.h colours. Scrolling is left out, and index 0 shows its
      // palette's own entry rather than the backdrop: 48 for palette 3 of a 4-bit layer outside
      // mode 0.
      buffer[y * size.w + x] = cgramColour(s.cgram.data(), p.colour);
    }
  }
}

std::vector<ScreenRect> snesScreenRectsOfEntry(const SnesScreenState& s, int layer, int col,
                                               int row) {
  const PixelSize size = snesLayerSize(s, layer);
  if (size.w == 0) return {};
  const int cell = (s.mode & 7) == 7 ? 8 : (s.bg[layer].largeTiles ? 16 : 8);
  const SnesBackground& bg = s.bg[layer];
  // The spans of screen coordinates that a span of map coordinates lands on, wrapping.
  const auto spans = [](int start, int length, int mapLength, int screenLength) {
    std::vector<std::pair<int, int>> out;
    // The second remainder brings negative starts into range: -5 on a 256-pixel map becomes 251.
    start = ((start % mapLength) + mapLength) % mapLength;
    // Starting one map length early catches an entry cut by the near edge. For start 252, length 8
    // and a map and screen of 256, the spans are 0 to 3 and 252 to 255.
    for (int from = start - mapLength; from < screenLength; from += mapLength) {
      const int a = std::max(from, 0);
      const int b = std::min(from + length, screenLength);
      if (a < b) out.emplace_back(a, b - a);
    }
    return out;
  };
  std::vector<ScreenRect> rects;
  for (const auto& [x, w] : spans(col * cell - bg.hscroll, cell, size.w, kSnesScreenWidth)) {
    for (const auto& [y, h] : spans(row * cell - 1 - bg.vscroll, cell, size.h, kSnesScreenHeight)) {
      rects.push_back({x, y, w, h});
    }
  }
  return rects;
}

}  // namespace quillet
