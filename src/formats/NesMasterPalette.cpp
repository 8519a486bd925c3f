/*
 * Takes the first 192 bytes of a palette file of accepted length and looks up single colours in
 * it.
 */
#include "formats/NesMasterPalette.h"

#include <algorithm>

namespace quillet {

MasterPaletteOpen openMasterPalette(std::span<const std::uint8_t> bytes) {
  MasterPaletteOpen open;
  open.length = bytes.size();
  if (std::find(kMasterPaletteFileLengths.begin(), kMasterPaletteFileLengths.end(), bytes.size()) ==
      kMasterPaletteFileLengths.end()) {
    // The status still has its default, WrongLength.
    return open;
  }
  std::copy_n(bytes.begin(), kMasterPaletteBytes, open.palette.begin());
  open.status = MasterPaletteStatus::Ok;
  return open;
}

Color16 masterColour(const MasterPalette& master, std::uint8_t n) {
  const std::uint8_t* rgb = master.data() + 3 * (n & 0x3F);
  // Packs 5, 6 and 5 bits, so 255, 128, 0 becomes 0xFC00.
  return static_cast<Color16>((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | rgb[2] >> 3);
}

}  // namespace quillet
