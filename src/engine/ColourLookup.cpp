#include "engine/ColourLookup.h"

#include <cstring>

namespace quillet {

std::uint8_t findColourLinear(const Color16* palette, Color16 c) {
  for (int i = 0; i < 256; ++i) {
    if (palette[i] == c) return static_cast<std::uint8_t>(i);
  }
  return 0;
}

void ColourLookup::update(const Color16* palette) {
  if (built_ && std::memcmp(builtFrom_.data(), palette, sizeof(builtFrom_)) == 0) return;
  std::memcpy(builtFrom_.data(), palette, sizeof(builtFrom_));
  index_.fill(0);
  // Writing from the top down leaves the lowest index of a repeated colour in the table.
  for (int i = 255; i >= 0; --i) index_[builtFrom_[i]] = static_cast<std::uint8_t>(i);
  built_ = true;
}

bool ColourLookup::builtFor(const Color16* palette) const {
  return built_ && std::memcmp(builtFrom_.data(), palette, sizeof(builtFrom_)) == 0;
}

const ColourLookup& colourLookupFor(const Color16* palette) {
  // Two tables, so that alternating between the default and the loaded palette (decode with
  // one, encode or pick with the other) does not rebuild on every call.
  static ColourLookup tables[2];
  static int lastUsed = 0;
  for (int k = 0; k < 2; ++k) {
    if (tables[k].builtFor(palette)) {
      lastUsed = k;
      return tables[k];
    }
  }
  lastUsed ^= 1;
  tables[lastUsed].update(palette);
  return tables[lastUsed];
}

std::uint8_t findColour(const Color16* palette, Color16 c) {
  if (palette == nullptr) return 0;
  return colourLookupFor(palette)[c];
}

}  // namespace quillet
