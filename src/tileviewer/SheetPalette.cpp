/*
 * Recolours a sheet that is already in sheetBuffer. For each visible cell, the scroll position
 * gives the bank tile, whose 64 colour indices become colours of the given palette number and
 * replace the cell's pixels. Skipped cells keep their old pixels, so the sheet must be rendered
 * before colourSheet runs.
 */
#include "tileviewer/SheetPalette.h"

#include <array>

#include "engine/PixelOps.h"
#include "engine/Renderer.h"
#include "tileviewer/SheetTiles.h"

namespace quillet {
namespace {

constexpr int kTilePixels = 64;
constexpr int kSheetCells = 16;

}  // namespace

int sheetPaletteNumber(const EditorState& s) {
  if (!s.sheetInCurrentPalette || !s.paletteSupport) return 0;
  return (s.curAttr & kPaletteMask) >> kPaletteShift;
}

void colourSheet(EditorState& s, int paletteNumber) {
  if (paletteNumber == 0 || s.sheetBuffer.size() != static_cast<std::size_t>(kSheetPixels)) return;
  const Bank& bank = s.banks[s.curBank];
  std::array<Color16, kTilePixels> colours{};
  for (int r = 0; r < kSheetCells; ++r) {
    for (int c = 0; c < kSheetCells; ++c) {
      const int tile = sheetTileAt(s, c, r);
      if (!bankHoldsTile(s, s.curBank, tile)) continue;
      colourByPaletteNumber(bank.indices.data() + static_cast<std::ptrdiff_t>(tile) * kTilePixels,
                            kTilePixels, s.activePalette, static_cast<TileFormat>(bank.format),
                            paletteNumber, colours.data());
      for (int y = 0; y < 8; ++y) {
        // One row of the tile at a time: row 3 of the tile in cell (2, 1) starts at sheet pixel
        // (16, 11).
        copy16(s.sheetBuffer.data() + (r * 8 + y) * kSheetWidth + c * 8, colours.data() + y * 8, 8,
               CopyPlain);
      }
    }
  }
}

}  // namespace quillet
