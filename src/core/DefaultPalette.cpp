// The IBM VGA BIOS default 256-colour table (mode 13h), 6-bit channels reduced to RGB565.
#include <array>

#include "core/EditorState.h"

namespace quillet {
namespace {

constexpr Color16 fromVga(int r, int g, int b) {
  return static_cast<Color16>(((r >> 1) << 11) | (g << 5) | (b >> 1));
}

constexpr std::array<Color16, 256> buildVgaPalette() {
  std::array<Color16, 256> p{};
  constexpr int ega[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                              {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                              {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                              {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) p[i] = fromVga(ega[i][0], ega[i][1], ega[i][2]);

  constexpr int greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) p[16 + i] = fromVga(greys[i], greys[i], greys[i]);

  // Each group walks the colour wheel through five levels a < b < c < d < e;
  // the pattern holds level numbers 0..4 for (r, g, b).
  constexpr int pattern[24][3] = {{0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3},
                                  {4, 0, 2}, {4, 0, 1}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0},
                                  {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0}, {0, 4, 0}, {0, 4, 1},
                                  {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
  constexpr int levels[9][5] = {{0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
                                {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                                {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  for (int g = 0; g < 9; ++g) {
    for (int k = 0; k < 24; ++k) {
      const int* l = levels[g];
      p[32 + g * 24 + k] = fromVga(l[pattern[k][0]], l[pattern[k][1]], l[pattern[k][2]]);
    }
  }
  // Entries 248-255 stay black.
  return p;
}

}  // namespace

const std::array<Color16, 256> defaultPalette = buildVgaPalette();

}  // namespace quillet
