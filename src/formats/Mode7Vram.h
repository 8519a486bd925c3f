#pragma once
// Mode 7 video memory images: 16384 words, word n holding map byte n in its low byte and tile
// pixel byte n in its high byte. The map is 128 x 128 one-byte tile numbers, the tiles 256 of
// 64 bytes, one byte per pixel (the SNES Mode-7 tile format).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillet {

constexpr std::size_t kMode7MapBytes = 128 * 128;
constexpr std::size_t kMode7TileBytes = 256 * 64;
constexpr std::size_t kMode7VramBytes = kMode7MapBytes + kMode7TileBytes;

enum class VramResult : std::uint8_t {
  Ok,
  WrongLength,  // the image, or a part to join, is not of the length it must have
};

struct VramSplit {
  VramResult result = VramResult::Ok;
  std::size_t length = 0;           // the image's length
  std::size_t expected = 0;         // the length it must have (kMode7VramBytes)
  std::vector<std::uint8_t> map;    // the even bytes, kMode7MapBytes of them
  std::vector<std::uint8_t> tiles;  // the odd bytes, kMode7TileBytes of them
};

// The map and tile bytes of an image; WrongLength, with no bytes, when it is not kMode7VramBytes
// long.
VramSplit splitMode7Vram(const std::vector<std::uint8_t>& image);

// The image of a map and its tiles, byte for byte the inverse of splitMode7Vram. WrongLength
// (image untouched) unless map is kMode7MapBytes and tiles kMode7TileBytes long.
VramResult joinMode7Vram(const std::vector<std::uint8_t>& map,
                         const std::vector<std::uint8_t>& tiles, std::vector<std::uint8_t>& image);

}  // namespace quillet
