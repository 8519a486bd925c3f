#pragma once
// Pixel primitives: plain loops over Color16 arrays with explicit counts and strides.
#include <cstdint>
#include <cstdio>

#include "core/Types.h"

namespace quillet {

enum CopyMode : std::uint8_t { CopyPlain = 0, CopyIndexed = 1 };

enum FlipFlags : std::uint8_t { FlipX = 1, FlipY = 2, Rotate = 4 };

// dst[i] = value for i < n; nothing when n <= 0.
void fill16(Color16* dst, Color16 value, std::int32_t n);

// CopyPlain: dst[i] = src[i] (src holds Color16).
// CopyIndexed: src holds bytes and dst[i] = palette[src[i]] (palette has 256 entries).
void copy16(Color16* dst, const void* src, std::int32_t n, CopyMode mode,
            const Color16* palette = nullptr);

// Copies a packed h x w block into a picture whose rows are `stride` pixels apart.
void blitBlock(Color16* dst, const Color16* src, std::int8_t h, std::int8_t w, std::int32_t stride);

// In place on a packed h x w block: FlipX, then FlipY, then Rotate (90 degrees clockwise,
// square blocks only), each when its flag is set.
void flipRotate(Color16* buf, std::int8_t h, std::int8_t w, std::uint8_t flags);

// A Color16 at 8 bits a channel, each widened by repeating its top bits in the low ones as Qt's
// RGB565 conversion does: 0xFFFF gives 255, 255, 255. The PNG exports write a Color16 this way,
// so that a picture shows the colours the screen shows for the buffers Qt draws.
struct Rgb888 {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb888&) const = default;
};
constexpr Rgb888 expandRgb565(Color16 c) {
  const unsigned r5 = (c >> 11) & 0x1F, g6 = (c >> 5) & 0x3F, b5 = c & 0x1F;
  return {static_cast<std::uint8_t>((r5 << 3) | (r5 >> 2)),
          static_cast<std::uint8_t>((g6 << 2) | (g6 >> 4)),
          static_cast<std::uint8_t>((b5 << 3) | (b5 >> 2))};
}

// The window colour 0x00BBGGRR the Tile Editor fills its swatches and draws its hover frames
// with: each channel shifted up to 8 bits with zero low bits, so 0xFFFF gives 248, 252, 248.
std::uint32_t toWindowColour(Color16 c);

// Size of an open file in bytes, its position unchanged; -1 for no file.
std::int32_t fileLength(std::FILE* file);

}  // namespace quillet
