#pragma once
// LC_LZ5 (Super Metroid): repeats, plain or XOR FF, from a little-endian address or up to 255 bytes
// back.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/codecs/LzFamily.h"

namespace quillet::codecs {

const LzFormat& lcLz5Format();
Decompressed decompressLcLz5(std::span<const std::uint8_t> input);
std::optional<std::vector<std::uint8_t>> compressLcLz5(std::span<const std::uint8_t> data);

}  // namespace quillet::codecs
