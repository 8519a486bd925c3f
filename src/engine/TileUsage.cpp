/*
 * Counts how often map entries draw each tile, rewrites the entries that name one tile, and folds
 * equal tiles into the first of them. Folding takes a tile's 64 indices as eight words and looks
 * them up, with flips allowed in mirrored forms too, among the tiles kept so far.
 */
#include "engine/TileUsage.h"

#include <array>
#include <cstring>
#include <unordered_map>

namespace quillet {

void countTileUses(const MapEntry* entries, std::size_t n, std::int32_t tiles,
                   std::uint32_t* counts) {
  for (std::int32_t t = 0; t < tiles; ++t) counts[t] = 0;
  if (tiles <= 0) return;
  // Numbers past the bank wrap: with 256 tiles, an entry naming tile 300 counts for tile 44.
  for (std::size_t i = 0; i < n; ++i) ++counts[drawnTile(entries[i], tiles)];
}

void countTileUses(const MapEntry* entries, std::size_t n, const TileSource& rules,
                   std::int32_t tiles, std::uint32_t* counts) {
  const bool shaped =
      rules.tileBase != 0 || rules.backgroundPastTiles || rules.heldCells != nullptr;
  if (!shaped) return countTileUses(entries, n, tiles, counts);
  for (std::int32_t t = 0; t < tiles; ++t) counts[t] = 0;
  if (tiles <= 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    const int t = drawnTileOf(rules, i, entries[i] & 0x03FF, tiles);
    // A negative number stands for a cell that draws no tile, and must not index the counts.
    if (t >= 0) ++counts[t];
  }
}

std::vector<std::int32_t> replaceTileNumber(const MapEntry* entries, std::size_t n, int from,
                                            int to, std::vector<MapEntry>& after) {
  std::vector<std::int32_t> changed;
  after.clear();
  if (from == to) return changed;
  for (std::size_t i = 0; i < n; ++i) {
    // The match is on the stored number, not the drawn tile: with `from` 5 in a bank of 256 tiles,
    // an entry naming 261 stays as it is although it draws tile 5.
    if ((entries[i] & 0x03FF) != from) continue;
    changed.push_back(static_cast<std::int32_t>(i));
    // The upper six bits are carried over: 0x4C05 with `to` 7 becomes 0x4C07.
    after.push_back(static_cast<MapEntry>((entries[i] & 0xFC00) | (to & 0x03FF)));
  }
  return changed;
}

namespace {

// A tile's 64 indices as the key of a hash table.
struct TileKey {
  std::array<std::uint64_t, 8> words{};
  bool operator==(const TileKey&) const = default;
};

struct TileKeyHash {
  std::size_t operator()(const TileKey& k) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (const std::uint64_t w : k.words) h = (h ^ w) * 0x100000001B3ull + (h >> 29);
    return static_cast<std::size_t>(h);
  }
};

// A row of 8 indices is one word of the key (in memory order), so a left-right mirror reverses
// each word's bytes and a top-bottom mirror the order of the words.
TileKey keyOf(const std::uint8_t* tile) {
  TileKey k;
  std::memcpy(k.words.data(), tile, 64);
  return k;
}

TileKey mirroredKey(const TileKey& plain, MapEntry flips) {
  TileKey k;
  const bool fx = (flips & 0x4000) != 0, fy = (flips & 0x8000) != 0;
  for (int y = 0; y < 8; ++y) {
    const std::uint64_t row = plain.words[fy ? 7 - y : y];
    k.words[y] = fx ? __builtin_bswap64(row) : row;
  }
  return k;
}

}  // namespace

TileFold foldEqualTiles(const std::uint8_t* indices, std::int32_t tiles, bool underFlips) {
  TileFold fold;
  if (tiles <= 0) return fold;
  fold.newNumber.resize(static_cast<std::size_t>(tiles));
  // Zero flips are already right for kept tiles and exact copies, so only a mirrored match changes
  // them.
  fold.flips.assign(static_cast<std::size_t>(tiles), 0);
  std::unordered_map<TileKey, std::int32_t, TileKeyHash> seen;
  seen.reserve(static_cast<std::size_t>(tiles));
  constexpr MapEntry kMirrors[4] = {0x0000, 0x4000, 0x8000, 0xC000};
  for (std::int32_t t = 0; t < tiles; ++t) {
    const std::uint8_t* tile = indices + static_cast<std::size_t>(t) * 64;
    const TileKey plain = keyOf(tile);
    bool folded = false;
    // The tile mirrored by m is a kept tile K: then the tile is K mirrored by m.
    for (int m = 0; m < (underFlips ? 4 : 1) && !folded; ++m) {
      // The unmirrored form is tried first, so an exact copy never gets needless flip bits. The
      // table holds kept tiles only in their own orientation, which is why the mirrors are made on
      // the searching side.
      const auto it = seen.find(m == 0 ? plain : mirroredKey(plain, kMirrors[m]));
      if (it == seen.end()) continue;
      fold.newNumber[t] = it->second;
      fold.flips[t] = kMirrors[m];
      folded = true;
    }
    if (folded) continue;
    // Taken before the push, the count of kept tiles is this tile's new number. Tiles A, B, A, C
    // get the numbers 0, 1, 0, 2, and `kept` becomes 0, 1, 3.
    fold.newNumber[t] = static_cast<std::int32_t>(fold.kept.size());
    seen.emplace(plain, fold.newNumber[t]);
    fold.kept.push_back(t);
  }
  return fold;
}

}  // namespace quillet
