/*
 * Moves tiles between a bank's raw bytes and its two planes, colour indices and colours. Each
 * transfer clips its range with bankTileCount first, which keeps the codec inside the buffers.
 * Decoding goes through the active palette and fills both planes, while encoding reads the indices
 * alone. After bytes are written directly, those tiles must be decoded before the next encode, or
 * the old indices overwrite them.
 */
#include "state/BankCoding.h"

#include <algorithm>
#include <limits>

namespace quillet {
namespace {

bool validFormat(int format) {
  return format >= 0 && format < kTileFormatCount;
}

// Bank b's index plane as long as its pixels, so that every decode can fill both. A loaded bank
// has it already; a bank whose pixels were put in place otherwise gets it here.
std::uint8_t* indexPlane(EditorState& state, int b) {
  std::vector<std::uint8_t>& indices = state.banks[b].indices;
  // Only grows the plane: indices already there stay and new ones are 0. Growing may move the
  // data, so the returned pointer holds until the next resize.
  if (indices.size() < state.banks[b].pixels.size()) indices.resize(state.banks[b].pixels.size());
  return indices.data();
}

}  // namespace

std::int32_t bankTileCount(const EditorState& state, int b) {
  if (b < 0 || b > 1 || !validFormat(state.banks[b].format)) return 0;
  const TileMap& bank = state.banks[b];
  const int bytes = tileFormat(bank.format).bytesPerTile;
  // Rounded up so that a partly filled last tile counts: 33 bytes at 32 a tile give (33 + 31) / 32
  // = 2. The two buffer limits round down, leaving out a tile without all its bytes or 64 pixels.
  const std::int64_t byBytes =
      state.banks[b].bytes <= 0 ? 0 : (state.banks[b].bytes + bytes - 1) / bytes;
  const std::size_t byData = bank.tileData.size() / bytes;
  const std::size_t byPixels = state.banks[b].pixels.size() / 64;
  return static_cast<std::int32_t>(
      std::min<std::size_t>({static_cast<std::size_t>(byBytes), byData, byPixels}));
}

void decodeBank(EditorState& state, int b) {
  if (b < 0 || b > 1) return;
  TileMap& bank = state.banks[b];
  if (!validFormat(bank.format) || state.activePalette == nullptr) {
    // With a count of 0 bankTileAsEditTile finds no tile here, although the buffers keep their old
    // content.
    state.banks[b].pixelCount = 0;
    return;
  }
  const std::int32_t tiles = bankTileCount(state, b);
  // Passing whole tiles' worth of bytes keeps the decode inside both buffers.
  state.banks[b].pixelCount =
      tiles == 0 ? 0
                 : decodeBank(bank.tileData.data(), tiles * tileFormat(bank.format).bytesPerTile,
                              static_cast<TileFormat>(bank.format), state.activePalette,
                              state.banks[b].pixels.data(), indexPlane(state, b));
}

void encodeBank(EditorState& state, int b) {
  encodeBankTiles(state, b, 0, std::numeric_limits<int>::max());
}

void encodeBankTiles(EditorState& state, int b, int firstTile, int count) {
  if (b < 0 || b > 1) return;
  TileMap& bank = state.banks[b];
  if (!validFormat(bank.format) || state.activePalette == nullptr) return;
  const std::int32_t tiles = bankTileCount(state, b);
  const std::int64_t first = std::max<std::int64_t>(firstTile, 0);
  // Added in 64 bits because encodeBankTiles may get the largest int as count. The end uses the
  // unclamped firstTile, so a negative start drops tiles instead of shifting the range: -2 with
  // count 5 covers tiles 0 to 2.
  const std::int64_t end =
      std::min<std::int64_t>(static_cast<std::int64_t>(firstTile) + count, tiles);
  if (first >= end) return;
  const int bytes = tileFormat(bank.format).bytesPerTile;
  // From the indices: a colour the palette holds twice keeps the index its pixel was given.
  encodeTileIndices(indexPlane(state, b) + first * 64, static_cast<std::int32_t>(end - first),
                    static_cast<TileFormat>(bank.format), bank.tileData.data() + first * bytes);
}

void decodeBankTiles(EditorState& state, int b, int firstTile, int count) {
  if (b < 0 || b > 1) return;
  TileMap& bank = state.banks[b];
  if (!validFormat(bank.format) || state.activePalette == nullptr) return;
  const std::int64_t first = std::max<std::int64_t>(firstTile, 0);
  const std::int64_t end =
      std::min<std::int64_t>(static_cast<std::int64_t>(firstTile) + count, bankTileCount(state, b));
  if (first >= end) return;
  const int bytes = tileFormat(bank.format).bytesPerTile;
  quillet::decodeBank(bank.tileData.data() + first * bytes,
                      static_cast<std::int32_t>((end - first) * bytes),
                      static_cast<TileFormat>(bank.format), state.activePalette,
                      state.banks[b].pixels.data() + first * 64, indexPlane(state, b) + first * 64);
}

void clearBankTail(EditorState& state, int b) {
  if (b < 0 || b > 1 || !validFormat(state.banks[b].format)) return;
  std::vector<std::uint8_t>& data = state.banks[b].tileData;
  const std::size_t from = static_cast<std::size_t>(std::max(state.banks[b].bytes, 0));
  const std::size_t to = std::min(
      data.size(), static_cast<std::size_t>(bankTileCount(state, b)) *
                       static_cast<std::size_t>(tileFormat(state.banks[b].format).bytesPerTile));
  // With 33 bytes at 32 a tile, bytes 33 to 63 are cleared; a bank ending on a tile boundary has
  // nothing to clear.
  if (from < to) {
    std::fill(data.begin() + static_cast<std::ptrdiff_t>(from),
              data.begin() + static_cast<std::ptrdiff_t>(to), 0);
  }
}

void writeBankTileIndices(EditorState& state, int b, int firstTile,
                          const std::vector<std::uint8_t>& indices) {
  if (b < 0 || b > 1 || firstTile < 0 || state.activePalette == nullptr) return;
  TileMap& bank = state.banks[b];
  // Negative when firstTile lies past the end, hence the clamp to 0 below. An unknown format has 0
  // tiles, so the return on count also keeps it from reaching tileFormat. A trailing group of
  // fewer than 64 indices is dropped.
  const std::int32_t room = bankTileCount(state, b) - firstTile;
  const auto count =
      static_cast<std::int32_t>(std::min<std::size_t>(indices.size() / 64, std::max(room, 0)));
  if (count <= 0) return;
  const auto format = static_cast<TileFormat>(bank.format);
  const int bytes = tileFormat(format).bytesPerTile;
  encodeTileIndices(indices.data(), count, format,
                    bank.tileData.data() + static_cast<std::size_t>(firstTile) * bytes);
}

}  // namespace quillet
