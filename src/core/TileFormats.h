#pragma once
// The tile formats: one row a format, read by the codec, the views, the menus and the command line.
#include <array>
#include <cstdint>

namespace quillet {

enum TileFormat : std::uint8_t {
  NesOneBitplane = 0,
  NesTwoBitplane = 1,
  SnesTwoBitplane = 2,
  SnesFourBitplane = 3,
  SnesEightBitplane = 4,
  SnesMode7 = 5,
};
constexpr int kTileFormatCount = 6;

// One tile format. A planar format keeps `planes` bitplanes, row y of plane p at byte
// planeOffset[p] + rowStep * y of the tile; Mode 7 has no planes (a byte a pixel, row y at 8 * y).
struct TileFormatRow {
  std::uint8_t bytesPerTile;
  std::uint8_t bitsPerPixel;
  // Palette entries between the subpalettes a map entry's palette number picks (0: one palette).
  std::uint8_t paletteStep;
  const char* caption;  // the View menu's item
  const char* name;     // the command line's --format value
  std::uint8_t planes;
  std::uint8_t rowStep;  // NES keeps a plane's rows together, SNES interleaves plane pairs
  std::array<std::uint8_t, 8> planeOffset;
};

inline constexpr std::array<TileFormatRow, kTileFormatCount> kTileFormats = {{
    {8, 1, 2, "N.E.S 1-Bitplane", "nes1", 1, 1, {0}},
    {16, 2, 4, "N.E.S 2-Bitplane", "nes2", 2, 1, {0, 8}},
    {16, 2, 4, "SNES 2-Bitplane", "snes2", 2, 2, {0x00, 0x01}},
    {32, 4, 16, "SNES 4-Bitplane", "snes4", 4, 2, {0x00, 0x01, 0x10, 0x11}},
    {64, 8, 0, "SNES 8-Bitplane", "snes8", 8, 2, {0x00, 0x01, 0x10, 0x11, 0x20, 0x21, 0x30, 0x31}},
    {64, 8, 0, "SNES Mode-7", "mode7", 0, 8, {}},
}};

constexpr const TileFormatRow& tileFormat(int format) {
  return kTileFormats[static_cast<std::size_t>(format)];
}

// Every row holds 8 x 8 pixels of its bits, and its planes fit in its bytes.
constexpr bool rowsAreWhole() {
  for (const TileFormatRow& f : kTileFormats) {
    if (f.bytesPerTile * 8 != 64 * f.bitsPerPixel) return false;
    if (f.planes != 0 && f.planes != f.bitsPerPixel) return false;
    for (int p = 0; p < f.planes; ++p) {
      if (f.planeOffset[p] + f.rowStep * 7 >= f.bytesPerTile) return false;
    }
  }
  return true;
}
static_assert(rowsAreWhole());

}  // namespace quillet
