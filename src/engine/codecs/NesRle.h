#pragma once
// The RLE of NES homebrew nametables (neslib's vram_unrle, NES Screen Tool): the first byte is a
// tag that never occurs as data; any other byte is written and remembered; tag c repeats the
// remembered byte c more times, and tag 00 ends the stream.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/codecs/Decompressed.h"

namespace quillet::codecs {

Decompressed decompressNesRle(std::span<const std::uint8_t> input);

// The shortest stream, with the smallest byte value `data` lacks as its tag; nothing when `data`
// holds all 256 values or is longer than any output may be.
std::optional<std::vector<std::uint8_t>> compressNesRle(std::span<const std::uint8_t> data);

}  // namespace quillet::codecs
