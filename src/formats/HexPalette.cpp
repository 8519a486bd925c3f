/*
 * Reads and writes palettes of six-digit hex lines, leaving the parsing to readHexColourLines and
 * the formatting of each colour to hexRgb.
 */
#include "formats/HexPalette.h"

#include "formats/PaletteText.h"

namespace quillet {

PaletteRead readHexPalette(const std::vector<std::uint8_t>& bytes) {
  return readHexColourLines(bytes, '\0', 6);
}

std::vector<std::uint8_t> hexPaletteBytes(const Color16* table) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < kPaletteEntries; ++i) appendText(out, hexRgb(table[i], false) + "\n");
  return out;
}

}  // namespace quillet
