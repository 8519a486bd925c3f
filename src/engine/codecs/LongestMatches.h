#pragma once
// Longest earlier matches for the compressors' optimal parses: for every position of the input,
// the longest copy, in each kind of copy a format has, that would give the bytes from there on
// out of bytes already written. Exact, for any input: one suffix array over the input and the
// transformed copies of it that the kinds read, and two sweeps over its order.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quillet::codecs {

enum class CopyKind {
  Forward,      // out[S + k]
  BitReversed,  // the bits of out[S + k] in reverse order
  Inverted,     // out[S + k] XOR FF
  Backward      // out[S - k]
};

struct Match {
  std::uint32_t length = 0;  // 0: no match
  std::uint32_t source = 0;  // S, the first byte read (< the position)
};

// The suffix array of `text`, whose values are all below `alphabet`.
std::vector<std::uint32_t> suffixArray(std::span<const std::uint32_t> text, std::uint32_t alphabet);

// lcp[r]: the common prefix of the suffixes at ranks r - 1 and r (lcp[0] = 0), capped at `cap`.
std::vector<std::uint16_t> adjacentCommonPrefixes(std::span<const std::uint32_t> text,
                                                  std::span<const std::uint32_t> sa,
                                                  std::uint16_t cap);

// For each kind, one Match per position of `data`: the longest with its source before the
// position, at most maxLength bytes (ties go to either source). A Backward copy never reads
// before the first byte.
std::vector<std::vector<Match>> longestMatches(std::span<const std::uint8_t> data,
                                               std::span<const CopyKind> kinds,
                                               std::uint32_t maxLength);

// The same for sources at most `window` bytes back (position - window <= S < position), found
// by walking the earlier bytes of the same value: the relative copies' short reach keeps that
// within `window` steps a position.
std::vector<Match> nearMatches(std::span<const std::uint8_t> data, CopyKind kind,
                               std::uint32_t window, std::uint32_t maxLength);

// The byte with its bits in reverse order (bit 0 swapped with bit 7, 1 with 6, ...).
constexpr std::uint8_t reverseBits(std::uint8_t b) {
  b = static_cast<std::uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = static_cast<std::uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return static_cast<std::uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

}  // namespace quillet::codecs
