#pragma once
// Integers of save states read and written at an offset, little- or big-endian. Callers check
// the bounds first (fits); nothing here reads past the span.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace quillet::statebytes {

inline bool fits(std::span<const std::uint8_t> b, std::size_t offset, std::size_t size) {
  return offset <= b.size() && size <= b.size() - offset;
}

inline std::uint32_t le(std::span<const std::uint8_t> b, std::size_t offset, std::size_t size) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < size && i < 4; ++i) v |= std::uint32_t{b[offset + i]} << (8 * i);
  return v;
}

inline std::uint32_t be(std::span<const std::uint8_t> b, std::size_t offset, std::size_t size) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < size; ++i) v = (v << 8) | b[offset + i];
  return v;
}

inline void putLe32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline std::string hex(std::uint32_t v) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  do {
    s.insert(s.begin(), digits[v & 15]);
    v >>= 4;
  } while (v != 0);
  while (s.size() < 4) s.insert(s.begin(), '0');
  return "$" + s;
}

}  // namespace quillet::statebytes
