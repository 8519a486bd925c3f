/*
 * Reads and writes colours as eight-digit lines; the FF put before each colour is lost again on
 * reading, as the line reader keeps only the low 24 bits.
 */
#include "formats/PaintNetPalette.h"

#include "formats/PaletteText.h"

namespace quillet {

PaletteRead readPaintNetPalette(const std::vector<std::uint8_t>& bytes) {
  return readHexColourLines(bytes, ';', 8);
}

std::vector<std::uint8_t> paintNetPaletteBytes(const Color16* table) {
  std::vector<std::uint8_t> out;
  appendText(out, "; paint.net Palette File\r\n; Colors are written as AARRGGBB.\r\n");
  for (std::size_t i = 0; i < kPaletteEntries; ++i) {
    appendText(out, "FF" + hexRgb(table[i], true) + "\r\n");
  }
  return out;
}

}  // namespace quillet
