#pragma once
// Arrays of 16-bit words as the files store them: low byte first, no header.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillet {

// Copies the first min(bytes.size(), 2 * wordCount) bytes over `words` from its first byte on,
// byte by byte, so that an odd last byte sets only the low byte of its word. Words past the
// bytes keep their values.
inline void overlayLittleEndian(std::uint16_t* words, std::size_t wordCount,
                                const std::vector<std::uint8_t>& bytes) {
  const std::size_t n = std::min(bytes.size(), wordCount * 2);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint16_t& w = words[i / 2];
    w = (i % 2 == 0) ? static_cast<std::uint16_t>((w & 0xFF00) | bytes[i])
                     : static_cast<std::uint16_t>((w & 0x00FF) | (bytes[i] << 8));
  }
}

// The first `count` words, two bytes each, low byte first.
inline std::vector<std::uint8_t> littleEndianBytes(const std::uint16_t* words, std::size_t count) {
  std::vector<std::uint8_t> bytes(count * 2);
  for (std::size_t k = 0; k < count; ++k) {
    bytes[2 * k] = static_cast<std::uint8_t>(words[k] & 0xFF);
    bytes[2 * k + 1] = static_cast<std::uint8_t>(words[k] >> 8);
  }
  return bytes;
}

}  // namespace quillet
