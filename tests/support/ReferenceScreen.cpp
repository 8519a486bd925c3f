/*
 * Works out SNES and NES frames one pixel at a time, straight from the console state passed in.
 * For the SNES, orderOf lists the mode's layers front to back, spriteAt finds the pixel's one
 * sprite and layerAt a background's pixel, and the first opaque one in that order gives the
 * colour; referenceSnesLayer uses layerAt alone for an unscrolled map. The NES function does its
 * background first and then the sprites over it. The functions only read the state, so calls do
 * not affect each other.
 */
#include "support/ReferenceScreen.h"

#include <optional>
#include <string>

namespace quillet::test {

namespace {

// A CGRAM entry is a little-endian word with red in the low 5 bits, then green, then blue; bit 15
// is dropped. The word 0x0010 (red 16) becomes 0x8000 for red plus 0x0020 for green's low bit,
// 0x8020.
Color16 colour(const SnesScreenState& s, int index) {
  const unsigned w = s.cgram[2 * index] | (s.cgram[2 * index + 1] << 8);
  const unsigned r = w & 31, g = (w >> 5) & 31, b = (w >> 10) & 31;
  // Green's 5 bits doubled to 6, with red's top bit below them as the editor's conversion has it.
  return static_cast<Color16>((r << 11) | (((g << 1) | ((w >> 4) & 1)) << 5) | b);
}

// Bits per pixel of a background, 0 where the mode has no such layer. Callers mask the mode to
// 0..7, so the default case is Mode 7.
int bits(int mode, int layer) {
  switch (mode) {
    case 0:
      return 2;
    case 1:
      return layer < 2 ? 4 : (layer == 2 ? 2 : 0);
    case 2:
      return layer < 2 ? 4 : 0;
    case 3:
      return layer == 0 ? 8 : (layer == 1 ? 4 : 0);
    case 4:
      return layer == 0 ? 8 : (layer == 1 ? 2 : 0);
    case 5:
      return layer == 0 ? 4 : (layer == 1 ? 2 : 0);
    case 6:
      return layer == 0 ? 4 : 0;
    default:
      return layer == 0 ? 8 : 0;
  }
}

// Wraps the address into the 64 KB of VRAM; the second modulo brings a negative remainder back
// into range.
int vramAt(const SnesScreenState& s, long byte) {
  return s.vram[((byte % 65536) + 65536) % 65536];
}

// A planar tile's pixel: pairs of bitplanes, 16 bytes a pair, row y at bytes 2y and 2y + 1.
int planar(const SnesScreenState& s, long tileByte, int depth, int x, int y) {
  int v = 0;
  for (int plane = 0; plane < depth; ++plane) {
    // Row 3 of plane 3 lies 16 + 6 + 1 = 23 bytes into the tile. Bit 7 of each byte is the
    // leftmost pixel.
    const long at = tileByte + 16 * (plane / 2) + 2 * y + (plane % 2);
    v |= ((vramAt(s, at) >> (7 - x)) & 1) << plane;
  }
  return v;
}

struct Hit {
  int cg;
  int prio;
};

// The layer's pixel at map pixel (mx, my), index 0 included (`index` gets it).
Hit layerAt(const SnesScreenState& s, int layer, int mx, int my, int& index) {
  const int mode = s.mode & 7;
  if (mode == 7) {
    // Mode 7 interleaves its data: even bytes hold the 128 x 128 map of tile numbers, odd bytes
    // the 8-bit pixels. mx and my must be below 1024.
    const int tile = s.vram[2 * ((my >> 3) * 128 + (mx >> 3))];
    index = s.vram[2 * (tile * 64 + (my & 7) * 8 + (mx & 7)) + 1];
    return {index, 0};
  }
  const SnesBackground& bg = s.bg[layer];
  const int cell = bg.largeTiles ? 16 : 8;
  const int col = mx / cell, row = my / cell;
  const bool wide = bg.mapSize & 1;
  // Larger maps are made of 32 x 32 screens of 0x400 words. The lower half starts at screen 2 in a
  // wide map and at screen 1 in a narrow one, so in a 64 x 64 map cell (40, 40) is row 8, column 8
  // of screen 3.
  int screen = 0;
  if (col >= 32) screen += 1;
  if (row >= 32) screen += wide ? 2 : 1;
  const long word = (bg.mapWord + 0x400L * screen + 32L * (row % 32) + (col % 32)) % 0x8000;
  const int entry = s.vram[2 * word] | (s.vram[2 * word + 1] << 8);
  const bool hflip = entry & 0x4000, vflip = entry & 0x8000;
  int px = mx % cell, py = my % cell;
  int tile = entry & 0x3FF;
  if (cell == 16) {
    // The quarter the pixel is in, swapped by the flips, then the pixel within its tile.
    int qx = px / 8, qy = py / 8;
    if (hflip) qx = 1 - qx;
    if (vflip) qy = 1 - qy;
    tile = (tile + qx + 16 * qy) & 0x3FF;
    px %= 8;
    py %= 8;
  }
  if (hflip) px = 7 - px;
  if (vflip) py = 7 - py;
  const int depth = bits(mode, layer);
  // charWord counts words, hence the doubling; a tile takes 8 * depth bytes, 32 at 4 bits per
  // pixel.
  const long charByte = 2L * bg.charWord + 2L * tile * 4 * depth;
  index = planar(s, charByte, depth, px, py);
  const int p = (entry >> 10) & 7;
  int cg;
  if (mode == 0) {
    // Mode 0 gives each background its own 32 entries: layer 2 with palette 3 and index 1 reads
    // entry 64 + 12 + 1 = 77.
    cg = 32 * layer + 4 * p + index;
  } else if (depth == 2) {
    cg = 4 * p + index;
  } else if (depth == 4) {
    cg = 16 * p + index;
  } else {
    cg = index;
  }
  return {cg, (entry >> 13) & 1};
}

int layerWidth(const SnesScreenState& s, int layer) {
  if ((s.mode & 7) == 7) return 1024;
  return ((s.bg[layer].mapSize & 1) ? 64 : 32) * (s.bg[layer].largeTiles ? 16 : 8);
}
int layerHeight(const SnesScreenState& s, int layer) {
  if ((s.mode & 7) == 7) return 1024;
  return ((s.bg[layer].mapSize & 2) ? 64 : 32) * (s.bg[layer].largeTiles ? 16 : 8);
}

// The first sprite (lowest OAM index) with an opaque pixel at (x, y).
std::optional<Hit> spriteAt(const SnesScreenState& s, int x, int y) {
  static const int kSmallW[8] = {8, 8, 8, 16, 16, 32, 16, 16};
  static const int kSmallH[8] = {8, 8, 8, 16, 16, 32, 32, 32};
  static const int kLargeW[8] = {16, 32, 64, 32, 64, 64, 32, 32};
  static const int kLargeH[8] = {16, 32, 64, 32, 64, 64, 64, 32};
  const int sizeCode = s.obsel >> 5;
  // Word addresses. An obsel of 0x0A puts the first name table at 0x4000 and the second 0x2000
  // further on, at 0x6000.
  const long first = ((s.obsel & 7) << 13);
  const long second = first + ((((s.obsel >> 3) & 3) + 1) << 12);
  for (int i = 0; i < 128; ++i) {
    // Past the 512 bytes of main entries each sprite has two bits: the low one is x's ninth bit,
    // the high one picks the large size.
    const int extra = (s.oam[512 + i / 4] >> ((i % 4) * 2)) & 3;
    const bool large = extra & 2;
    const int w = large ? kLargeW[sizeCode] : kSmallW[sizeCode];
    const int h = large ? kLargeH[sizeCode] : kSmallH[sizeCode];
    int sx = s.oam[4 * i] + ((extra & 1) ? 256 : 0);
    // The 9-bit x is signed: 506 means -6, a sprite partly off the left edge.
    if (sx >= 256) sx -= 512;
    const int sy = s.oam[4 * i + 1];
    const int dx = x - sx;
    const int dy = (y - sy + 256) % 256;
    if (dx < 0 || dx >= w || dy >= h) continue;
    const int attr = s.oam[4 * i + 3];
    const int fx = (attr & 0x40) ? w - 1 - dx : dx;
    const int fy = (attr & 0x80) ? h - 1 - dy : dy;
    const int name = s.oam[4 * i + 2];
    // Column and row wrap separately within the 16 x 16 table: right of name 0x1F comes 0x10, not
    // 0x20.
    const int column = ((name % 16) + fx / 8) % 16;
    const int row = ((name / 16) + fy / 8) % 16;
    const long word = ((attr & 1) ? second : first) + 16L * (row * 16 + column);
    const int index = planar(s, 2 * (word % 0x8000), 4, fx % 8, fy % 8);
    if (index != 0) return Hit{128 + 16 * ((attr >> 1) & 7) + index, (attr >> 4) & 3};
  }
  return std::nullopt;
}

// The mode's layers front to back as text: "S3" sprites of priority 3, "1H" BG1's priority
// tiles, "1L" its others, "1" Mode 7's one plane.
std::vector<std::string> orderOf(const SnesScreenState& s) {
  switch (s.mode & 7) {
    case 0:
      return {"S3", "1H", "2H", "S2", "1L", "2L", "S1", "3H", "4H", "S0", "3L", "4L"};
    case 1:
      if (s.bg3Priority) return {"3H", "S3", "1H", "2H", "S2", "1L", "2L", "S1", "S0", "3L"};
      return {"S3", "1H", "2H", "S2", "1L", "2L", "S1", "3H", "S0", "3L"};
    case 7:
      return {"S3", "S2", "S1", "1", "S0"};
    // Modes 2 to 6. Mode 6 has no second background, and its entries are skipped for their depth
    // of 0.
    default:
      return {"S3", "1H", "S2", "2H", "S1", "1L", "S0", "2L"};
  }
}

}  // namespace

std::vector<Color16> referenceSnesScreen(const SnesScreenState& s, ReferenceOptions options) {
  std::vector<Color16> out(256 * 224);
  const std::vector<std::string> order = orderOf(s);
  for (int y = 0; y < 224; ++y) {
    for (int x = 0; x < 256; ++x) {
      Color16 c = colour(s, 0);
      const bool spritesOn = options.sprites && (s.mainScreen & 0x10);
      // The lowest index wins before priority is looked at, so a low-priority sprite hides a
      // high-priority one of higher index even where a background then covers the winner.
      const std::optional<Hit> sprite = spritesOn ? spriteAt(s, x, y) : std::nullopt;
      for (const std::string& o : order) {
        if (o[0] == 'S') {
          if (sprite && sprite->prio == o[1] - '0') {
            c = colour(s, sprite->cg);
            break;
          }
          continue;
        }
        const int layer = o[0] - '1';
        if (!((s.mainScreen >> layer) & 1) || !((options.layers >> layer) & 1)) continue;
        if (bits(s.mode & 7, layer) == 0) continue;
        const int mx = (x + s.bg[layer].hscroll) % layerWidth(s, layer);
        const int my = (y + 1 + s.bg[layer].vscroll) % layerHeight(s, layer);
        int index = 0;
        const Hit h = layerAt(s, layer, mx, my, index);
        const bool wanted = o.size() == 1 || h.prio == (o[1] == 'H' ? 1 : 0);
        if (index != 0 && wanted) {
          c = colour(s, h.cg);
          break;
        }
      }
      out[y * 256 + x] = c;
    }
  }
  return out;
}

std::vector<Color16> referenceSnesLayer(const SnesScreenState& s, int layer, int& width,
                                        int& height) {
  width = layerWidth(s, layer);
  height = layerHeight(s, layer);
  std::vector<Color16> out(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int index = 0;
      out[y * width + x] = colour(s, layerAt(s, layer, x, y, index).cg);
    }
  }
  return out;
}

std::vector<Color16> referenceNesScreen(const NesScreenState& s, const Color16* master,
                                        ReferenceOptions options) {
  std::vector<Color16> out(256 * 240);
  // t packs coarse x, coarse y, the two nametable bits and fine y from the bottom up; bit 15 must
  // be clear, as fine y is not masked. With fineX 0, t = 0x2C25 gives x = 40 + 256 = 296 and y = 8
  // + 2 + 240 = 250.
  const int scrollX = (s.t & 31) * 8 + (s.fineX & 7) + ((s.t >> 10) & 1) * 256;
  const int scrollY = ((s.t >> 5) & 31) * 8 + (s.t >> 12) + ((s.t >> 11) & 1) * 240;
  const auto chr = [&](long at) { return at < static_cast<long>(s.chr.size()) ? s.chr[at] : 0; };
  // Offset of nametable n in the RAM, where 0 and 1 are the upper pair. Four-screen needs 4 KB of
  // RAM and otherwise falls back to the vertical arrangement.
  const auto table = [&](int n) -> long {
    switch (s.mirroring) {
      case NesMirroring::Vertical:
        return 0x400L * (n % 2);
      case NesMirroring::Horizontal:
        return 0x400L * (n / 2);
      case NesMirroring::SingleA:
        return 0;
      case NesMirroring::SingleB:
        return 0x400;
      case NesMirroring::FourScreen:
        return s.nametableRam.size() >= 4096 ? 0x400L * n : 0x400L * (n % 2);
    }
    return 0;
  };
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 256; ++x) {
      int bg = 0;
      if (options.layers & 1) {
        const int wx = (x + scrollX) % 512, wy = (y + scrollY) % 480;
        const long nt = table((wx >= 256 ? 1 : 0) + (wy >= 240 ? 2 : 0));
        const int lx = wx % 256, ly = wy % 240;
        const int tile = s.nametableRam[nt + (ly / 8) * 32 + lx / 8];
        const int attr = s.nametableRam[nt + 960 + (ly / 32) * 8 + lx / 32];
        // An attribute byte covers 32 x 32 pixels, two bits for each 16 x 16 quarter. Pixel (50,
        // 20) is in quarter 3 of byte 1, so its palette is in bits 6 and 7.
        int quarter = 0;
        if (lx % 32 >= 16) quarter += 1;
        if (ly % 32 >= 16) quarter += 2;
        const int pal = (attr >> (2 * quarter)) & 3;
        const long at = ((s.control & 0x10) ? 0x1000 : 0) + tile * 16 + (ly % 8);
        const int i = ((chr(at) >> (7 - lx % 8)) & 1) | (((chr(at + 8) >> (7 - lx % 8)) & 1) << 1);
        bg = i == 0 ? 0 : 4 * pal + i;
      }
      int entry = bg;
      if (options.sprites) {
        const int height = (s.control & 0x20) ? 16 : 8;
        for (int n = 0; n < 64; ++n) {
          const int top = s.oam[4 * n] + 1, left = s.oam[4 * n + 3];
          const int attr = s.oam[4 * n + 2], number = s.oam[4 * n + 1];
          if (y < top || y >= top + height || x < left || x >= left + 8) continue;
          int dy = y - top, dx = x - left;
          if (attr & 0x80) dy = height - 1 - dy;
          if (attr & 0x40) dx = 7 - dx;
          long at;
          if (height == 16) {
            // Tall sprites take their pattern table from bit 0 of the number: number 3 at dy 10
            // reads 0x1000 + 0x20 + 16 + 2 = 0x1032.
            at = (number & 1) * 0x1000L + (number & 0xFE) * 16L + (dy >= 8 ? 16 : 0) + dy % 8;
          } else {
            at = ((s.control & 0x08) ? 0x1000 : 0) + number * 16L + dy;
          }
          const int i = ((chr(at) >> (7 - dx)) & 1) | (((chr(at + 8) >> (7 - dx)) & 1) << 1);
          if (i == 0) continue;
          // The first opaque sprite decides, in front or behind the background's opaque pixels.
          if (!(attr & 0x20) || bg == 0) entry = 16 + 4 * (attr & 3) + i;
          break;
        }
      }
      out[y * 256 + x] = master[s.paletteRam[entry] & 0x3F];
    }
  }
  return out;
}

}  // namespace quillet::test
