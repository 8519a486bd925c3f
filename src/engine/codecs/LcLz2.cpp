/*
 * Defines the format's commands once and runs the shared LZ decompressor and compressor over that
 * table; a change to it alters both directions.
 */
#include "engine/codecs/LcLz2.h"

namespace quillet::codecs {

const LzFormat& lcLz2Format() {
  // The game decoders test only bit 7 once the command is known: 5, 6 and the long 7 repeat.
  static constexpr LzCommand repeat{LzOp::Copy, CopyKind::Forward, LzAddress::AbsoluteBig};
  // Reads exactly as `repeat` does, but the final false keeps the compressor from choosing it.
  // Commands 4 to 7 therefore all decode as forward copies, while only 4 is written for them.
  static constexpr LzCommand unwrittenRepeat{LzOp::Copy, CopyKind::Forward, LzAddress::AbsoluteBig,
                                             1024, false};
  static const LzFormat format{{{{LzOp::Direct},
                                 {LzOp::ByteFill},
                                 {LzOp::WordFill},
                                 {LzOp::IncreasingFill},
                                 repeat,
                                 unwrittenRepeat,
                                 unwrittenRepeat,
                                 unwrittenRepeat}},
                               0x10000};
  return format;
}

Decompressed decompressLcLz2(std::span<const std::uint8_t> input) {
  return lzDecompress(lcLz2Format(), input);
}

std::optional<std::vector<std::uint8_t>> compressLcLz2(std::span<const std::uint8_t> data) {
  return lzCompress(lcLz2Format(), data);
}

}  // namespace quillet::codecs
