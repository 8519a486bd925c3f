#pragma once
// The LZ77 format of the GBA BIOS, type 10h, as pvsneslib's converter writes it: a 4-byte header
// (10, then the output size, 24 bits little-endian), then groups of a flag byte and 8 tokens,
// each a literal byte or a 2-byte copy of 3-18 bytes from 1-4096 bytes back. The compressor
// never copies from 1 byte back (the VRAM variant of the BIOS writes 16-bit units) and pads the
// stream with zeros to a multiple of 4.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/codecs/Decompressed.h"

namespace quillet::codecs {

// Stops after exactly the header's size; `used` counts the header and every token byte read,
// not the padding after them.
Decompressed decompressGbaLz77(std::span<const std::uint8_t> input);

std::optional<std::vector<std::uint8_t>> compressGbaLz77(std::span<const std::uint8_t> data);

}  // namespace quillet::codecs
