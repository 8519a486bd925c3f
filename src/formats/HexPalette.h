#pragma once
// Plain hex palettes (the .hex of pixel-art palette sites): one RRGGBB line a colour.
#include <cstdint>
#include <vector>

#include "formats/PaletteFormats.h"

namespace quillet {

PaletteRead readHexPalette(const std::vector<std::uint8_t>& bytes);
// The 256 entries of `table`, each colour widened as the PNG export widens it.
std::vector<std::uint8_t> hexPaletteBytes(const Color16* table);

}  // namespace quillet
