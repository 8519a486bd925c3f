#pragma once
// PNG files written from memory: true-colour rows or colour indices with their table, 8 bits a
// sample, compressed in one go by libdeflate.
#include <cstdint>
#include <vector>

#include "engine/PixelOps.h"

namespace quillet {

// `width` x `height` pixels of 3 bytes (red, green, blue), rows `width * 3` bytes apart, as
// the bytes of a PNG file. Empty for a picture of no pixels or when memory runs out.
std::vector<std::uint8_t> encodeRgbPng(int width, int height, const std::uint8_t* rgb);

// `width` x `height` colour indices, rows `width` bytes apart, with the first `colours` entries
// of `table` (1 to 256) as the PNG's colour table. Empty as encodeRgbPng's.
std::vector<std::uint8_t> encodeIndexedPng(int width, int height, const std::uint8_t* indices,
                                           const Rgb888* table, int colours);

}  // namespace quillet
