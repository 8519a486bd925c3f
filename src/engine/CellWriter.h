#pragma once
// One 8 x 8 map cell written into a buffer whose rows are `stride` pixels apart, with the cell's
// flips applied as its 64 source values (row-major) are read.
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/Types.h"

namespace quillet {

// `colour` turns a source value into its pixel. Four pixels are gathered into one 64-bit word
// per store (little-endian: pixel x in bits 16x), which keeps the stores few and wide.
template <bool FlipHorizontal, bool FlipVertical, class Value, class Colour>
inline void writeCell(Color16* dst, std::int32_t stride, const Value* source, Colour colour) {
  static_assert(std::endian::native == std::endian::little);
  for (int y = 0; y < 8; ++y) {
    const Value* in = source + 8 * (FlipVertical ? 7 - y : y);
    auto px = [&](int x) -> std::uint64_t { return colour(in[FlipHorizontal ? 7 - x : x]); };
    const std::uint64_t left = px(0) | px(1) << 16 | px(2) << 32 | px(3) << 48;
    const std::uint64_t right = px(4) | px(5) << 16 | px(6) << 32 | px(7) << 48;
    Color16* out = dst + y * stride;
    std::memcpy(out, &left, sizeof left);
    std::memcpy(out + 4, &right, sizeof right);
  }
}

}  // namespace quillet
