#pragma once
// Colours of the palette tests, written from the layouts alone: 8-bit channels to RGB565 keep the
// top bits, RGB565 to 8-bit channels repeats the top bits in the low ones.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Types.h"
#include "formats/PaintPalettes.h"

namespace quillet::test {

inline Color16 rgbToColour(unsigned r, unsigned g, unsigned b) {
  return static_cast<Color16>(((r / 8) << 11) | ((g / 4) << 5) | (b / 8));
}

inline std::array<unsigned, 3> colourToRgb(Color16 c) {
  const unsigned r = c >> 11, g = (c >> 5) & 63, b = c & 31;
  return {r * 8 + r / 4, g * 4 + g / 16, b * 8 + b / 4};
}

inline std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

// 256 colours in a shuffled order, so that a writer that loses the order shows; `first` picks
// which 256 of the 65536.
inline std::array<Color16, 256> shuffledColours(unsigned first) {
  std::array<Color16, 256> table;
  for (unsigned k = 0; k < 256; ++k) table[k] = static_cast<Color16>(first + ((k * 37) & 255));
  return table;
}

// The three channels of the "RRGGBB" that ends `digits`.
inline std::array<unsigned, 3> channelsOfHex(const std::string& digits) {
  const unsigned long rgb = std::stoul(digits.substr(digits.size() - 6), nullptr, 16);
  return {unsigned(rgb >> 16) & 255u, unsigned(rgb >> 8) & 255u, unsigned(rgb) & 255u};
}

// A palette file that is refused, and how.
struct PaletteRefusal {
  const char* what;
  std::string text;
  PaletteReadError error;
  std::size_t line = 0;
  std::size_t count = 0;
};

// Each file read under `name` is refused as its case says, with no colours.
inline void expectRefusals(const std::vector<PaletteRefusal>& cases, const std::string& name) {
  for (const PaletteRefusal& c : cases) {
    SCOPED_TRACE(c.what);
    const PaletteRead read = readPaintPalette(bytesOf(c.text), name);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.line, c.line);
    EXPECT_EQ(read.count, c.count);
    EXPECT_TRUE(read.colours.empty());
  }
}

}  // namespace quillet::test
