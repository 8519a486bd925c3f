/*
 * Converts GIMP palettes between text and colours, one line at a time, and gives up at the first
 * line that holds no colour.
 */
#include "formats/GimpPalette.h"

#include "formats/PaletteText.h"

namespace quillet {

PaletteRead readGimpPalette(const std::vector<std::uint8_t>& bytes) {
  const std::vector<std::string_view> lines = paletteLines(bytes);
  PaletteRead r;
  std::size_t colours = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = trimmed(lines[i]);
    if (line.empty() || line.front() == '#' || line.substr(0, 5) == "Name:" ||
        line.substr(0, 8) == "Columns:") {
      continue;
    }
    std::string_view name;
    const auto colour = takeColour(line, &name);
    // The line is reported counting from 1, hence i + 1.
    if (!colour) return failedPaletteRead(PaletteReadError::BadLine, 0, i + 1);
    // Counted on to the end, so that the message can say how many there are.
    if (++colours <= kPaletteEntries) r.colours.push_back(*colour);
  }
  // Judged by the count, not by r.colours, which stops at 256: 300 colour lines are reported as
  // 300.
  if (colours > kPaletteEntries)
    return failedPaletteRead(PaletteReadError::TooManyColours, colours);
  if (colours == 0) return failedPaletteRead(PaletteReadError::NoColours);
  return r;
}

std::vector<std::uint8_t> gimpPaletteBytes(const Color16* table) {
  std::vector<std::uint8_t> out;
  appendText(out, "GIMP Palette\nName: Quillet\nColumns: 16\n#\n");
  for (std::size_t i = 0; i < kPaletteEntries; ++i) {
    appendText(out, decimalRgb(table[i]) + "\tIndex " + std::to_string(i) + "\n");
  }
  return out;
}

}  // namespace quillet
