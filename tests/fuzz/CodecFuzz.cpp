// Feeds arbitrary streams to every decompressor: the first byte picks the codec, the rest is the
// stream. Besides the sanitizers' checks it traps when a promise is broken: a stream is read no
// further than its end and gives no more than 1 MiB; what it gives compresses back to a stream
// that decodes to the same bytes, and for the formats whose compressor may use every command a
// stream can hold, to one no longer than the stream read. The search over the same bytes lists
// only offsets whose decoding says the same.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/codecs/CodecTable.h"

namespace {

using namespace quillet::codecs;

// Outputs up to this size are compressed back; larger ones would slow the search down.
constexpr std::size_t kRecompressLimit = 4096;
constexpr std::size_t kSearchLimit = 4096;

void checkRoundTrip(const Codec& codec, const Decompressed& d) {
  const auto again = codec.compress(d.bytes);
  if (!again) __builtin_trap();
  const Decompressed back = codec.decompress(*again);
  if (!back.ok() || back.bytes != d.bytes || back.used > again->size()) __builtin_trap();
  // The GBA compressor never copies from 1 byte back, which a stream may do; the others can
  // write whatever command a stream holds at the same cost.
  if (codec.commandName != "gba-lz77" && again->size() > d.used) __builtin_trap();
}

void checkSearch(const Codec& codec, std::span<const std::uint8_t> rom) {
  FindOptions options;
  options.minOutput = 1;
  options.tileBytes = 1;
  for (const FoundStream& f : codec.find(rom, options)) {
    const Decompressed d = codec.decompress(rom.subspan(f.offset));
    if (!d.ok() || d.used != f.used || d.bytes.size() != f.produced) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto codecs = allCodecs();
  const Codec& codec = codecs[data[0] % codecs.size()];
  const std::span<const std::uint8_t> stream(data + 1, size - 1);
  const Decompressed d = codec.decompress(stream);
  if (d.used > stream.size() || d.bytes.size() > kMaxDecompressed) __builtin_trap();
  if (!d.ok() && !d.bytes.empty()) __builtin_trap();
  if (d.ok() && d.bytes.size() <= kRecompressLimit) checkRoundTrip(codec, d);
  if (stream.size() <= kSearchLimit) checkSearch(codec, stream);
  return 0;
}
