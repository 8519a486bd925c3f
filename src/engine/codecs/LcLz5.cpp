#include "engine/codecs/LcLz5.h"

namespace quillet::codecs {

const LzFormat& lcLz5Format() {
  // Command 7 exists only in the long form, h = FC-FE, so at most 300h bytes. The output is
  // held to what the 2-byte addresses reach.
  static const LzFormat format{{{{LzOp::Direct},
                                 {LzOp::ByteFill},
                                 {LzOp::WordFill},
                                 {LzOp::IncreasingFill},
                                 {LzOp::Copy, CopyKind::Forward, LzAddress::AbsoluteLittle},
                                 {LzOp::Copy, CopyKind::Inverted, LzAddress::AbsoluteLittle},
                                 {LzOp::Copy, CopyKind::Forward, LzAddress::BackByte},
                                 {LzOp::Copy, CopyKind::Inverted, LzAddress::BackByte, 0x300}}},
                               0x10000};
  return format;
}

Decompressed decompressLcLz5(std::span<const std::uint8_t> input) {
  return lzDecompress(lcLz5Format(), input);
}

std::optional<std::vector<std::uint8_t>> compressLcLz5(std::span<const std::uint8_t> data) {
  return lzCompress(lcLz5Format(), data);
}

}  // namespace quillet::codecs
