#pragma once
// The tilemap renderer: a TileMap drawn into a Color16 buffer, 8 x 8 pixels per cell. Every
// input is an argument: the buffer, the map and the tiles with their drawing settings.
#include <cstddef>
#include <cstdint>

#include "core/MapLimits.h"
#include "core/TileMap.h"
#include "core/Types.h"

namespace quillet {

class RecolourCache;

enum RenderMode : std::uint8_t { MapMode = 0, SheetMode = 1 };

// Where the tiles come from: the decoded pixels of the bank in use and the drawing settings.
struct TileSource {
  const Color16* pixels = nullptr;
  // The colour index of each of `pixels` (Bank::indices). With them a cell with palette number
  // p draws index i as palette[(p * tileFormat(format).paletteStep + i) & 0xFF], as the console
  // does; without them each colour goes through its first index in the palette instead.
  const std::uint8_t* indices = nullptr;
  std::int32_t pixelCount = 0;  // 64 per decoded tile; 0 draws nothing
  TileFormat format = NesOneBitplane;
  const Color16* palette = nullptr;
  bool paletteSupport = true;
  std::int32_t sheetScroll = 0;
  // Where recoloured tiles are kept between renders; without one every render recolours anew.
  RecolourCache* recolourCache = nullptr;
  // Maps read in a layout (formats/MapLayout.h), MapMode only; the defaults draw as ever. Map tile
  // numbers below tileBase draw as the background, the others name tile number - tileBase.
  std::int32_t tileBase = 0;
  // Tile numbers past the decoded tiles draw as the background instead of wrapping: for 1-byte
  // maps, whose numbers name tiles of video memory, not places in a file.
  bool backgroundPastTiles = false;
  // When set: one byte per entry of the map's buffer, 0 where the map's file holds no entry.
  // Such cells, and those past heldCellCount, draw as the background.
  const std::uint8_t* heldCells = nullptr;
  std::size_t heldCellCount = 0;
};

// The tile that entry number `at` of a map, naming tile number t (its bits 0-9), draws from the
// `tiles` (> 0) decoded tiles under the rules of `source`; -1 where the cell draws the background.
inline int drawnTileOf(const TileSource& source, std::size_t at, int t, std::int32_t tiles) {
  if (source.heldCells != nullptr && (at >= source.heldCellCount || source.heldCells[at] == 0)) {
    return -1;
  }
  t -= source.tileBase;
  if (t < 0) return -1;
  if (t >= tiles) return source.backgroundPastTiles ? -1 : t % tiles;
  return t;
}

// A rectangle of map cells: columns col .. col + cols - 1 of rows row .. row + rows - 1.
struct CellRect {
  std::int32_t col = 0;
  std::int32_t row = 0;
  std::int32_t cols = 0;
  std::int32_t rows = 0;
};

// The colours of `n` pixels with colour `indices` as a map cell with palette number
// `paletteNumber` (0..7) draws them: palette[(p * tileFormat(format).paletteStep + index) & 0xFF].
void colourByPaletteNumber(const std::uint8_t* indices, std::int32_t n, const Color16* palette,
                           TileFormat format, int paletteNumber, Color16* out);

// Draws every cell of `map` (MapMode; the buffer holds map.rows rows of cells, as many columns
// as its stride) or the sheet rows from source.sheetScroll on (SheetMode).
void renderTileMap(Color16* buffer, const TileMap& map, std::int32_t stride, RenderMode mode,
                   const TileSource& source);

// Draws only the MapMode cells of `cells` that lie inside the map, exactly as renderTileMap
// draws them; every other pixel of the buffer stays as it is. For edits that know which cells
// they changed.
void renderMapCells(Color16* buffer, const TileMap& map, std::int32_t stride,
                    const TileSource& source, CellRect cells);

// The map view from a first visible cell: the map's cells in the kMapMaxCols x kMapMaxRows
// window whose top-left cell is `origin`, drawn with `origin` at the buffer's top-left corner
// and cut to the buffer's stride. View cells past the map's edges stay as they are. With origin
// (0, 0) and a map of at most 40 x 30 cells this draws what renderTileMap draws.
void renderMapView(Color16* buffer, const TileMap& map, std::int32_t stride,
                   const TileSource& source, CellPos origin);

// renderMapView from `to` on a buffer that holds renderMapView from `from`, for less work: the
// pixels of the cells both views show are moved along and only the cells the move uncovers are
// drawn. Every pixel ends as renderMapView(to) leaves it.
void scrollMapView(Color16* buffer, const TileMap& map, std::int32_t stride,
                   const TileSource& source, CellPos from, CellPos to);

// renderMapCells for a view from `origin`: `cells` in map cells; only those inside the map and
// the view are drawn, each where renderMapView draws it.
void renderMapCells(Color16* buffer, const TileMap& map, std::int32_t stride,
                    const TileSource& source, CellRect cells, CellPos origin);

}  // namespace quillet
