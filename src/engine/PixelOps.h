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

// Window colour 0x00BBGGRR, each channel shifted up to 8 bits with zero low bits.
std::uint32_t toWindowColour(Color16 c);

// Size of an open file in bytes, its position unchanged; -1 for no file.
std::int32_t fileLength(std::FILE* file);

}  // namespace quillet
