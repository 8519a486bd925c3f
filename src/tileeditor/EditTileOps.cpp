#include "tileeditor/EditTileOps.h"

#include "engine/ColourLookup.h"
#include "tileeditor/TileShift.h"

namespace quillet {

EditTile shiftedTile(const EditTile& tile, bool left, const Color16* palette) {
  EditTile shifted = movedTile(tile, left ? shiftTileLeft : shiftTileRight);
  const std::uint8_t blank = findColour(palette, 0);
  for (int y = 0; y < 8; ++y) shifted.indices[8 * y + (left ? 7 : 0)] = blank;
  return shifted;
}

std::uint8_t paintIndex(const Color16* palette, Color16 colour, int entry) {
  if (palette != nullptr && entry >= 0 && entry < 256 && palette[entry] == colour) {
    return static_cast<std::uint8_t>(entry);
  }
  return findColour(palette, colour);
}

}  // namespace quillet
