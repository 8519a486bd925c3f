/*
 * Turns colours into palette indices and indices into the colours of a chosen row. findColour
 * scans a palette, while ColourLookup answers from a table filled once; recolour chains that table
 * with a row such as PaletteRows builds on demand.
 */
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

const Color16* PaletteRows::row(int p) {
  if (!built_[p]) {
    // With step 16, row 7 starts at 112 and its entry 200 reads palette_[56]. The row is a copy,
    // so later palette changes do not reach it.
    const int first = p * step_;
    for (int i = 0; i < 256; ++i) rows_[p][i] = palette_[(first + i) & 0xFF];
    built_[p] = true;
  }
  return rows_[p];
}

void recolour(const ColourLookup& lookup, const Color16* row, const Color16* in, Color16* out,
              std::int32_t n, bool mirrored) {
  if (!mirrored) {
    for (std::int32_t i = 0; i < n; ++i) out[i] = row[lookup[in[i]]];
    return;
  }
  // Only whole runs are written: with n = 20, out[16] to out[19] stay untouched.
  for (std::int32_t i = 0; i + 8 <= n; i += 8) {
    for (int x = 0; x < 8; ++x) out[i + 7 - x] = row[lookup[in[i + x]]];
  }
}

void colourIndices(const Color16* row, const std::uint8_t* indices, Color16* out, std::int32_t n,
                   bool mirrored) {
  if (!mirrored) {
    for (std::int32_t i = 0; i < n; ++i) out[i] = row[indices[i]];
    return;
  }
  for (std::int32_t i = 0; i + 8 <= n; i += 8) {
    for (int x = 0; x < 8; ++x) out[i + 7 - x] = row[indices[i + x]];
  }
}

}  // namespace quillet
