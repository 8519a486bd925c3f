/*
 * Binds each codec's names to its decompress, compress and find functions in one constant table,
 * which callers list whole or search by command name.
 */
#include "engine/codecs/CodecTable.h"

#include <array>

#include "engine/codecs/GbaLz77.h"
#include "engine/codecs/Hal.h"
#include "engine/codecs/LcLz1.h"
#include "engine/codecs/LcLz2.h"
#include "engine/codecs/LcLz3.h"
#include "engine/codecs/LcLz5.h"
#include "engine/codecs/NesRle.h"

namespace quillet::codecs {

namespace {

// Codec::find is a plain function pointer and cannot carry a format, so the format's getter is a
// template argument.
template <const LzFormat& (*format)()>
std::vector<FoundStream> findLz(std::span<const std::uint8_t> rom, const FindOptions& options) {
  return findLzStreams(format(), rom, options);
}

const std::array<Codec, 7> kCodecs = {{
    {"LC_LZ1", "lz1", decompressLcLz1, compressLcLz1, findLz<lcLz1Format>},
    {"LC_LZ2", "lz2", decompressLcLz2, compressLcLz2, findLz<lcLz2Format>},
    {"LC_LZ3", "lz3", decompressLcLz3, compressLcLz3, findLz<lcLz3Format>},
    {"LC_LZ5", "lz5", decompressLcLz5, compressLcLz5, findLz<lcLz5Format>},
    {"HAL", "hal", decompressHal, compressHal, findLz<halFormat>},
    {"GBA LZ77", "gba-lz77", decompressGbaLz77, compressGbaLz77, findGbaLz77Streams},
    {"NES RLE", "nes-rle", decompressNesRle, compressNesRle, findNesRleStreams},
}};

}  // namespace

std::span<const Codec> allCodecs() {
  return kCodecs;
}

// The match is exact: "lz2" finds its entry, "LZ2" gives null. The loop binds references so the
// returned pointer is into the table, not to a copy.
const Codec* codecByCommandName(std::string_view commandName) {
  for (const Codec& c : kCodecs)
    if (c.commandName == commandName) return &c;
  return nullptr;
}

}  // namespace quillet::codecs
