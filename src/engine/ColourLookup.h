#pragma once
// Reverse lookup from a colour to its index in a 256-entry colour table.
#include <array>
#include <cstdint>

#include "core/Types.h"

namespace quillet {

// The reference search: the lowest i with palette[i] == c, or 0 when no entry holds c.
std::uint8_t findColourLinear(const Color16* palette, Color16 c);

// A table of all 65536 answers of findColourLinear for one palette, built in one pass.
class ColourLookup {
 public:
  // Rebuilds the table when `palette`'s contents differ from the ones it was built from.
  void update(const Color16* palette);
  // True when the table was built from contents equal to `palette`'s.
  bool builtFor(const Color16* palette) const;
  std::uint8_t operator[](Color16 c) const { return index_[c]; }

 private:
  std::array<Color16, 256> builtFrom_{};
  bool built_ = false;
  std::array<std::uint8_t, 65536> index_{};
};

// The lookup for `palette`, shared by the codec, the renderer and the map pick; rebuilt only
// when the table in use or its contents have changed since the last call.
const ColourLookup& colourLookupFor(const Color16* palette);

// findColour on the given table: same result as findColourLinear, in constant time.
std::uint8_t findColour(const Color16* palette, Color16 c);

}  // namespace quillet
