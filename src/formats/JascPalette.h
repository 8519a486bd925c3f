#pragma once
// JASC-PAL (Paint Shop Pro) palettes: "JASC-PAL", "0100", the count, an "R G B" line a colour.
#include <cstdint>
#include <vector>

#include "formats/PaletteFormats.h"

namespace quillet {

PaletteRead readJascPalette(const std::vector<std::uint8_t>& bytes);
// The 256 entries of `table`, each colour widened as the PNG export widens it.
std::vector<std::uint8_t> jascPaletteBytes(const Color16* table);

}  // namespace quillet
