/*
 * Converts between JASC palette text and colours. The reader splits the bytes into lines and
 * checks the version and the count before it takes a colour, so each failure carries its own
 * error; the writer emits a full table of 256 entries.
 */
#include "formats/JascPalette.h"

#include "formats/PaletteText.h"

namespace quillet {

PaletteRead readJascPalette(const std::vector<std::uint8_t>& bytes) {
  const std::vector<std::string_view> lines = paletteLines(bytes);
  if (lines.size() < 3 || trimmed(lines[1]) != "0100") {
    return failedPaletteRead(PaletteReadError::NotAPalette);
  }
  std::string_view countText = lines[2];
  const auto count = takeNumber(countText, 1u << 20);
  if (!count || !trimmed(countText).empty()) {
    return failedPaletteRead(PaletteReadError::BadLine, 0, 3);
  }
  // The rejected count goes into the result, for the caller to report.
  if (*count > kPaletteEntries) return failedPaletteRead(PaletteReadError::TooManyColours, *count);
  if (*count == 0) return failedPaletteRead(PaletteReadError::NoColours);
  PaletteRead r;
  for (std::size_t k = 0; k < *count; ++k) {
    const std::size_t at = 3 + k;
    if (at >= lines.size()) return failedPaletteRead(PaletteReadError::MissingColours, *count);
    const auto colour = takeColour(lines[at]);
    if (!colour) return failedPaletteRead(PaletteReadError::BadLine, 0, at + 1);
    r.colours.push_back(*colour);
  }
  return r;
}

std::vector<std::uint8_t> jascPaletteBytes(const Color16* table) {
  std::vector<std::uint8_t> out;
  appendText(out, "JASC-PAL\r\n0100\r\n256\r\n");
  for (std::size_t i = 0; i < kPaletteEntries; ++i) appendText(out, decimalRgb(table[i]) + "\r\n");
  return out;
}

}  // namespace quillet
