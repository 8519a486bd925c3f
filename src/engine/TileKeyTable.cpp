/*
 * Gives each distinct 64-byte cell a number, its position in the key array, and finds it again by
 * hashing the bytes and probing the slots one after another. The slots hold numbers alone, so
 * growing rebuilds them from the keys and no number changes. Probing needs a power-of-two length
 * for its mask and at least one free slot to stop at.
 */
#include "engine/TileKeyTable.h"

#include <cstring>

namespace quillet {

std::uint64_t reversedBytes(std::uint64_t v) {
  // Swaps neighbouring bytes, then 16-bit pairs, then the halves: 0x0102030405060708 becomes
  // 0x0201040306050807, then 0x0403020108070605, then 0x0807060504030201.
  v = ((v >> 8) & 0x00FF00FF00FF00FFull) | ((v & 0x00FF00FF00FF00FFull) << 8);
  v = ((v >> 16) & 0x0000FFFF0000FFFFull) | ((v & 0x0000FFFF0000FFFFull) << 16);
  return (v >> 32) | (v << 32);
}

TileKey flippedKey(const std::uint8_t* cell, int f) {
  TileKey out;
  for (int y = 0; y < 8; ++y) {
    std::uint64_t row;
    std::memcpy(&row, cell + (f & 2 ? 7 - y : y) * 8, sizeof row);
    if (f & 1) row = reversedBytes(row);
    std::memcpy(out.data() + y * 8, &row, sizeof row);
  }
  return out;
}

TileKeyTable::TileKeyTable(std::size_t expected) {
  std::size_t length = 16;
  while (length < expected * 2) length *= 2;
  slots_.assign(length, -1);
  keys_.reserve(expected);
}

std::size_t TileKeyTable::hashOf(const TileKey& key) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 64; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, key.data() + i, sizeof word);
    h = (h ^ word) * 0x100000001B3ull;
    // Multiplication carries only upwards, while the slot comes from the low bits; this brings the
    // high bits down to them.
    h ^= h >> 31;
  }
  return static_cast<std::size_t>(h);
}

// Word by word: a call to memcmp costs more than the comparison of 64 bytes.
bool TileKeyTable::equal(const TileKey& a, const TileKey& b) {
  std::uint64_t differ = 0;
  for (int i = 0; i < 64; i += 8) {
    std::uint64_t wa, wb;
    std::memcpy(&wa, a.data() + i, sizeof wa);
    std::memcpy(&wb, b.data() + i, sizeof wb);
    differ |= wa ^ wb;
  }
  return differ == 0;
}

int TileKeyTable::find(const TileKey& key) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t s = hashOf(key) & mask;; s = (s + 1) & mask) {
    const std::int32_t number = slots_[s];
    // A free slot holds -1, which is also the answer for an unknown key, so one return serves both
    // ends of the search.
    if (number < 0 || equal(keys_[number], key)) return number;
  }
}

int TileKeyTable::insert(const TileKey& key, bool& added) {
  // At most half full, so that a search meets a free slot soon.
  if ((keys_.size() + 1) * 2 > slots_.size()) grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t s = hashOf(key) & mask;
  for (; slots_[s] >= 0; s = (s + 1) & mask) {
    if (equal(keys_[slots_[s]], key)) {
      added = false;
      return slots_[s];
    }
  }
  added = true;
  slots_[s] = static_cast<std::int32_t>(keys_.size());
  keys_.push_back(key);
  return slots_[s];
}

void TileKeyTable::grow() {
  slots_.assign(slots_.size() * 2, -1);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t number = 0; number < keys_.size(); ++number) {
    // The stored keys are all different, so the first free slot will do and no keys are compared.
    std::size_t s = hashOf(keys_[number]) & mask;
    while (slots_[s] >= 0) s = (s + 1) & mask;
    slots_[s] = static_cast<std::int32_t>(number);
  }
}

}  // namespace quillet
