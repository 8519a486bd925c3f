#pragma once
// Paint.NET palettes: one AARRGGBB hexadecimal line a colour, ; comment lines.
#include <cstdint>
#include <vector>

#include "formats/PaletteFormats.h"

namespace quillet {

PaletteRead readPaintNetPalette(const std::vector<std::uint8_t>& bytes);
// The 256 entries of `table`, each colour widened as the PNG export widens it.
std::vector<std::uint8_t> paintNetPaletteBytes(const Color16* table);

}  // namespace quillet
