/*
 * Formats short status texts for a map cell, a tile number and a tile's use count.
 */
#include "core/StatusText.h"

#include <cstdio>

namespace quillet {

std::string cellStatusText(int col, int row, MapEntry entry) {
  const int tile = entry & kTileMask;
  const int palette = (entry & kPaletteMask) >> 10;
  const bool x = (entry & kXFlipBit) != 0;
  const bool y = (entry & kYFlipBit) != 0;
  // Both flips are tested first, or XY would show as X.
  const char* flips = x && y ? "XY" : x ? "X" : y ? "Y" : "-";
  char text[64];
  std::snprintf(text, sizeof text, "%d,%d $%04X tile %d pal %d %s", col, row, entry, tile, palette,
                flips);
  return text;
}

std::string tileStatusText(int tile) {
  char text[32];
  // Three hex digits are a minimum: tile 26 gives $01A.
  std::snprintf(text, sizeof text, "tile %d ($%03X)", tile, tile);
  return text;
}

std::string tileUsesText(std::uint32_t cells) {
  if (cells == 0) return "unused";
  return std::to_string(cells) + (cells == 1 ? " use" : " uses");
}

}  // namespace quillet
