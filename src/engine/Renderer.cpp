#include "engine/Renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "core/EditorState.h"
#include "engine/ColourLookup.h"
#include "engine/PixelOps.h"

namespace quillet {
namespace {

static_assert(std::endian::native == std::endian::little);

// One 8 x 8 cell straight from a decoded tile into the buffer: flips are applied as the source
// is read, and a recoloured cell maps every colour through `recolour` (colour to colour).
template <bool FlipHorizontal, bool FlipVertical, bool Recolour>
void drawCell(Color16* dst, std::int32_t stride, const Color16* tile, const Color16* recolour) {
  for (int y = 0; y < 8; ++y) {
    const Color16* in = tile + 8 * (FlipVertical ? 7 - y : y);
    Color16* out = dst + y * stride;
    if constexpr (!FlipHorizontal && !Recolour) {
      std::memcpy(out, in, 8 * sizeof(Color16));
    } else {
      // Four pixels gathered into one 64-bit word per store (little-endian: pixel x in bits
      // 16x), which keeps the stores few and wide.
      auto px = [&](int x) -> std::uint64_t {
        const Color16 c = in[FlipHorizontal ? 7 - x : x];
        if constexpr (Recolour) return recolour[c];
        return c;
      };
      const std::uint64_t left = px(0) | px(1) << 16 | px(2) << 32 | px(3) << 48;
      const std::uint64_t right = px(4) | px(5) << 16 | px(6) << 32 | px(7) << 48;
      std::memcpy(out, &left, sizeof left);
      std::memcpy(out + 4, &right, sizeof right);
    }
  }
}

using CellDrawer = void (*)(Color16*, std::int32_t, const Color16*, const Color16*);
// Indexed by FlipX | FlipY | 4 when recoloured.
constexpr CellDrawer kCellDrawers[8] = {drawCell<false, false, false>, drawCell<true, false, false>,
                                        drawCell<false, true, false>,  drawCell<true, true, false>,
                                        drawCell<false, false, true>,  drawCell<true, false, true>,
                                        drawCell<false, true, true>,   drawCell<true, true, true>};

// The two recolouring passes folded into one table per palette number: colour c becomes
// palette[(p * step + findColour(c)) & 0xFF]. Sums past the table wrap around it, which only
// pixels painted with colours beyond the format's own indices can reach. The tables are kept
// between renders and rebuilt only when the palette's contents or the step change, so a map
// edit pays one lookup per pixel.
class RecolourTables {
 public:
  void use(const Color16* palette, int step) {
    if (palette_ready_ && step == step_ &&
        std::memcmp(palette_.data(), palette, sizeof(palette_)) == 0) {
      return;
    }
    std::memcpy(palette_.data(), palette, sizeof(palette_));
    step_ = step;
    palette_ready_ = true;
    std::fill(std::begin(built_), std::end(built_), false);
  }

  const Color16* forNumber(int p) {
    if (!built_[p]) {
      const ColourLookup& lookup = colourLookupFor(palette_.data());
      Color16 shifted[256];
      for (int i = 0; i < 256; ++i) shifted[i] = palette_[(p * step_ + i) & 0xFF];
      Color16* table = tables_[p].data();
      for (int c = 0; c < 65536; ++c) table[c] = shifted[lookup[static_cast<Color16>(c)]];
      built_[p] = true;
    }
    return tables_[p].data();
  }

 private:
  std::array<Color16, 256> palette_{};
  int step_ = -1;
  bool palette_ready_ = false;
  bool built_[8] = {};
  std::array<std::array<Color16, 65536>, 8> tables_{};
};

RecolourTables& recolourTables() {
  static RecolourTables* tables = new RecolourTables();  // 1 MiB, kept for the whole run
  return *tables;
}

void renderMap(Color16* buffer, const TileMap& map, std::int32_t stride, const TileSource& source,
               std::int32_t tiles) {
  const int cols = std::min<int>(map.cols, stride / 8);
  const std::size_t entryCount = map.entries.size();
  const int step = paletteStep[source.format];
  // With a step of 0 the recolouring still maps each colour through its first index, which
  // changes only colours held nowhere in the palette (they become palette[0]).
  const bool recolourOn = source.paletteSupport && source.palette != nullptr;
  RecolourTables& recolour = recolourTables();
  if (recolourOn) recolour.use(source.palette, step);

  for (int r = 0; r < map.rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const std::size_t at = static_cast<std::size_t>(r) * map.cols + c;
      if (at >= entryCount) return;
      const MapEntry e = map.entries[at];
      const int p = (e & kPaletteMask) >> kPaletteShift;
      int t = e & kTileMask;
      if (t >= tiles) t %= tiles;  // the division only for the tile numbers that wrap
      const Color16* tile = source.pixels + static_cast<std::size_t>(t) * 64;
      const bool recoloured = recolourOn && p != 0;
      const int kind =
          ((e & kXFlipBit) ? FlipX : 0) | ((e & kYFlipBit) ? FlipY : 0) | (recoloured ? 4 : 0);
      kCellDrawers[kind](buffer + static_cast<std::size_t>(8 * r) * stride + 8 * c, stride, tile,
                         recoloured ? recolour.forNumber(p) : nullptr);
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
      drawCell<false, false, false>(buffer + static_cast<std::size_t>(8 * r) * stride + 8 * c,
                                    stride, source.pixels + static_cast<std::size_t>(t) * 64,
                                    nullptr);
    }
  }
}

}  // namespace

void recolourPixels(Color16* pixels, std::int32_t n, const Color16* palette, TileFormat format,
                    int paletteNumber) {
  if (pixels == nullptr || palette == nullptr || format >= kTileFormatCount) return;
  RecolourTables& recolour = recolourTables();
  recolour.use(palette, paletteStep[format]);
  const Color16* table = recolour.forNumber(paletteNumber & 7);
  for (std::int32_t i = 0; i < n; ++i) pixels[i] = table[pixels[i]];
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
