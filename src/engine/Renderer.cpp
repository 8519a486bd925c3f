#include "engine/Renderer.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/CellWriter.h"
#include "engine/ColourLookup.h"
#include "engine/PixelOps.h"

namespace quillet {
namespace {

// One 8 x 8 cell straight from a decoded tile into the buffer, flips applied as the source is
// read; unmirrored rows are plain copies.
template <bool FlipHorizontal, bool FlipVertical>
void drawCell(Color16* dst, std::int32_t stride, const Color16* tile) {
  if constexpr (FlipHorizontal) {
    writeCell<true, FlipVertical>(dst, stride, tile, [](Color16 c) { return c; });
  } else {
    for (int y = 0; y < 8; ++y) {
      std::memcpy(dst + y * stride, tile + 8 * (FlipVertical ? 7 - y : y), 8 * sizeof(Color16));
    }
  }
}

using CellDrawer = void (*)(Color16*, std::int32_t, const Color16*);
constexpr CellDrawer kCellDrawers[4] = {drawCell<false, false>, drawCell<true, false>,
                                        drawCell<false, true>, drawCell<true, true>};

// A recoloured cell: colour c becomes palette[(p * step + findColour(c)) & 0xFF]. Sums past the
// table wrap around it, which only pixels painted with colours beyond the format's own indices
// can reach. The colours of palette number p come from one row built per render for the numbers
// the map uses, the indices from one colour lookup built per render when a cell needs it.
class Recolouring {
 public:
  Recolouring(const Color16* palette, int step) : palette_(palette), step_(step) {}

  template <bool FlipHorizontal, bool FlipVertical>
  static void draw(Color16* dst, std::int32_t stride, const Color16* tile,
                   const ColourLookup& lookup, const Color16* row) {
    writeCell<FlipHorizontal, FlipVertical>(dst, stride, tile,
                                            [&](Color16 c) { return row[lookup[c]]; });
  }

  void drawCell(Color16* dst, std::int32_t stride, const Color16* tile, int p, unsigned flips) {
    using Drawer =
        void (*)(Color16*, std::int32_t, const Color16*, const ColourLookup&, const Color16*);
    static constexpr Drawer kDrawers[4] = {draw<false, false>, draw<true, false>, draw<false, true>,
                                           draw<true, true>};
    if (!lookup_) lookup_.emplace(palette_);
    kDrawers[flips & 3](dst, stride, tile, *lookup_, rowFor(p));
  }

 private:
  // Entry i is the colour that index i becomes: palette[(p * step + i) & 0xFF].
  const Color16* rowFor(int p) {
    if (!built_[p]) {
      const int first = p * step_;
      for (int i = 0; i < 256; ++i) rows_[p][i] = palette_[(first + i) & 0xFF];
      built_[p] = true;
    }
    return rows_[p];
  }

  const Color16* palette_;
  int step_;
  bool built_[8] = {};
  Color16 rows_[8][256];
  std::optional<ColourLookup> lookup_;
};

// A region of the map drawn with map cell (origin.col, origin.row) at the buffer's top-left
// corner: no cell left of or above the origin, none past `viewCols` x `viewRows` cells from it.
struct Placement {
  CellPos origin{0, 0};
  std::int64_t viewCols = 0;
  std::int64_t viewRows = 0;
};

// The whole map from cell (0, 0), as far as the buffer's width goes.
constexpr Placement kWholeMap{{0, 0}, std::int64_t{1} << 40, std::int64_t{1} << 40};

// The cells of `cells` clipped to the map, the placement's view, the buffer's width and the
// entries held.
void renderMap(Color16* buffer, const TileMap& map, std::int32_t stride, const TileSource& source,
               std::int32_t tiles, CellRect cells, const Placement& at) {
  const std::int64_t originCol = at.origin.col, originRow = at.origin.row;
  const std::int64_t colEnd =
      std::min<std::int64_t>({static_cast<std::int64_t>(cells.col) + cells.cols, map.cols,
                              originCol + at.viewCols, originCol + stride / 8});
  const std::int64_t rowEnd = std::min<std::int64_t>(
      {static_cast<std::int64_t>(cells.row) + cells.rows, map.rows, originRow + at.viewRows});
  const std::int64_t col0 = std::max<std::int64_t>({cells.col, 0, originCol});
  const std::int64_t row0 = std::max<std::int64_t>({cells.row, 0, originRow});
  const std::size_t entryCount = map.entries.size();
  // With a step of 0 the recolouring still maps each colour through its first index, which
  // changes only colours held nowhere in the palette (they become palette[0]).
  const bool recolourOn = source.paletteSupport && source.palette != nullptr;
  Recolouring recolouring(source.palette, paletteStep[source.format]);
  static_assert(kXFlipBit >> 14 == FlipX && kYFlipBit >> 14 == FlipY);

  for (std::int64_t r = row0; r < rowEnd; ++r) {
    const std::size_t rowStart = static_cast<std::size_t>(r) * map.cols;
    for (std::int64_t c = col0; c < colEnd; ++c) {
      if (rowStart + c >= entryCount) return;
      const MapEntry e = map.entries[rowStart + c];
      const int p = (e & kPaletteMask) >> kPaletteShift;
      int t = e & kTileMask;
      if (t >= tiles) t %= tiles;  // the division only for the tile numbers that wrap
      const Color16* tile = source.pixels + static_cast<std::size_t>(t) * 64;
      Color16* dst = buffer + static_cast<std::size_t>(8 * (r - originRow)) * stride +
                     static_cast<std::size_t>(8 * (c - originCol));
      const unsigned flips = e >> 14;
      if (!recolourOn || p == 0) {
        kCellDrawers[flips](dst, stride, tile);
      } else {
        recolouring.drawCell(dst, stride, tile, p, flips);
      }
    }
  }
}

void renderSheet(Color16* buffer, const TileMap& map, std::int32_t stride, const TileSource& source,
                 std::int32_t tiles) {
  const int rows = map.rows;
  const int cols = std::min<int>({map.cols, kSheetCols, stride / 8});
  const int arranged = rows * kSheetCols;
  const int shown = std::min(rows, kSheetRowsShown);
  for (int r = 0; r < shown; ++r) {
    const std::int64_t bankRow = static_cast<std::int64_t>(r) + source.sheetScroll;
    if (bankRow < 0) continue;
    if (bankRow >= rows) break;  // past the bank's last row: the buffer keeps what it holds
    for (int c = 0; c < cols; ++c) {
      const std::size_t at = static_cast<std::size_t>(bankRow) * kSheetCols + c;
      if (at >= map.entries.size()) return;
      // The second wrap only matters for a bank whose sheet arranges more tiles than decoded.
      const int t = (map.entries[at] % arranged) % tiles;
      drawCell<false, false>(buffer + static_cast<std::size_t>(8 * r) * stride + 8 * c, stride,
                             source.pixels + static_cast<std::size_t>(t) * 64);
    }
  }
}

// Tiles the source has decoded pixels for; 0 when there is nothing to draw.
std::int32_t drawableTiles(const Color16* buffer, const TileSource& source) {
  if (buffer == nullptr || source.pixels == nullptr) return 0;
  if (source.format >= kTileFormatCount) return 0;
  return std::max(source.pixelCount / 64, 0);
}

}  // namespace

void recolourPixels(Color16* pixels, std::int32_t n, const Color16* palette, TileFormat format,
                    int paletteNumber) {
  if (pixels == nullptr || palette == nullptr || format >= kTileFormatCount) return;
  const ColourLookup lookup(palette);
  const int first = (paletteNumber & 7) * paletteStep[format];
  for (std::int32_t i = 0; i < n; ++i) pixels[i] = palette[(first + lookup[pixels[i]]) & 0xFF];
}

void renderTileMap(Color16* buffer, const TileMap& map, std::int32_t stride, RenderMode mode,
                   const TileSource& source) {
  const std::int32_t tiles = drawableTiles(buffer, source);
  if (tiles == 0) return;
  if (mode == MapMode) {
    renderMap(buffer, map, stride, source, tiles, {0, 0, map.cols, map.rows}, kWholeMap);
  } else {
    renderSheet(buffer, map, stride, source, tiles);
  }
}

void renderMapCells(Color16* buffer, const TileMap& map, std::int32_t stride,
                    const TileSource& source, CellRect cells) {
  const std::int32_t tiles = drawableTiles(buffer, source);
  if (tiles == 0 || cells.cols <= 0 || cells.rows <= 0) return;
  renderMap(buffer, map, stride, source, tiles, cells, kWholeMap);
}

void renderMapView(Color16* buffer, const TileMap& map, std::int32_t stride,
                   const TileSource& source, CellPos origin) {
  renderMapCells(buffer, map, stride, source, {origin.col, origin.row, kMapMaxCols, kMapMaxRows},
                 origin);
}

void renderMapCells(Color16* buffer, const TileMap& map, std::int32_t stride,
                    const TileSource& source, CellRect cells, CellPos origin) {
  const std::int32_t tiles = drawableTiles(buffer, source);
  if (tiles == 0 || cells.cols <= 0 || cells.rows <= 0) return;
  renderMap(buffer, map, stride, source, tiles, cells, {origin, kMapMaxCols, kMapMaxRows});
}

}  // namespace quillet
