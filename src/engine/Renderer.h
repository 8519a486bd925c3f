#pragma once
// The tilemap renderer: a TileMap drawn into a Color16 buffer, 8 x 8 pixels per cell.
#include <cstdint>

#include "core/Types.h"

namespace quillet {

struct EditorState;
struct TileMap;

enum RenderMode : std::uint8_t { MapMode = 0, SheetMode = 1 };

// Where the tiles come from: the decoded pixels of the bank in use and the drawing settings.
struct TileSource {
  const Color16* pixels = nullptr;
  std::int32_t pixelCount = 0;  // 64 per decoded tile; 0 draws nothing
  TileFormat format = NesOneBitplane;
  const Color16* palette = nullptr;
  bool paletteSupport = true;
  std::int32_t sheetScroll = 0;
};

// Recolours pixels as a map cell with palette number `paletteNumber` (0..7) is drawn: each colour
// to its first index in `palette`, then to palette[(p * paletteStep[format] + index) & 0xFF].
void recolourPixels(Color16* pixels, std::int32_t n, const Color16* palette, TileFormat format,
                    int paletteNumber);

// The bank in use of the state as a tile source.
TileSource tileSourceOf(const EditorState& state);

void renderTileMap(Color16* buffer, const TileMap& map, std::int32_t stride, RenderMode mode,
                   const TileSource& source);

// Renders with the bank in use, palette and settings of the process-wide state.
void renderTileMap(Color16* buffer, const TileMap& map, std::int32_t stride, RenderMode mode);

}  // namespace quillet
