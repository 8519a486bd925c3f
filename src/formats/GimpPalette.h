#pragma once
// GIMP palettes: "GIMP Palette", optional Name: and Columns: lines, # comments, "R G B name" lines.
#include <cstdint>
#include <vector>

#include "formats/PaletteFormats.h"

namespace quillet {

PaletteRead readGimpPalette(const std::vector<std::uint8_t>& bytes);
// The 256 entries of `table`, each colour widened as the PNG export widens it.
std::vector<std::uint8_t> gimpPaletteBytes(const Color16* table);

}  // namespace quillet
