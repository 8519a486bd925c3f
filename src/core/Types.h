#pragma once
// The encodings every part of the editor shares: colours, map entries, tile formats.
#include <cstdint>

#include "core/TileFormats.h"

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
