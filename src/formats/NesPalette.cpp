/*
 * Splits the bytes of a palette file into background, sprites and the rest of an area, and joins
 * them again in that order, so an opened file saves back byte for byte. The length check comes
 * before any copying, because the copies take at least 16 bytes for granted.
 */
#include "formats/NesPalette.h"

#include <algorithm>

namespace quillet {

bool nesPaletteLengthFits(std::size_t length) {
  return std::find(kNesPaletteFileLengths.begin(), kNesPaletteFileLengths.end(), length) !=
             kNesPaletteFileLengths.end() ||
         (length >= kNesPaletteAreaMinBytes && length <= kNesPaletteAreaMaxBytes);
}

NesPaletteOpen openNesPalette(std::span<const std::uint8_t> bytes) {
  NesPaletteOpen open;
  open.length = bytes.size();
  if (!nesPaletteLengthFits(bytes.size())) return open;
  std::copy_n(bytes.begin(), kNesBackgroundPaletteBytes, open.palette.background.begin());
  // Where the sprite half stops: 16 bytes leave both vectors empty, 32 give 16 sprite bytes, and
  // 256 give those plus 224 area bytes.
  const std::size_t end = std::min(bytes.size(), kNesFullPaletteBytes);
  open.palette.sprites.assign(bytes.begin() + kNesBackgroundPaletteBytes, bytes.begin() + end);
  open.palette.areaRest.assign(bytes.begin() + end, bytes.end());
  open.status = NesPaletteStatus::Ok;
  return open;
}

std::vector<std::uint8_t> nesPaletteBytes(const NesPalette& palette) {
  std::vector<std::uint8_t> out(palette.background.begin(), palette.background.end());
  out.insert(out.end(), palette.sprites.begin(), palette.sprites.end());
  out.insert(out.end(), palette.areaRest.begin(), palette.areaRest.end());
  return out;
}

std::array<Color16, 16> nesBackgroundColours(const NesPalette& palette,
                                             const MasterPalette& master) {
  std::array<Color16, 16> colours{};
  for (int i = 0; i < 16; ++i) {
    colours[i] = masterColour(master, palette.background[nesPaletteByteOf(i)]);
  }
  return colours;
}

}  // namespace quillet
