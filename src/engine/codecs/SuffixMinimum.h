#pragma once
// The least key over a window of positions, for a dynamic programme that fills its positions
// from the last one down: every window asked for lies in the part already filled, so a sparse
// table can grow at its front, one position at a time, and answer each window in constant time.
// A key packs a cost above a position (cost << 32 | position), so the least key also says where
// it was found, and ties go to the nearest position.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillet::codecs {

inline std::uint64_t costKey(std::uint32_t cost, std::size_t position) {
  return (std::uint64_t{cost} << 32) | static_cast<std::uint32_t>(position);
}
inline std::uint32_t keyCost(std::uint64_t key) {
  return static_cast<std::uint32_t>(key >> 32);
}
inline std::size_t keyPosition(std::uint64_t key) {
  return static_cast<std::uint32_t>(key);
}

class SuffixMinimum {
 public:
  // Positions 0 .. positions-1; windows take every `stride`-th position and hold at most
  // maxCount of them.
  SuffixMinimum(std::size_t positions, std::size_t stride, std::size_t maxCount)
      : positions_(positions),
        stride_(stride),
        levels_(std::bit_width(std::max<std::size_t>(maxCount, 1))),
        table_(static_cast<std::size_t>(levels_) * positions) {}

  // Positions must be set from the highest down.
  void set(std::size_t i, std::uint64_t key) {
    table_[i] = key;
    for (int k = 1; k < levels_; ++k) {
      const std::size_t half = (std::size_t{1} << (k - 1)) * stride_;
      if (i + 2 * half - stride_ >= positions_) break;
      const std::uint64_t* below = &table_[(k - 1) * positions_];
      table_[k * positions_ + i] = std::min(below[i], below[i + half]);
    }
  }

  // The least key of positions first, first + stride, ..., count of them (1 <= count <= maxCount).
  std::uint64_t least(std::size_t first, std::size_t count) const {
    const int k = std::bit_width(count) - 1;
    const std::size_t span = ((std::size_t{1} << k) - 1) * stride_;
    const std::size_t last = first + (count - 1) * stride_;
    const std::uint64_t* level = &table_[k * positions_];
    return std::min(level[first], level[last - span]);
  }

 private:
  std::size_t positions_;
  std::size_t stride_;
  int levels_;
  std::vector<std::uint64_t> table_;
};

}  // namespace quillet::codecs
