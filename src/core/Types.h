#pragma once
// The encodings every part of the editor shares: colours, map entries, tile formats.
#include <cstdint>

namespace quillet {

// RGB565: red bits 15-11, green 10-5, blue 4-0.
using Color16 = std::uint16_t;

// A map entry ("Map Value"): tile 0-9, palette 10-12, priority 13, X flip 14, Y flip 15.
using MapEntry = std::uint16_t;
constexpr MapEntry kTileMask = 0x03FF;
constexpr MapEntry kPaletteMask = 0x1C00;
constexpr MapEntry kPriorityBit = 0x2000;
constexpr MapEntry kXFlipBit = 0x4000;
constexpr MapEntry kYFlipBit = 0x8000;
constexpr MapEntry kAttrMask = 0xFC00;
constexpr int kPaletteShift = 10;

enum TileFormat : std::uint8_t {
  NesOneBitplane = 0,
  NesTwoBitplane = 1,
  SnesTwoBitplane = 2,
  SnesFourBitplane = 3,
  SnesEightBitplane = 4,
  SnesMode7 = 5,
};
constexpr int kTileFormatCount = 6;

constexpr std::uint8_t bytesPerTile[kTileFormatCount] = {8, 16, 16, 32, 64, 64};
constexpr std::uint8_t paletteStep[kTileFormatCount] = {2, 4, 4, 16, 0, 0};
constexpr std::uint8_t bitsPerPixel[kTileFormatCount] = {1, 2, 2, 4, 8, 8};
// The View menu's item of each format.
constexpr const char* tileFormatCaptions[kTileFormatCount] = {
    "N.E.S 1-Bitplane", "N.E.S 2-Bitplane", "SNES 2-Bitplane",
    "SNES 4-Bitplane",  "SNES 8-Bitplane",  "SNES Mode-7",
};
// Byte offset of row 0 of each SNES bitplane within a tile; row r lies 2 * r further on.
constexpr std::uint16_t planeOffsets[8] = {0x00, 0x01, 0x10, 0x11, 0x20, 0x21, 0x30, 0x31};

// Map background and the empty sheet.
constexpr Color16 kMapBackground = 0x738E;
constexpr Color16 kSheetBackground = 0x0000;

struct CellPos {
  std::int32_t col = -1;
  std::int32_t row = -1;
  bool operator==(const CellPos&) const = default;
};
struct PixelPos {
  std::int32_t x = -1;
  std::int32_t y = -1;
  bool operator==(const PixelPos&) const = default;
};
struct BlockSize {
  std::int32_t width = 1;
  std::int32_t height = 1;
  bool operator==(const BlockSize&) const = default;
  bool larger() const { return width > 1 || height > 1; }
};

}  // namespace quillet
