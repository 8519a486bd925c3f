#pragma once
// LC_LZ1: the LZ2 commands with the repeat's address low byte first.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/codecs/LzFamily.h"

namespace quillet::codecs {

const LzFormat& lcLz1Format();
Decompressed decompressLcLz1(std::span<const std::uint8_t> input);
std::optional<std::vector<std::uint8_t>> compressLcLz1(std::span<const std::uint8_t> data);

}  // namespace quillet::codecs
