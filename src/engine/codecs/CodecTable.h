#pragma once
// The one table of compression codecs: the name the editor shows, the name the command line
// takes, and the codec's functions.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/codecs/Decompressed.h"
#include "engine/codecs/FindCompressed.h"

namespace quillet::codecs {

struct Codec {
  std::string_view name;         // "LC_LZ2"
  std::string_view commandName;  // "lz2"
  Decompressed (*decompress)(std::span<const std::uint8_t> input);
  std::optional<std::vector<std::uint8_t>> (*compress)(std::span<const std::uint8_t> data);
  std::vector<FoundStream> (*find)(std::span<const std::uint8_t> rom, const FindOptions& options);
};

std::span<const Codec> allCodecs();

// The codec the command line names, or null.
const Codec* codecByCommandName(std::string_view commandName);

}  // namespace quillet::codecs
