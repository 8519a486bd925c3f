#include "formats/ActPalette.h"

#include "engine/PixelOps.h"
#include "formats/PaletteText.h"

namespace quillet {

// Adobe colour tables are 768 bytes, or 772 with the count: a headerless file of another length
// is taken for none, since any file of a multiple of 3 bytes would pass for colours.
PaletteRead readActPalette(const std::vector<std::uint8_t>& bytes) {
  std::size_t count = kPaletteEntries;
  if (bytes.size() == 3 * kPaletteEntries + 4) {
    count = (static_cast<std::size_t>(bytes[768]) << 8) | bytes[769];
    if (count > kPaletteEntries) return failedPaletteRead(PaletteReadError::NotAPalette);
    if (count == 0) return failedPaletteRead(PaletteReadError::NoColours);
  } else if (bytes.size() != 3 * kPaletteEntries) {
    return failedPaletteRead(bytes.empty() ? PaletteReadError::NoColours
                                           : PaletteReadError::NotAPalette);
  }
  PaletteRead r;
  for (std::size_t k = 0; k < count; ++k) {
    r.colours.push_back(color16FromRgb(bytes[3 * k], bytes[3 * k + 1], bytes[3 * k + 2]));
  }
  return r;
}

std::vector<std::uint8_t> actPaletteBytes(const Color16* table) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < kPaletteEntries; ++i) {
    const Rgb888 c = expandRgb565(table[i]);
    out.insert(out.end(), {c.r, c.g, c.b});
  }
  return out;
}

}  // namespace quillet
