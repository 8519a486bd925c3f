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

// The colours that indices become under each palette number p (0..7): entry i of row p is
// palette[(p * step + i) & 0xFF], wrapping at the table's end. A row is built the first time it
// is asked for.
class PaletteRows {
 public:
  PaletteRows(const Color16* palette, int step) : palette_(palette), step_(step) {}
  const Color16* row(int p);

 private:
  const Color16* palette_;
  int step_;
  bool built_[8] = {};
  Color16 rows_[8][256];
};

// out[i] = row[lookup[in[i]]] for i < n: each colour through its first index in the palette of
// `lookup` to that entry of `row`. With `mirrored`, each run of eight (a tile's row) is written
// right to left, and in and out must not overlap.
void recolour(const ColourLookup& lookup, const Color16* row, const Color16* in, Color16* out,
              std::int32_t n, bool mirrored);

// out[i] = row[indices[i]] for i < n: colour indices to the colours of one palette row. With
// `mirrored`, each run of eight is written right to left.
void colourIndices(const Color16* row, const std::uint8_t* indices, Color16* out, std::int32_t n,
                   bool mirrored = false);

}  // namespace quillet
