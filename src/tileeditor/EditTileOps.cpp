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

EditTile drawnTile(const EditTile& base, DrawingTool tool, PixelPos from, PixelPos to,
                   Color16 colour, std::uint8_t index) {
  EditTile drawn = base;
  drawWithTool(tool, drawn.pixels.data(), from, to, colour);
  // The pixels a pencil, line or rectangle draws do not depend on the tile: drawn on a blank
  // one they show which they are.
  std::array<Color16, 64> marks{};
  if (tool != DrawingTool::Fill) drawWithTool(tool, marks.data(), from, to, 1);
  for (int i = 0; i < 64; ++i) {
    const bool touched =
        tool == DrawingTool::Fill ? drawn.pixels[i] != base.pixels[i] : marks[i] != 0;
    if (touched) drawn.indices[i] = index;
  }
  return drawn;
}

std::uint8_t paintIndex(const Color16* palette, Color16 colour, int entry) {
  if (palette != nullptr && entry >= 0 && entry < 256 && palette[entry] == colour) {
    return static_cast<std::uint8_t>(entry);
  }
  return findColour(palette, colour);
}

}  // namespace quillet
