#pragma once
// The compression formats as the tests understand them, written straight from their byte
// layouts and kept plain (every source tried, no tables): decoders to read what the codecs
// write, the cost of the shortest stream found by brute force, greedy encoders the optimal
// compressors must never lose to, and data shaped like tile graphics.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace quillet::test {

using Bytes = std::vector<std::uint8_t>;

enum class LzModel { Lz1, Lz2, Lz3, Lz5, Hal };

struct ModelOutput {
  Bytes bytes;
  std::size_t used = 0;
};

// Nothing for a stream the format calls invalid (a read past the input or the output's
// start, a copy of unwritten bytes, output past the format's limit, a command the
// compressors are never to write).
std::optional<ModelOutput> modelDecodeLz(LzModel model, const Bytes& stream);
// Also nothing for a copy from 1 byte back, which the compressor is never to write.
std::optional<ModelOutput> modelDecodeGba(const Bytes& stream);
std::optional<ModelOutput> modelDecodeNesRle(const Bytes& stream);

// Length of the shortest stream (end code included) for `data`, by a dynamic programme that
// tries every source of every copy: for small inputs only.
std::size_t bruteForceShortestLz(LzModel model, const Bytes& data);
std::size_t bruteForceShortestGba(const Bytes& data);  // with the header, before padding

// Length of a greedy stream: at each position the command that covers the most bytes for
// less than literals would cost, else a literal.
std::size_t greedyLengthLz(LzModel model, const Bytes& data);
std::size_t greedyLengthGba(const Bytes& data);  // with the header, before padding
// The stream that NES Screen Tool's encoder writes.
Bytes nesScreenToolRle(const Bytes& data);

// Tile graphics of `tiles` tiles of `tileBytes` bytes: blank tiles, repeats, flipped copies
// (each byte bit-reversed, or the rows in reverse order) and new tiles of few row patterns.
Bytes tileLikeBytes(std::size_t tiles, std::size_t tileBytes, unsigned seed);

}  // namespace quillet::test
