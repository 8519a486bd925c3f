#pragma once
// Palettes as SNES projects store them, raw CGRAM words (no header, often one subpalette), and
// what every palette read gives (PaintPalettes.h reads those of paint programs).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Types.h"

namespace quillet {

constexpr std::size_t kCgramBytes = 512;
constexpr std::size_t kPaletteEntries = 256;
// Text palettes longer than this are no palettes of 256 colours, however they are commented.
constexpr std::size_t kPaintPaletteFileLimit = 1024 * 1024;

// A Color16 back as a SNES colour word (red 0-4, green 5-9, blue 10-14): the inverse of
// snesToColor16 (PaletteFile.h) for every word with bit 15 clear.
std::uint16_t color16ToSnes(Color16 c);

// An 8-bit-a-channel colour as Color16, keeping the top 5, 6 and 5 bits: the inverse of
// expandRgb565 (engine/PixelOps.h), so a palette written and read again keeps every colour.
constexpr Color16 color16FromRgb(unsigned r, unsigned g, unsigned b) {
  return static_cast<Color16>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

enum class PaletteReadError {
  None,
  CgramTooLong,    // more than 512 bytes; `count` is the length
  EntryPastEnd,    // the first entry lies past 255
  PastLastEntry,   // the colours from the first entry on go past entry 255
  NotAPalette,     // no JASC-PAL or GIMP header and no colour table length
  BadLine,         // a colour line that is no three numbers 0-255; `line` counts from 1
  TooManyColours,  // more than 256 colours; `count` is how many the file holds
  MissingColours,  // JASC-PAL: fewer colour lines than its count; `count` is that count
  BadHexLine,      // a line that is no colour of `count` hexadecimal digits; `line` counts from 1
  NoColours,       // a file that holds no colour: empty, one byte of CGRAM, a count of 0
  TooLarge,        // longer than kPaintPaletteFileLimit; `count` is the length
  Utf16,           // a JASC-PAL or GIMP palette as UTF-16 text, or UTF-16 text of another kind
};

// What a palette file holds: its colours in order, for the entries from `entry` on.
struct PaletteRead {
  PaletteReadError error = PaletteReadError::None;
  std::vector<Color16> colours;
  std::size_t entry = 0;
  std::size_t line = 0;
  std::size_t count = 0;
  bool ok() const { return error == PaletteReadError::None; }
};

// The CGRAM words of `bytes` (at most 512 bytes; an odd last byte is ignored) for the entries
// from `entry` on; refused whole when they do not all fit in the 256 entries, or there is none.
PaletteRead readCgram(const std::vector<std::uint8_t>& bytes, std::size_t entry);

// The 256 entries of `table` as 512 bytes of CGRAM words, low byte first.
std::vector<std::uint8_t> cgramBytes(const Color16* table);

// Copies the colours of `read` over `table` from its entry on; the other entries keep theirs.
void placeColours(Color16* table, const PaletteRead& read);

}  // namespace quillet
