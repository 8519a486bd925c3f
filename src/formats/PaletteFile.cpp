/*
 * Moves palette tables to and from little-endian bytes, and recognises save states by name and
 * converts their SNES colour words. Both loaders write over the caller's table in place and leave
 * alone what the input doesn't reach.
 */
#include "formats/PaletteFile.h"

#include <algorithm>
#include <cctype>

#include "formats/LittleEndian.h"
#include "storage/FileIO.h"

namespace quillet {

void loadPaletteBytes(Color16* table, const std::vector<std::uint8_t>& bytes) {
  overlayLittleEndian(table, kPaletteFileBytes / 2, bytes);
}

std::vector<std::uint8_t> paletteBytes(const Color16* table) {
  return littleEndianBytes(table, kPaletteFileBytes / 2);
}

bool writePalette(const std::string& path, const Color16* table) {
  const std::vector<std::uint8_t> bytes = paletteBytes(table);
  return writeFileReplacing(path, bytes.data(), bytes.size());
}

Color16 snesToColor16(std::uint16_t w) {
  const unsigned red = w & 0x1F;
  // Pure red 0x001F becomes 0xF820: red 31, and green 1 from the shared bit.
  const unsigned green = (w >> 4) & 0x3F;  // bit 4, the top bit of red, is green's lowest bit
  const unsigned blue = (w >> 10) & 0x1F;
  return static_cast<Color16>((red << 11) | (green << 5) | blue);
}

bool isSaveStateName(const std::string& path) {
  const std::string name = fileNamePart(path);
  const std::size_t dot = name.rfind('.');
  // At least two characters must follow the dot, which keeps both lookups below inside the name.
  if (dot == std::string::npos || name.size() - dot < 3) return false;
  const auto lower = [&](std::size_t i) {
    return std::tolower(static_cast<unsigned char>(name[i]));
  };
  return lower(dot + 1) == 'z' && lower(dot + 2) == 's';
}

void loadSaveStatePalette(Color16* table, const std::vector<std::uint8_t>& words) {
  // Only whole words count; entries without one keep their values.
  const std::size_t count = std::min<std::size_t>(words.size() / 2, 256);
  for (std::size_t i = 0; i < count; ++i) {
    const auto w = static_cast<std::uint16_t>(words[2 * i] | (words[2 * i + 1] << 8));
    table[i] = snesToColor16(w);
  }
}

}  // namespace quillet
