#pragma once
// Reverse lookup from a colour to its index in a 256-entry colour table.
#include <array>
#include <cstdint>

#include "core/Types.h"

namespace quillet {

// The lowest i with palette[i] == c, or 0 when no entry holds c: a search of the table.
std::uint8_t findColour(const Color16* palette, Color16 c);

// All 65536 answers of findColour for one palette, built in one pass: for work that looks up
// many pixels (encoding a bank, recolouring map cells). Built by whoever needs it, for the
// palette it is given; 64 KiB, so it is made once per call of such work, not per pixel.
class ColourLookup {
 public:
  explicit ColourLookup(const Color16* palette);
  std::uint8_t operator[](Color16 c) const { return index_[c]; }

 private:
  std::array<std::uint8_t, 65536> index_{};
};

// out[i] = palette[(first + lookup[in[i]]) & 0xFF] for i < n: each colour to its first index in
// the palette of `lookup`, moved `first` entries on in `palette`, wrapping at its end.
void recolour(const ColourLookup& lookup, const Color16* palette, int first, const Color16* in,
              Color16* out, std::int32_t n);

}  // namespace quillet
