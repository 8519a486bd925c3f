#pragma once
// Which tiles of a bank the map uses, and the rewrites of the map that follow a tile's
// replacement or the folding of equal tiles. Map entries name tiles by bits 0-9; a number past
// the bank's tiles draws tile number % tiles, as the renderer does.
#include <cstdint>
#include <vector>

#include "core/Types.h"
#include "engine/Renderer.h"

namespace quillet {

// The tile that map tile number t draws from a bank of `tiles` tiles (tiles > 0).
inline std::int32_t drawnTile(MapEntry e, std::int32_t tiles) {
  return (e & 0x03FF) % tiles;
}

// counts[t] = how many of the `n` entries draw tile t, for t < tiles (counts holds tiles values).
void countTileUses(const MapEntry* entries, std::size_t n, std::int32_t tiles,
                   std::uint32_t* counts);
// The same under the map's drawing rules in `rules` (its tile base, the background past the
// tiles, the cells its file holds), as the renderer draws entry i: cells that draw the
// background count for no tile.
void countTileUses(const MapEntry* entries, std::size_t n, const TileSource& rules,
                   std::int32_t tiles, std::uint32_t* counts);

// Tile `from` replaced by tile `to` (0-1023) in every entry whose tile number is `from`; the
// flips, priority and palette number stay. Returns the indices of the entries changed, and
// writes their new values into `after`.
std::vector<std::int32_t> replaceTileNumber(const MapEntry* entries, std::size_t n, int from,
                                            int to, std::vector<MapEntry>& after);

// The folding of a bank's equal tiles into one, the first of them. Tiles come in as their
// colour indices, 64 a tile. With `underFlips`, a tile equal to a kept one mirrored left-right,
// top-bottom or both folds too, and the cells that used it get the mirror in their flip bits.
// The kept tiles move to the front in their order.
struct TileFold {
  // Per tile: the number it has after the fold, and the flip bits (0x4000 X, 0x8000 Y) that
  // show it from that kept tile.
  std::vector<std::int32_t> newNumber;
  std::vector<MapEntry> flips;
  // The old number of each kept tile, in its new order.
  std::vector<std::int32_t> kept;
  std::int32_t removed() const { return static_cast<std::int32_t>(newNumber.size() - kept.size()); }
};
TileFold foldEqualTiles(const std::uint8_t* indices, std::int32_t tiles, bool underFlips);

// The entry that shows what `e` showed once the tiles are folded (tiles > 0).
inline MapEntry foldedEntry(MapEntry e, const TileFold& fold) {
  const std::int32_t t = drawnTile(e, static_cast<std::int32_t>(fold.newNumber.size()));
  return static_cast<MapEntry>(((e & 0xFC00) ^ fold.flips[t]) | (fold.newNumber[t] & 0x03FF));
}

}  // namespace quillet
