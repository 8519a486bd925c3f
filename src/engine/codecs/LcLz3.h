#pragma once
// LC_LZ3 (Pokémon Gold, Silver and Crystal): zero fills, and forward, bit-reversed and backward
// repeats whose source is up to 128 bytes back (1 byte) or absolute (2 bytes). Output up to 32 KiB.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/codecs/LzFamily.h"

namespace quillet::codecs {

const LzFormat& lcLz3Format();
Decompressed decompressLcLz3(std::span<const std::uint8_t> input);
std::optional<std::vector<std::uint8_t>> compressLcLz3(std::span<const std::uint8_t> data);

}  // namespace quillet::codecs
