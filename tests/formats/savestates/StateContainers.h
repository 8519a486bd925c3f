#pragma once
// The containers of Mesen2 and FCEUX states taken apart as their layouts say, for the tests to
// see a saved body without the reader under test.
#include <cstdint>
#include <cstring>
#include <vector>

#include "support/StateWriters.h"

namespace quillet::test {

struct Unwrapped {
  std::vector<std::uint8_t> head;  // every byte before the body (sizes of the body included)
  std::vector<std::uint8_t> body;  // decompressed
  std::vector<std::uint8_t> tail;  // bytes after the stored body
};

inline std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

inline Unwrapped unwrapMesen2(const std::vector<std::uint8_t>& f) {
  std::size_t at = 3 + 4;
  const std::uint32_t format = le32(f, at);
  at += 4;
  if (format <= 3) at += 40;
  at += 4 + 16;           // console type; frame buffer size, width, height, scale
  at += 4 + le32(f, at);  // the frame's zlib size and data
  at += 4 + le32(f, at);  // the ROM name
  Unwrapped u;
  const bool compressed = f[at] == 1;
  ++at;
  if (!compressed) {
    u.head.assign(f.begin(), f.begin() + at);
    u.body.assign(f.begin() + at, f.end());
    return u;
  }
  const std::uint32_t raw = le32(f, at), z = le32(f, at + 4);
  at += 8;
  u.head.assign(f.begin(), f.begin() + at);
  u.body = unzlibOf(f.data() + at, z, raw);
  u.tail.assign(f.begin() + at + z, f.end());
  return u;
}

inline Unwrapped unwrapFceux(const std::vector<std::uint8_t>& f) {
  Unwrapped u;
  u.head.assign(f.begin(), f.begin() + 16);
  const std::uint32_t raw = le32(f, 4), z = le32(f, 12);
  if (z == 0xFFFFFFFF) {
    u.body.assign(f.begin() + 16, f.begin() + 16 + raw);
    u.tail.assign(f.begin() + 16 + raw, f.end());
  } else {
    u.body = unzlibOf(f.data() + 16, z, raw);
    u.tail.assign(f.begin() + 16 + z, f.end());
  }
  return u;
}

// The offsets where two byte strings of one length differ.
inline std::vector<std::size_t> differences(const std::vector<std::uint8_t>& a,
                                            const std::vector<std::uint8_t>& b) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) out.push_back(i);
  }
  return out;
}

// Replaces the first occurrence of `from` in `b` by `to` (of the same length).
inline bool replaceOnce(std::vector<std::uint8_t>& b, const std::string& from,
                        const std::string& to) {
  for (std::size_t i = 0; i + from.size() <= b.size(); ++i) {
    if (std::memcmp(b.data() + i, from.data(), from.size()) == 0) {
      std::memcpy(b.data() + i, to.data(), to.size());
      return true;
    }
  }
  return false;
}

}  // namespace quillet::test
