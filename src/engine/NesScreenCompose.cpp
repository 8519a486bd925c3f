// The NES side of ScreenCompose.h: the background from the four nametables the mirroring makes,
// then the sprites. Among sprites the lowest OAM index with an opaque pixel decides the pixel,
// even when it is behind the background and a later sprite is not: the console works so.
#include <algorithm>
#include <array>

#include "engine/ScreenCompose.h"

namespace quillet {

namespace {

std::uint8_t chrByte(const NesScreenState& s, std::size_t at) {
  return at < s.chr.size() ? s.chr[at] : 0;
}

int chrPixel(const NesScreenState& s, std::size_t tileAddress, int x, int y) {
  const int shift = 7 - x;
  return ((chrByte(s, tileAddress + y) >> shift) & 1) |
         (((chrByte(s, tileAddress + 8 + y) >> shift) & 1) << 1);
}

std::uint8_t nametableByte(const NesScreenState& s, int table, int at) {
  const std::size_t i = nesNametableOffset(s, table) + at;
  return i < s.nametableRam.size() ? s.nametableRam[i] : 0;
}

// The palette RAM entry of background pixel (x, y) of the 512 x 480 plane, 0 where its index is 0.
int backgroundEntry(const NesScreenState& s, int x, int y) {
  const int table = (y / 240) * 2 + x / 256;
  const int lx = x % 256;
  const int ly = y % 240;
  const int tile = nametableByte(s, table, (ly / 8) * 32 + lx / 8);
  const int attribute = nametableByte(s, table, 960 + (ly / 32) * 8 + lx / 32);
  const int palette = (attribute >> (((ly / 16) & 1) * 4 + ((lx / 16) & 1) * 2)) & 3;
  const std::size_t patterns = (s.control & 0x10) ? 0x1000 : 0;
  const int index = chrPixel(s, patterns + tile * 16, lx % 8, ly % 8);
  return index == 0 ? 0 : 4 * palette + index;
}

struct SpritePixel {
  std::uint8_t entry = 0;  // palette RAM entry, 0 where no sprite draws
  bool behind = false;
};

void drawSpriteLine(const NesScreenState& s, int y, std::array<SpritePixel, 256>& out) {
  const int height = (s.control & 0x20) ? 16 : 8;
  for (int i = 0; i < 64; ++i) {
    const std::uint8_t* o = &s.oam[4 * i];
    int row = y - (o[0] + 1);  // OAM holds the top row minus one
    if (row < 0 || row >= height) continue;
    const int attr = o[2];
    if (attr & 0x80) row = height - 1 - row;
    std::size_t tileAddress;
    if (height == 16) {
      tileAddress = (o[1] & 1) * 0x1000u + ((o[1] & 0xFE) + row / 8) * 16u;
    } else {
      tileAddress = ((s.control & 0x08) ? 0x1000u : 0u) + o[1] * 16u;
    }
    for (int c = 0; c < 8 && o[3] + c < 256; ++c) {
      SpritePixel& p = out[o[3] + c];
      if (p.entry != 0) continue;
      const int index = chrPixel(s, tileAddress, (attr & 0x40) ? 7 - c : c, row % 8);
      if (index == 0) continue;
      p = {static_cast<std::uint8_t>(16 + 4 * (attr & 3) + index), (attr & 0x20) != 0};
    }
  }
}

Color16 colourOfEntry(const NesScreenState& s, const Color16* master, int entry) {
  return master[s.paletteRam[entry & 31] & 0x3F];
}

}  // namespace

void composeNesScreen(const NesScreenState& s, const Color16* master, const ComposeOptions& options,
                      Color16* buffer, ScreenRect rect) {
  const int x0 = std::max(rect.x, 0);
  const int x1 = std::min(rect.x + rect.w, kNesScreenWidth);
  const int y0 = std::max(rect.y, 0);
  const int y1 = std::min(rect.y + rect.h, kNesScreenHeight);
  const int sx = nesScrollX(s);
  const int sy = nesScrollY(s);
  const bool background = options.layers & 1;
  std::array<SpritePixel, 256> sprites;
  for (int y = y0; y < y1; ++y) {
    sprites.fill({});
    if (options.sprites) drawSpriteLine(s, y, sprites);
    Color16* row = buffer + y * kNesScreenWidth;
    for (int x = x0; x < x1; ++x) {
      const int bg = background ? backgroundEntry(s, (x + sx) % 512, (y + sy) % 480) : 0;
      const SpritePixel& p = sprites[x];
      const bool spriteShows = p.entry != 0 && (!p.behind || bg == 0);
      row[x] = colourOfEntry(s, master, spriteShows ? p.entry : bg);
    }
  }
}

void renderNesNametables(const NesScreenState& s, const Color16* master, Color16* buffer512x480) {
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 512; ++x) {
      buffer512x480[y * 512 + x] = colourOfEntry(s, master, backgroundEntry(s, x, y));
    }
  }
}

}  // namespace quillet
