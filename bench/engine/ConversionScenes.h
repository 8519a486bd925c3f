#pragma once
// Pictures as games draw them, for the picture conversion's timings and tile counts: the tile
// count is what a game's video memory pays for.
#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/Types.h"

namespace quillet::scenes {

struct Scene {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<Color16> pixels;
  Color16& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline Scene blank(std::string name, int width, int height) {
  return {std::move(name), width, height, std::vector<Color16>(width * height, 0)};
}

// 300 patterns of 16 indices, each cell one of them in one of 8 subpalettes of 15 colours
// besides the shared colour 0, flipped at random; one cell in eight blank.
inline Scene gameScreen(int width = 256, int height = 240, std::uint32_t seed = 99) {
  std::mt19937 random(seed);
  std::array<std::array<Color16, 16>, 8> subpalettes;
  for (int p = 0; p < 8; ++p) {
    subpalettes[p][0] = 0;
    for (int i = 1; i < 16; ++i) subpalettes[p][i] = static_cast<Color16>(0x0800 + p * 64 + i);
  }
  std::vector<std::array<std::uint8_t, 64>> patterns(300);
  for (auto& pattern : patterns) {
    for (int i = 0; i < 64; ++i) pattern[i] = static_cast<std::uint8_t>(i < 16 ? i : random() % 16);
  }
  Scene s = blank("benchmark scene " + std::to_string(width) + "x" + std::to_string(height), width,
                  height);
  for (int cy = 0; cy < height / 8; ++cy) {
    for (int cx = 0; cx < width / 8; ++cx) {
      if ((cx == 0 && cy == 0) || random() % 8 == 0) continue;
      const auto& pattern = patterns[random() % patterns.size()];
      const auto& colours = subpalettes[random() % 8];
      const bool fx = random() % 2, fy = random() % 2;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          s.at(cx * 8 + x, cy * 8 + y) = colours[pattern[(fy ? 7 - y : y) * 8 + (fx ? 7 - x : x)]];
        }
      }
    }
  }
  return s;
}

// A level screen: a sky of dithered gradient bands, 16 x 16 blocks (bricks, grass, stones) of
// 12 shapes repeated in 4 colour schemes whose colours come in different orders, and a status
// line of text in three colours.
inline Scene levelScreen(int width = 256, int height = 240, std::uint32_t seed = 3) {
  std::mt19937 random(seed);
  Scene s =
      blank("level screen " + std::to_string(width) + "x" + std::to_string(height), width, height);
  // Sky: 14 shades, each band of 8 rows dithered into the next.
  for (int y = 0; y < height / 2; ++y) {
    const int band = y * 14 / (height / 2);
    for (int x = 0; x < width; ++x) {
      const bool next = ((x + y) % 2 == 0) && (y % 8) >= 4;
      s.at(x, y) = static_cast<Color16>(0x4000 + 33 * (band + (next ? 1 : 0)));
    }
  }
  // Blocks: 12 shapes of 16 x 16 with 7 colour places each, 4 schemes of 7 colours.
  std::vector<std::array<std::uint8_t, 256>> blocks(12);
  for (auto& block : blocks) {
    for (auto& place : block) place = static_cast<std::uint8_t>(random() % 7);
  }
  std::array<std::array<Color16, 7>, 4> schemes;
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < 7; ++i) schemes[k][i] = static_cast<Color16>(0x8000 + k * 256 + i * 9);
    std::shuffle(schemes[k].begin(), schemes[k].end(), random);
  }
  for (int by = height / 32; by < height / 16; ++by) {
    for (int bx = 0; bx < width / 16; ++bx) {
      const auto& block = blocks[random() % blocks.size()];
      const auto& scheme = schemes[(bx / 4 + by) % 4];
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) s.at(bx * 16 + x, by * 16 + y) = scheme[block[y * 16 + x]];
      }
    }
  }
  // Status line: 26 letters of 8 x 8, on black, in white, red and yellow.
  std::vector<std::array<bool, 64>> font(26);
  for (auto& glyph : font) {
    for (int i = 0; i < 64; ++i) glyph[i] = i % 8 != 7 && i / 8 != 7 && random() % 3 == 0;
  }
  const Color16 inks[3] = {0xFFFF, 0xF800, 0xFFE0};
  for (int line = 0; line < 3; ++line) {
    for (int cx = 0; cx < width / 8; ++cx) {
      const auto& glyph = font[random() % font.size()];
      for (int i = 0; i < 64; ++i) {
        s.at(cx * 8 + i % 8, line * 8 + i / 8) = glyph[i] ? inks[line] : Color16{0};
      }
    }
  }
  return s;
}

// A title screen: a logo of 16 x 8 cells drawn once, its right half the mirror of its left and
// its bottom half the mirror of its top, on a gradient, with text in five colours below.
inline Scene titleScreen(std::uint32_t seed = 11) {
  std::mt19937 random(seed);
  Scene s = blank("title screen 256x224", 256, 224);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const Color16 c =
          random() % 4 == 0 ? Color16{0} : static_cast<Color16>(0x0100 + random() % 14);
      for (int q = 0; q < 4; ++q) {
        const int px = (q & 1) ? 127 - x : x, py = (q & 2) ? 127 - y : y;
        s.at(64 + px, 16 + py) = c;
      }
    }
  }
  for (int y = 144; y < 160; ++y) {
    for (int x = 0; x < 256; ++x) s.at(x, y) = static_cast<Color16>(0x2000 + (x / 16) * 3);
  }
  std::vector<std::array<bool, 64>> font(40);
  for (auto& glyph : font) {
    for (int i = 0; i < 64; ++i) glyph[i] = i % 8 != 7 && i / 8 != 7 && random() % 3 == 0;
  }
  const Color16 inks[5] = {0xFFFF, 0xF800, 0x07E0, 0x001F, 0xFFE0};
  for (int line = 0; line < 5; ++line) {
    for (int cx = 2; cx < 30; ++cx) {
      const auto& glyph = font[random() % font.size()];
      for (int i = 0; i < 64; ++i) {
        s.at(cx * 8 + i % 8, 168 + line * 8 + i / 8) = glyph[i] ? inks[line] : Color16{0};
      }
    }
  }
  return s;
}

// A menu screen: a frame of corner and edge cells (each corner the mirror of another) and a
// checkered 16 x 16 pattern inside, both in four colour schemes by quarter, over a vertical
// gradient of 12 shades, with six lines of text on the top shade, each line in its own ink.
inline Scene menuScreen(std::uint32_t seed = 21) {
  std::mt19937 random(seed);
  Scene s = blank("menu screen 256x224", 256, 224);
  for (int y = 0; y < 224; ++y) {
    for (int x = 0; x < 256; ++x) s.at(x, y) = static_cast<Color16>(0x3000 + (y / 19) * 5);
  }
  std::array<std::array<Color16, 5>, 4> schemes;
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < 5; ++i) schemes[k][i] = static_cast<Color16>(0x6000 + k * 128 + i * 7);
  }
  std::array<std::uint8_t, 64> corner, edge;
  std::array<std::uint8_t, 256> tile;
  for (auto& v : corner) v = static_cast<std::uint8_t>(random() % 5);
  for (auto& v : edge) v = static_cast<std::uint8_t>(random() % 5);
  for (auto& v : tile) v = static_cast<std::uint8_t>(random() % 5);
  for (int cy = 2; cy < 26; ++cy) {
    for (int cx = 2; cx < 30; ++cx) {
      const auto& scheme = schemes[(cx >= 16) + 2 * (cy >= 14)];
      const bool left = cx == 2, right = cx == 29, top = cy == 2, bottom = cy == 25;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          const int fx = right ? 7 - x : x, fy = bottom ? 7 - y : y;
          std::uint8_t place;
          if ((left || right) && (top || bottom)) {
            place = corner[fy * 8 + fx];
          } else if (left || right) {
            place = edge[x * 8 + (right ? 7 - y : y)];  // the top edge turned on its side
          } else if (top || bottom) {
            place = edge[fy * 8 + x];
          } else {
            place = tile[((cy % 2) * 8 + y) * 16 + (cx % 2) * 8 + x];
          }
          s.at(cx * 8 + x, cy * 8 + y) = scheme[place];
        }
      }
    }
  }
  std::vector<std::array<bool, 64>> font(30);
  for (auto& glyph : font) {
    for (int i = 0; i < 64; ++i) glyph[i] = i % 8 != 7 && i / 8 != 7 && random() % 3 == 0;
  }
  const Color16 inks[6] = {0xFFFF, 0xF800, 0x07E0, 0x001F, 0xFFE0, 0xF81F};
  for (int line = 0; line < 6; ++line) {
    for (int cx = 4; cx < 28; ++cx) {
      const auto& glyph = font[random() % font.size()];
      for (int i = 0; i < 64; ++i) {
        s.at(cx * 8 + i % 8, 48 + line * 16 + i / 8) = glyph[i] ? inks[line] : s.at(0, 0);
      }
    }
  }
  return s;
}

// A Mode 7 plane of 1024 x 1024 pixels: 250 patterns of colour numbers out of one table of 200
// colours, each cell one of them, the top-left cell blank.
inline Scene mode7Plane(std::uint32_t seed = 31) {
  std::mt19937 random(seed);
  std::vector<std::array<std::uint8_t, 64>> patterns(250);
  for (auto& pattern : patterns) {
    for (auto& v : pattern) v = static_cast<std::uint8_t>(random() % 200);
  }
  Scene s = blank("Mode 7 plane 1024x1024", 1024, 1024);
  for (int cy = 0; cy < 128; ++cy) {
    for (int cx = 0; cx < 128; ++cx) {
      if ((cx | cy) == 0) continue;
      const auto& pattern = patterns[random() % patterns.size()];
      for (int i = 0; i < 64; ++i) {
        s.at(cx * 8 + i % 8, cy * 8 + i / 8) = static_cast<Color16>(0x1000 + pattern[i] * 7);
      }
    }
  }
  return s;
}

}  // namespace quillet::scenes
