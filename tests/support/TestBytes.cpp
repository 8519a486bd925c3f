/*
 * Generates repeatable byte sequences, so that a failing test fails the same way on the next run.
 */
#include "support/TestBytes.h"

#include <random>

namespace quillet::test {

std::vector<std::uint8_t> randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(n);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

std::vector<std::uint8_t> patternedBank(int tiles) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(tiles) * 8);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return bytes;
}

std::vector<std::uint8_t> countingMap() {
  std::vector<std::uint8_t> bytes(1920);
  // An entry is two bytes, low byte first. Entry 33 sets bytes[66] to 1, and the high bytes stay
  // 0.
  for (int i = 0; i < 960; ++i) bytes[2 * i] = static_cast<std::uint8_t>(i % 32);
  return bytes;
}

}  // namespace quillet::test
