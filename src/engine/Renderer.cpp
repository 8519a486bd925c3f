#include "engine/Renderer.h"

#include <algorithm>
#include <cstring>

#include "core/EditorState.h"
#include "engine/CellWriter.h"
#include "engine/ColourLookup.h"
#include "engine/IndexedCells.h"
#include "engine/PixelOps.h"
#include "engine/TileIndexCache.h"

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
// can reach. The indices come from the tile index cache, the colours of palette number p from
// one row built per render for the numbers the map uses.
class RecolourRows {
 public:
  RecolourRows(const Color16* palette, int step) : palette_(palette), step_(step) {}

  const CellColours& forNumber(int p) {
    if (!built_[p]) {
      rows_[p].set(palette_, p * step_);
      built_[p] = true;
    }
    return rows_[p];
  }

 private:
  const Color16* palette_;
  int step_;
  bool built_[8] = {};
  CellColours rows_[8];
};

void renderMap(Color16* buffer, const TileMap& map, std::int32_t stride, const TileSource& source,
               std::int32_t tiles) {
  const int cols = std::min<int>(map.cols, stride / 8);
  const std::size_t entryCount = map.entries.size();
  // With a step of 0 the recolouring still maps each colour through its first index, which
  // changes only colours held nowhere in the palette (they become palette[0]).
  const bool recolourOn = source.paletteSupport && source.palette != nullptr;
  RecolourRows rows(source.palette, paletteStep[source.format]);
  TileIndexCache& cache = tileIndexCache();
  const ColourLookup* lookup = nullptr;
  if (recolourOn) {
    cache.use(source.palette, tiles);
    lookup = &colourLookupFor(source.palette);
  }

  const CellColours& check = cache.paletteColours();
  static_assert(kXFlipBit >> 14 == FlipX && kYFlipBit >> 14 == FlipY);

  for (int r = 0; r < map.rows; ++r) {
    const std::size_t rowStart = static_cast<std::size_t>(r) * map.cols;
    if (rowStart >= entryCount) return;
    const int n = static_cast<int>(std::min<std::size_t>(cols, entryCount - rowStart));
    const MapEntry* entries = map.entries.data() + rowStart;
    Color16* dst = buffer + static_cast<std::size_t>(8 * r) * stride;
    for (int c = 0; c < n; ++c, dst += 8) {
      const MapEntry e = entries[c];
      const int p = (e & kPaletteMask) >> kPaletteShift;
      int t = e & kTileMask;
      if (t >= tiles) t %= tiles;  // the division only for the tile numbers that wrap
      const Color16* tile = source.pixels + static_cast<std::size_t>(t) * 64;
      const unsigned flips = e >> 14;
      if (!recolourOn || p == 0) {
        kCellDrawers[flips](dst, stride, tile);
        continue;
      }
      const CellColours& colours = rows.forNumber(p);
      const TileIndices cached = cache.entry(t);
      if (cached.checkedThisRender) {
        drawIndexedCell(dst, stride, cached.indices, colours, flips, cached.allBelow16);
      } else if (cached.checkable &&
                 drawIndexedCellChecked(dst, stride, cached.indices, colours, flips,
                                        cached.allBelow16, check, tile)) {
        cache.markChecked(t);
      } else {
        const TileIndices found = cache.refresh(t, tile, *lookup);
        drawIndexedCell(dst, stride, found.indices, colours, flips, found.allBelow16);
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

}  // namespace

void recolourPixels(Color16* pixels, std::int32_t n, const Color16* palette, TileFormat format,
                    int paletteNumber) {
  if (pixels == nullptr || palette == nullptr || format >= kTileFormatCount) return;
  const ColourLookup& lookup = colourLookupFor(palette);
  const int first = (paletteNumber & 7) * paletteStep[format];
  for (std::int32_t i = 0; i < n; ++i) pixels[i] = palette[(first + lookup[pixels[i]]) & 0xFF];
}

TileSource tileSourceOf(const EditorState& state) {
  TileSource source;
  if (state.curBank < 0 || state.curBank > 1) return source;
  const int b = state.curBank;
  source.pixels = state.bankPixels[b].data();
  const std::size_t held = state.bankPixels[b].size();
  source.pixelCount =
      static_cast<std::int32_t>(std::min<std::size_t>(std::max(state.bankPixelCount[b], 0), held));
  source.format = static_cast<TileFormat>(state.tileBanks[b].format);
  source.palette = state.activePalette;
  source.paletteSupport = state.paletteSupport;
  source.sheetScroll = state.sheetScroll;
  return source;
}

void renderTileMap(Color16* buffer, const TileMap& map, std::int32_t stride, RenderMode mode,
                   const TileSource& source) {
  const std::int32_t tiles = source.pixelCount / 64;
  if (buffer == nullptr || source.pixels == nullptr || tiles <= 0) return;
  if (source.format >= kTileFormatCount) return;
  if (mode == MapMode) {
    renderMap(buffer, map, stride, source, tiles);
  } else {
    renderSheet(buffer, map, stride, source, tiles);
  }
}

void renderTileMap(Color16* buffer, const TileMap& map, std::int32_t stride, RenderMode mode) {
  renderTileMap(buffer, map, stride, mode, tileSourceOf(editor()));
}

}  // namespace quillet
