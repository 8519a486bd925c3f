#include "engine/Renderer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "engine/ColourLookup.h"
#include "engine/PixelOps.h"
#include "engine/RecolourCache.h"

namespace quillet {
namespace {

// The four pixels of a 64-bit group (pixel x in bits 16x) in the opposite order.
inline std::uint64_t mirrorGroup(std::uint64_t g) {
  g = g >> 32 | g << 32;
  return (g >> 16 & 0x0000FFFF0000FFFFull) | (g & 0x0000FFFF0000FFFFull) << 16;
}

// One 8 x 8 cell straight from a tile's pixels into the buffer, flips applied as the source is
// read: a row is two groups of four pixels, swapped and each mirrored for a horizontal flip.
template <bool FlipHorizontal, bool FlipVertical>
void drawCell(Color16* dst, std::int32_t stride, const Color16* tile) {
  static_assert(std::endian::native == std::endian::little);
  for (int y = 0; y < 8; ++y) {
    const Color16* in = tile + 8 * (FlipVertical ? 7 - y : y);
    Color16* out = dst + y * stride;
    if constexpr (FlipHorizontal) {
      std::uint64_t left, right;
      std::memcpy(&left, in, sizeof left);
      std::memcpy(&right, in + 4, sizeof right);
      left = mirrorGroup(left);
      right = mirrorGroup(right);
      std::memcpy(out, &right, sizeof right);
      std::memcpy(out + 4, &left, sizeof left);
    } else {
      std::memcpy(out, in, 8 * sizeof(Color16));
    }
  }
}

using CellDrawer = void (*)(Color16*, std::int32_t, const Color16*);
constexpr CellDrawer kCellDrawers[4] = {drawCell<false, false>, drawCell<true, false>,
                                        drawCell<false, true>, drawCell<true, true>};

// A cell of the map background, for cells that name no tile.
void drawBackgroundCell(Color16* dst, std::int32_t stride) {
  for (int y = 0; y < 8; ++y)
    std::fill_n(dst + static_cast<std::size_t>(y) * stride, 8, kMapBackground);
}

// Recoloured cells come from the caller's cache when it gives one, else they are recoloured
// into a scratch tile through one colour lookup built for the render when a cell first needs it.
class Recolouring {
 public:
  Recolouring(const TileSource& source, bool on)
      : palette_(source.palette),
        cache_(on ? source.recolourCache : nullptr),
        rows_(source.palette, tileFormat(source.format).paletteStep) {
    if (cache_ != nullptr) cache_->begin(palette_, tileFormat(source.format).paletteStep);
  }

  // Tile t recoloured for palette number p and mirrored when `mirrored`, as
  // RecolourCache::recoloured gives it: from its indices when the source has them.
  const Color16* tile(std::int32_t t, const Color16* pixels, const std::uint8_t* indices, int p,
                      bool mirrored) {
    if (indices != nullptr) {
      if (cache_ != nullptr) return cache_->recoloured(t, indices, p, mirrored);
      colourIndices(rows_.row(p), indices, scratch_, 64, mirrored);
      return scratch_;
    }
    if (!lookup_) lookup_ = std::make_unique<ColourLookup>(palette_);
    recolour(*lookup_, rows_.row(p), pixels, scratch_, 64, mirrored);
    return scratch_;
  }

 private:
  const Color16* palette_;
  RecolourCache* cache_;
  PaletteRows rows_;
  std::unique_ptr<ColourLookup> lookup_;
  Color16 scratch_[64];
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
  const bool shaped =
      source.tileBase != 0 || source.backgroundPastTiles || source.heldCells != nullptr;
  // With a step of 0 a palette number draws each index as palette number 0 does.
  const bool recolourOn = source.paletteSupport && source.palette != nullptr;
  Recolouring recolouring(source, recolourOn);
  static_assert(kXFlipBit >> 14 == FlipX && kYFlipBit >> 14 == FlipY);
  static_assert(kTileMask + 1 == RecolourCache::kTiles);

  for (std::int64_t r = row0; r < rowEnd; ++r) {
    const std::size_t rowStart = static_cast<std::size_t>(r) * map.cols;
    for (std::int64_t c = col0; c < colEnd; ++c) {
      if (rowStart + c >= entryCount) return;
      const MapEntry e = map.entries[rowStart + c];
      const int p = (e & kPaletteMask) >> kPaletteShift;
      int t = e & kTileMask;
      Color16* dst = buffer + static_cast<std::size_t>(8 * (r - originRow)) * stride +
                     static_cast<std::size_t>(8 * (c - originCol));
      if (shaped) {
        t = drawnTileOf(source, rowStart + c, t, tiles);
        if (t < 0) {
          drawBackgroundCell(dst, stride);
          continue;
        }
      } else if (t >= tiles) {
        t %= tiles;  // the division only for the tile numbers that wrap
      }
      const Color16* tile = source.pixels + static_cast<std::size_t>(t) * 64;
      const unsigned flips = e >> 14;
      if (recolourOn && p != 0) {
        const std::uint8_t* indices =
            source.indices == nullptr ? nullptr : source.indices + static_cast<std::size_t>(t) * 64;
        // The recoloured tile comes mirrored already: only a vertical flip is left to draw.
        kCellDrawers[flips & FlipY](dst, stride,
                                    recolouring.tile(t, tile, indices, p, flips & FlipX));
      } else {
        kCellDrawers[flips](dst, stride, tile);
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

void colourByPaletteNumber(const std::uint8_t* indices, std::int32_t n, const Color16* palette,
                           TileFormat format, int paletteNumber, Color16* out) {
  if (indices == nullptr || palette == nullptr || out == nullptr || format >= kTileFormatCount) {
    return;
  }
  PaletteRows rows(palette, tileFormat(format).paletteStep);
  colourIndices(rows.row(paletteNumber & 7), indices, out, n);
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

void scrollMapView(Color16* buffer, const TileMap& map, std::int32_t stride,
                   const TileSource& source, CellPos from, CellPos to) {
  if (drawableTiles(buffer, source) == 0) return;
  const std::int64_t dx = std::int64_t{to.col} - from.col, dy = std::int64_t{to.row} - from.row;
  const bool plain = from.col < 0 || from.row < 0 || to.col < 0 || to.row < 0 ||
                     map.entries.size() < static_cast<std::size_t>(map.cols) * map.rows;
  // The view cells a render from `o` draws: columns 0 .. shownCols(o) - 1, and rows alike.
  const auto shownCols = [&](CellPos o) {
    return std::clamp<std::int64_t>(map.cols - std::int64_t{o.col}, 0,
                                    std::min<std::int64_t>(kMapMaxCols, stride / 8));
  };
  const auto shownRows = [&](CellPos o) {
    return std::clamp<std::int64_t>(map.rows - std::int64_t{o.row}, 0, kMapMaxRows);
  };
  // The cells drawn from `to` that were drawn from `from` too: view columns x0 .. x1 - 1 and
  // rows y0 .. y1 - 1.
  const std::int64_t x0 = std::max<std::int64_t>(0, -dx);
  const std::int64_t x1 = std::min(shownCols(to), shownCols(from) - dx);
  const std::int64_t y0 = std::max<std::int64_t>(0, -dy);
  const std::int64_t y1 = std::min(shownRows(to), shownRows(from) - dy);
  if (plain || x0 >= x1 || y0 >= y1) {
    renderMapView(buffer, map, stride, source, to);
    return;
  }
  const std::size_t rowPixels = static_cast<std::size_t>(x1 - x0) * 8;
  const auto moveRow = [&](std::int64_t y) {
    Color16* row = buffer + y * stride + x0 * 8;
    std::memmove(row, row + dy * 8 * stride + dx * 8, rowPixels * sizeof(Color16));
  };
  // Rows move towards the top when the view moves down: the first rows go first.
  if (dy >= 0) {
    for (std::int64_t y = y0 * 8; y < y1 * 8; ++y) moveRow(y);
  } else {
    for (std::int64_t y = y1 * 8 - 1; y >= y0 * 8; --y) moveRow(y);
  }
  // The uncovered cells: the rows above and below the moved block, and beside it the columns.
  const std::int64_t w = shownCols(to), h = shownRows(to);
  const auto draw = [&](std::int64_t col, std::int64_t row, std::int64_t cols, std::int64_t rows) {
    renderMapCells(
        buffer, map, stride, source,
        {static_cast<std::int32_t>(to.col + col), static_cast<std::int32_t>(to.row + row),
         static_cast<std::int32_t>(cols), static_cast<std::int32_t>(rows)},
        to);
  };
  draw(0, 0, w, y0);
  draw(0, y1, w, h - y1);
  draw(0, y0, x0, y1 - y0);
  draw(x1, y0, w - x1, y1 - y0);
}

void renderMapCells(Color16* buffer, const TileMap& map, std::int32_t stride,
                    const TileSource& source, CellRect cells, CellPos origin) {
  const std::int32_t tiles = drawableTiles(buffer, source);
  if (tiles == 0 || cells.cols <= 0 || cells.rows <= 0) return;
  renderMap(buffer, map, stride, source, tiles, cells, {origin, kMapMaxCols, kMapMaxRows});
}

}  // namespace quillet
