#include "formats/InesRom.h"

namespace quillet {
namespace {

// A saturating sum and product, so that no header's claim wraps around to a small size.
constexpr std::uint64_t kHuge = std::uint64_t{1} << 62;
std::uint64_t add(std::uint64_t a, std::uint64_t b) {
  return a >= kHuge - b ? kHuge : a + b;
}
std::uint64_t times(std::uint64_t a, std::uint64_t unit) {
  return a != 0 && a >= kHuge / unit ? kHuge : a * unit;
}

// A PRG or CHR size: the size byte with the NES 2.0 upper nibble, in units of `unit` bytes, or
// the exponent form.
std::uint64_t partBytes(std::uint8_t size, unsigned upper, std::uint64_t unit) {
  if (upper != 0xF) return times((std::uint64_t{upper} << 8) | size, unit);
  const unsigned exponent = size >> 2, multiplier = 2 * (size & 3) + 1;
  if (exponent >= 58) return kHuge;
  return times(std::uint64_t{1} << exponent, multiplier);
}

}  // namespace

InesLayout readInesLayout(std::span<const std::uint8_t> head, std::uint64_t fileLength) {
  InesLayout layout;
  layout.fileLength = fileLength;
  if (head.size() < kInesHeaderBytes || fileLength < kInesHeaderBytes || head[0] != 'N' ||
      head[1] != 'E' || head[2] != 'S' || head[3] != 0x1A) {
    return layout;
  }
  layout.ines = true;
  layout.nes2 = (head[7] & 0x0C) == 0x08;
  layout.trainer = (head[6] & 0x04) != 0;
  const unsigned prgUpper = layout.nes2 ? head[9] & 0x0F : 0;
  const unsigned chrUpper = layout.nes2 ? head[9] >> 4 : 0;
  layout.prgOffset = kInesHeaderBytes + (layout.trainer ? kInesTrainerBytes : 0);
  layout.prgBytes = partBytes(head[4], prgUpper, kInesPrgUnit);
  layout.chrOffset = add(layout.prgOffset, layout.prgBytes);
  layout.chrBytes = partBytes(head[5], chrUpper, kInesChrUnit);

  auto& b = layout.boundaries;
  b.push_back({InesBoundary::Header, 0, 0});
  if (layout.trainer && kInesHeaderBytes < fileLength) {
    b.push_back({InesBoundary::Trainer, 0, kInesHeaderBytes});
  }
  // Banks past the file's end are left out: the loops stop at the file's last byte.
  for (std::uint64_t at = layout.prgOffset, n = 0; at < fileLength && at < layout.chrOffset;
       at += kInesPrgUnit, ++n) {
    b.push_back({InesBoundary::Prg, static_cast<int>(n), at});
  }
  const std::uint64_t chrEnd = add(layout.chrOffset, layout.chrBytes);
  for (std::uint64_t at = layout.chrOffset, n = 0; at < fileLength && at < chrEnd;
       at += kInesChrUnit, ++n) {
    b.push_back({InesBoundary::Chr, static_cast<int>(n), at});
  }
  return layout;
}

}  // namespace quillet
