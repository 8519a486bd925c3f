#pragma once
// Numbers 8 x 8 cells of bytes (tiles of indices, shapes, colourings) in the order they are first
// met: one flat array of the keys and an open-addressed table of their numbers, no allocation
// per key.
#include <array>
#include <cstdint>
#include <vector>

namespace quillet {

using TileKey = std::array<std::uint8_t, 64>;

// Eight bytes in the opposite order: a row of pixels mirrored, or the rows of places upside down.
std::uint64_t reversedBytes(std::uint64_t v);
// The 64 bytes of a cell (row-major) as flip `f` shows them: bit 0 mirrors, bit 1 turns upside
// down.
TileKey flippedKey(const std::uint8_t* cell, int f);

class TileKeyTable {
 public:
  // Room for about `expected` keys before the table grows.
  explicit TileKeyTable(std::size_t expected = 64);

  // The number of `key`, or -1 when it has none.
  int find(const TileKey& key) const;
  // The number of `key`, a new one (the count so far) when it had none; `added` says which.
  int insert(const TileKey& key, bool& added);

  int size() const { return static_cast<int>(keys_.size()); }

 private:
  static std::size_t hashOf(const TileKey& key);
  static bool equal(const TileKey& a, const TileKey& b);
  void grow();

  std::vector<TileKey> keys_;        // by number
  std::vector<std::int32_t> slots_;  // numbers, -1 free; a power of two long
};

}  // namespace quillet
