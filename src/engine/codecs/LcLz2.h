#pragma once
// LC_LZ2, the LZ format of many Nintendo SNES games: direct bytes, byte, word and rising fills, and
// repeats of the output from a 2-byte address, high byte first.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/codecs/LzFamily.h"

namespace quillet::codecs {

const LzFormat& lcLz2Format();
Decompressed decompressLcLz2(std::span<const std::uint8_t> input);
std::optional<std::vector<std::uint8_t>> compressLcLz2(std::span<const std::uint8_t> data);

}  // namespace quillet::codecs
