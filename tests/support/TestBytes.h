#pragma once
// File contents the tests build their banks and maps from.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillet::test {

// n bytes from a seeded generator: the same for the same seed.
std::vector<std::uint8_t> randomBytes(std::size_t n, unsigned seed);

// NES 1-bitplane bytes of `tiles` tiles in which every tile differs from its neighbours.
std::vector<std::uint8_t> patternedBank(int tiles);

// A 32 x 30 tilemap file whose entries count up (tiles 0 to 31 in every row, palette 0).
std::vector<std::uint8_t> countingMap();

}  // namespace quillet::test
