#pragma once
// The HAL Laboratory format: word fills of whole pairs, and forward, bit-reversed and backward
// repeats from a 2-byte big-endian address.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/codecs/LzFamily.h"

namespace quillet::codecs {

const LzFormat& halFormat();
Decompressed decompressHal(std::span<const std::uint8_t> input);
std::optional<std::vector<std::uint8_t>> compressHal(std::span<const std::uint8_t> data);

}  // namespace quillet::codecs
