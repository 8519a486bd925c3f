#pragma once
// The search of a ROM for offsets where a codec decodes a plausible block: it ends cleanly (its
// end code, no reference outside what it wrote), gives at least `minOutput` bytes and a whole
// number of tiles. Each search is linear in the ROM's size or close to it: the LZ formats and
// the RLE share the work of every offset whose commands meet further on.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/codecs/LzFamily.h"

namespace quillet::codecs {

struct FoundStream {
  std::size_t offset = 0;
  std::size_t used = 0;      // compressed bytes
  std::size_t produced = 0;  // decompressed bytes
};

struct FindOptions {
  std::size_t minOutput = 512;
  std::size_t tileBytes = 16;
  // Told the fraction done now and then; returning false ends the search with what it found.
  std::function<bool(double)> progress;
};

// Offsets rising. Streams that end at the same byte are listed each: the rest of a stream from
// one of its commands on can be plausible too, and so can the stream with bytes before it that
// read as commands leading into it; which of them is the block cannot be told from the bytes.
std::vector<FoundStream> findLzStreams(const LzFormat& format, std::span<const std::uint8_t> rom,
                                       const FindOptions& options);
std::vector<FoundStream> findGbaLz77Streams(std::span<const std::uint8_t> rom,
                                            const FindOptions& options);
std::vector<FoundStream> findNesRleStreams(std::span<const std::uint8_t> rom,
                                           const FindOptions& options);

}  // namespace quillet::codecs
