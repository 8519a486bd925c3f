#pragma once
// Longest earlier matches for the compressors' optimal parses: for every position of the input,
// the longest copy, in each kind of copy and reach a format has, that would give the bytes from
// there on out of bytes already written. Exact, for any input: one suffix array over the input
// and the transformed copies of it that the kinds read; the longest match of a position is with
// the source nearest to it in that order, on one side or the other, among those it may reach.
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

// A copy form a compressor asks about: its kind and how far back its source may lie (0: any
// byte before the position; else position - reach <= S).
struct MatchForm {
  CopyKind kind = CopyKind::Forward;
  std::uint32_t reach = 0;
};

// For each form, one Match per position of `data`: the longest with its source before the
// position, at most maxLength bytes (ties go to either source). A Backward copy never reads
// before the first byte.
std::vector<std::vector<Match>> longestMatches(std::span<const std::uint8_t> data,
                                               std::span<const MatchForm> forms,
                                               std::uint32_t maxLength);

// The byte with its bits in reverse order (bit 0 swapped with bit 7, 1 with 6, ...).
constexpr std::uint8_t reverseBits(std::uint8_t b) {
  b = static_cast<std::uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = static_cast<std::uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return static_cast<std::uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

}  // namespace quillet::codecs
