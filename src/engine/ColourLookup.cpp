#include "engine/ColourLookup.h"

namespace quillet {

std::uint8_t findColour(const Color16* palette, Color16 c) {
  if (palette == nullptr) return 0;
  for (int i = 0; i < 256; ++i) {
    if (palette[i] == c) return static_cast<std::uint8_t>(i);
  }
  return 0;
}

ColourLookup::ColourLookup(const Color16* palette) {
  // Writing from the top down leaves the lowest index of a repeated colour in the table.
  for (int i = 255; i >= 0; --i) index_[palette[i]] = static_cast<std::uint8_t>(i);
}

void recolour(const ColourLookup& lookup, const Color16* palette, int first, const Color16* in,
              Color16* out, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) out[i] = palette[(first + lookup[in[i]]) & 0xFF];
}

}  // namespace quillet
