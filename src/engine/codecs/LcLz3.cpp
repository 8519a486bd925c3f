#include "engine/codecs/LcLz3.h"

namespace quillet::codecs {

const LzFormat& lcLz3Format() {
  constexpr auto address = LzAddress::NearOrAbsoluteBig;
  // The ROM routine reads the long 7 as a plain repeat; the tools reject it, so it is not written.
  static const LzFormat format{{{{LzOp::Direct},
                                 {LzOp::ByteFill},
                                 {LzOp::WordFill},
                                 {LzOp::ZeroFill},
                                 {LzOp::Copy, CopyKind::Forward, address},
                                 {LzOp::Copy, CopyKind::BitReversed, address},
                                 {LzOp::Copy, CopyKind::Backward, address},
                                 {LzOp::Copy, CopyKind::Forward, address, 1024, false}}},
                               0x8000};
  return format;
}

Decompressed decompressLcLz3(std::span<const std::uint8_t> input) {
  return lzDecompress(lcLz3Format(), input);
}

std::optional<std::vector<std::uint8_t>> compressLcLz3(std::span<const std::uint8_t> data) {
  return lzCompress(lcLz3Format(), data);
}

}  // namespace quillet::codecs
