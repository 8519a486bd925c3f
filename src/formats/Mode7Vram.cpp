/*
 * Separates an interleaved Mode 7 memory image into map and tile bytes, and weaves them together
 * again. Both directions check lengths before touching any byte.
 */
#include "formats/Mode7Vram.h"

namespace quillet {

VramSplit splitMode7Vram(const std::vector<std::uint8_t>& image) {
  VramSplit split;
  split.length = image.size();
  split.expected = kMode7VramBytes;
  if (image.size() != kMode7VramBytes) {
    split.result = VramResult::WrongLength;
    return split;
  }
  split.map.resize(kMode7MapBytes);
  split.tiles.resize(kMode7TileBytes);
  // One index serves both halves because each is 16384 bytes long.
  for (std::size_t n = 0; n < kMode7MapBytes; ++n) {
    split.map[n] = image[2 * n];
    split.tiles[n] = image[2 * n + 1];
  }
  return split;
}

VramResult joinMode7Vram(const std::vector<std::uint8_t>& map,
                         const std::vector<std::uint8_t>& tiles, std::vector<std::uint8_t>& image) {
  if (map.size() != kMode7MapBytes || tiles.size() != kMode7TileBytes) {
    return VramResult::WrongLength;
  }
  // Joining into a separate buffer lets image be the same vector as map or tiles.
  std::vector<std::uint8_t> joined(kMode7VramBytes);
  for (std::size_t n = 0; n < kMode7MapBytes; ++n) {
    joined[2 * n] = map[n];
    joined[2 * n + 1] = tiles[n];
  }
  image = std::move(joined);
  return VramResult::Ok;
}

}  // namespace quillet
