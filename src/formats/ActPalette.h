#pragma once
// Adobe colour tables: 256 RGB triples (768 bytes), 772 bytes with a big-endian colour count at
// 768.
#include <cstdint>
#include <vector>

#include "formats/PaletteFormats.h"

namespace quillet {

PaletteRead readActPalette(const std::vector<std::uint8_t>& bytes);
// The 256 entries of `table`, each colour widened as the PNG export widens it.
std::vector<std::uint8_t> actPaletteBytes(const Color16* table);

}  // namespace quillet
