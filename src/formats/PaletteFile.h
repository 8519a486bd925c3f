#pragma once
// Palette files (*.pal: 256 Color16, low byte first) and the colour memory of ZSNES save states.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Types.h"

namespace quillet {

constexpr std::size_t kPaletteFileBytes = 512;
constexpr std::size_t kSaveStatePaletteOffset = 0x618;

// Copies at most 512 bytes over `table` from its first byte on, little-endian; entries past
// the bytes read keep their values, an odd count changes only the low byte of the last entry.
void loadPaletteBytes(Color16* table, const std::vector<std::uint8_t>& bytes);

// The 256 entries of `table`, 512 bytes.
std::vector<std::uint8_t> paletteBytes(const Color16* table);
bool writePalette(const std::string& path, const Color16* table);

// A SNES colour word (red 0-4, green 5-9, blue 10-14) as Color16; the 6-bit green is bits 4-9.
Color16 snesToColor16(std::uint16_t w);

// True when the extension of the file's own name (from the last dot of the name without its
// folder) starts with ".zs", ignoring case.
bool isSaveStateName(const std::string& path);

// Converts the colour words in `words` (the bytes read from offset 0x618, at most 512) into
// table entries from 0 on; entries whose word is not complete in `words` keep their values.
void loadSaveStatePalette(Color16* table, const std::vector<std::uint8_t>& words);

}  // namespace quillet
