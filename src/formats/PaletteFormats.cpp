/*
 * Converts raw CGRAM words to colours and back, and puts the colours of a read into a table. A
 * read is checked whole before any colour is converted, so a refusal carries no colours.
 */
#include "formats/PaletteFormats.h"

#include <algorithm>

#include "engine/PixelOps.h"
#include "formats/LittleEndian.h"
#include "formats/PaletteFile.h"
#include "formats/PaletteText.h"

namespace quillet {
std::uint16_t color16ToSnes(Color16 c) {
  // Green's lowest bit is dropped, as snesToColor16 filled it from red: 0xF820 goes back to
  // 0x001F.
  const unsigned red = c >> 11, green = (c >> 6) & 0x1F, blue = c & 0x1F;
  return static_cast<std::uint16_t>(red | (green << 5) | (blue << 10));
}

PaletteRead readCgram(const std::vector<std::uint8_t>& bytes, std::size_t entry) {
  const std::size_t count = bytes.size() / 2;
  PaletteRead r;
  if (bytes.size() > kCgramBytes) {
    r = failedPaletteRead(PaletteReadError::CgramTooLong, bytes.size());
  } else if (count == 0) {
    r = failedPaletteRead(PaletteReadError::NoColours);
  } else if (entry >= kPaletteEntries) {
    // Tested before the sum below, which then stays small and cannot wrap. Entry 240 takes 16
    // words, but 17 are refused.
    r = failedPaletteRead(PaletteReadError::EntryPastEnd);
  } else if (entry + count > kPaletteEntries) {
    r = failedPaletteRead(PaletteReadError::PastLastEntry, count);
  }
  // The entry asked for, also in a refusal, so that its message can name it.
  r.entry = entry;
  if (!r.ok()) return r;
  for (std::size_t k = 0; k < count; ++k) {
    r.colours.push_back(
        snesToColor16(static_cast<std::uint16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8))));
  }
  return r;
}

std::vector<std::uint8_t> cgramBytes(const Color16* table) {
  std::uint16_t words[kPaletteEntries];
  for (std::size_t i = 0; i < kPaletteEntries; ++i) words[i] = color16ToSnes(table[i]);
  return littleEndianBytes(words, kPaletteEntries);
}

void placeColours(Color16* table, const PaletteRead& read) {
  // Guards the subtraction from wrapping for an entry past the table, and clips the copy: 16
  // colours at entry 250 place only 6.
  const std::size_t room = read.entry < kPaletteEntries ? kPaletteEntries - read.entry : 0;
  std::copy_n(read.colours.begin(), std::min(read.colours.size(), room), table + read.entry);
}

}  // namespace quillet
