/*
 * Describes the format as a table of eight commands and hands it to the shared LZ routines for
 * both directions, so reading and writing follow the same rules.
 */
#include "engine/codecs/Hal.h"

namespace quillet::codecs {

// Built on the first call and shared by all later ones. The closing 0x10000 limits the output to
// 65536 bytes, as far as a 2-byte address reaches.
const LzFormat& halFormat() {
  constexpr auto address = LzAddress::AbsoluteBig;
  // The long 7 acts as a forward repeat, a quirk of the original routine; never written.
  static const LzFormat format{{{{LzOp::Direct},
                                 {LzOp::ByteFill},
                                 {LzOp::WordPairFill},
                                 {LzOp::IncreasingFill},
                                 {LzOp::Copy, CopyKind::Forward, address},
                                 {LzOp::Copy, CopyKind::BitReversed, address},
                                 {LzOp::Copy, CopyKind::Backward, address},
                                 {LzOp::Copy, CopyKind::Forward, address, 1024, false}}},
                               0x10000};
  return format;
}

Decompressed decompressHal(std::span<const std::uint8_t> input) {
  return lzDecompress(halFormat(), input);
}

std::optional<std::vector<std::uint8_t>> compressHal(std::span<const std::uint8_t> data) {
  return lzCompress(halFormat(), data);
}

}  // namespace quillet::codecs
