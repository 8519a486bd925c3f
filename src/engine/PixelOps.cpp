/*
 * Fills, copies, flips and converts 16-bit pixels through bare pointers, so the caller must supply
 * buffers that hold the counts it passes. Counts of zero or less write nothing. No state is kept
 * between calls.
 */
#include "engine/PixelOps.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quillet {

void fill16(Color16* dst, Color16 value, std::int32_t n) {
  if (n <= 0) return;
  std::fill_n(dst, n, value);
}

void copy16(Color16* dst, const void* src, std::int32_t n, CopyMode mode, const Color16* palette) {
  if (n <= 0) return;
  if (mode == CopyPlain) {
    std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(Color16));
    return;
  }
  if (palette == nullptr) return;  // nothing to look the indices up in
  const auto* bytes = static_cast<const std::uint8_t*>(src);
  for (std::int32_t i = 0; i < n; ++i) dst[i] = palette[bytes[i]];
}

void blitBlock(Color16* dst, const Color16* src, std::int8_t h, std::int8_t w,
               std::int32_t stride) {
  for (int y = 0; y < h; ++y) copy16(dst + y * stride, src + y * w, w, CopyPlain);
}

void flipRotate(Color16* buf, std::int8_t h, std::int8_t w, std::uint8_t flags) {
  if (h <= 0 || w <= 0) return;
  if (flags & FlipX) {
    for (int y = 0; y < h; ++y) std::reverse(buf + y * w, buf + (y + 1) * w);
  }
  if (flags & FlipY) {
    // Stopping at h / 2 leaves the middle row of an odd height in place; going on to h would swap
    // each pair back.
    for (int y = 0; y < h / 2; ++y) {
      std::swap_ranges(buf + y * w, buf + (y + 1) * w, buf + (h - 1 - y) * w);
    }
  }
  // A quarter turn keeps its meaning only for square blocks; others are left as they are.
  if ((flags & Rotate) && h == w) {
    const int n = h;
    // 127 is the largest std::int8_t, so a square block of any size fits.
    Color16 scratch[127 * 127];
    for (int y = 0; y < n; ++y) {
      // Column y read from the bottom up becomes row y: for n = 8 the new top-left pixel is
      // buf[56], the old bottom-left one.
      for (int x = 0; x < n; ++x) scratch[y * n + x] = buf[(n - 1 - x) * n + y];
    }
    std::memcpy(buf, scratch, static_cast<std::size_t>(n) * n * sizeof(Color16));
  }
}

std::uint32_t toWindowColour(Color16 c) {
  // For example 0xF800 has r5 = 31 and gives 0x0000F8.
  const std::uint32_t r5 = (c >> 11) & 0x1F, g6 = (c >> 5) & 0x3F, b5 = c & 0x1F;
  return (b5 << 19) + (g6 << 10) + (r5 << 3);
}

std::int32_t fileLength(std::FILE* file) {
  if (file == nullptr) return -1;
  const long position = std::ftell(file);
  if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(file);
  // Done before end is tested, so the position is put back even when the second ftell fails.
  std::fseek(file, position, SEEK_SET);
  if (end < 0) return -1;
  // Lengths beyond the 32-bit range are reported as the largest one; every reader caps anyway.
  return static_cast<std::int32_t>(std::min<long>(end, 0x7FFFFFFF));
}

}  // namespace quillet
