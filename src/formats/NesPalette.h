#pragma once
// NES palette files: the colour numbers (0x00-0x3F) the console keeps at $3F00-$3F1F, as the
// background half (16 bytes) or the whole (32 bytes, the sprite half after it), and the colours
// they stand for through a master palette.
//
// A byte past 0x3F is kept as it was read and written back unchanged; it shows as the colour of
// its low 6 bits, as the console reads only those.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/Types.h"
#include "formats/NesMasterPalette.h"

namespace quillet {

constexpr std::size_t kNesBackgroundPaletteBytes = 16;
constexpr std::size_t kNesFullPaletteBytes = 32;
constexpr std::array<std::size_t, 2> kNesPaletteFileLengths = {16, 32};
// Games and their tools also keep the palette at the start of a larger area (a 256-byte
// palette.dat, say): its first 32 bytes are the palette.
constexpr std::size_t kNesPaletteAreaMinBytes = 64;
constexpr std::size_t kNesPaletteAreaMaxBytes = 256;

struct NesPalette {
  std::array<std::uint8_t, 16> background{};  // 4 subpalettes of 4; byte 0 is $3F00
  // The sprite half of a 32-byte file, kept for its save; empty for a 16-byte file.
  std::vector<std::uint8_t> sprites;
  // A palette area's bytes after its first 32, kept for its save as they were read.
  std::vector<std::uint8_t> areaRest;
};

enum class NesPaletteStatus : std::uint8_t {
  Ok,
  WrongLength,  // `length` is none of kNesPaletteFileLengths, nor that of a palette area
};

// A palette file of one of kNesPaletteFileLengths, or a palette area of
// kNesPaletteAreaMinBytes to kNesPaletteAreaMaxBytes.
bool nesPaletteLengthFits(std::size_t length);

struct NesPaletteOpen {
  NesPaletteStatus status = NesPaletteStatus::WrongLength;
  std::size_t length = 0;
  NesPalette palette;
};

NesPaletteOpen openNesPalette(std::span<const std::uint8_t> bytes);

// The bytes a save writes: the 16 background bytes, and the sprite half after them when the
// palette came from a 32-byte file or a palette area, then the rest of the area, so that a save
// never drops them.
std::vector<std::uint8_t> nesPaletteBytes(const NesPalette& palette);

// The colours at entries 0-15 of the palette in use: entry 4s + i is the master colour of
// background byte 4s + i, but entry 0 of every subpalette (0, 4, 8, 12) is that of byte 0, the
// shared background colour, as the console shows it. Bytes 4, 8 and 12 are kept, not shown.
std::array<Color16, 16> nesBackgroundColours(const NesPalette& palette,
                                             const MasterPalette& master);

// The background byte an edit of colour entry 0-15 changes: byte 0 for the entry 0 of every
// subpalette, since that is the colour they all show.
constexpr int nesPaletteByteOf(int entry) {
  return (entry & 3) == 0 ? 0 : entry & 15;
}

}  // namespace quillet
