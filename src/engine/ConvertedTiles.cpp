/*
 * Builds a tile bank's bytes around a converted picture and unpacks a bank's leading tiles to
 * colour indices, both in whole tiles of the format's size.
 */
#include "engine/ConvertedTiles.h"

#include <algorithm>

#include "engine/TileCodec.h"

namespace quillet {

std::vector<std::uint8_t> bankWithPicture(std::span<const std::uint8_t> bank, TileFormat format,
                                          const ConvertedPicture& picture) {
  const std::size_t tileBytes = static_cast<std::size_t>(tileFormat(format).bytesPerTile);
  const std::size_t kept = static_cast<std::size_t>(std::max(picture.tileBase, 0)) * tileBytes;
  const std::size_t end = kept + static_cast<std::size_t>(picture.tileCount()) * tileBytes;
  // With 32-byte tiles, base 2 and 3 picture tiles, kept is 64 and end 160: a 320-byte bank stays
  // 320 bytes, while base 0 gives just 96. The zero fill supplies the blank tiles when the bank is
  // shorter than kept.
  std::vector<std::uint8_t> bytes(kept > 0 ? std::max(end, bank.size()) : end, 0);
  std::copy_n(bank.begin(), std::min(kept, bank.size()), bytes.begin());
  if (kept > 0 && bank.size() > end) std::copy(bank.begin() + end, bank.end(), bytes.begin() + end);
  encodeTileIndices(picture.tiles.data(), picture.tileCount(), format, bytes.data() + kept);
  return bytes;
}

std::vector<std::uint8_t> keptTileIndices(std::span<const std::uint8_t> bank, TileFormat format,
                                          int count) {
  const std::size_t tileBytes = static_cast<std::size_t>(tileFormat(format).bytesPerTile);
  // The division drops a partial last tile, and a negative count gives no tiles.
  const std::size_t tiles =
      std::min(static_cast<std::size_t>(std::max(count, 0)), bank.size() / tileBytes);
  std::vector<std::uint8_t> indices(tiles * 64);
  if (tiles > 0) {
    decodeTileIndices(bank.data(), static_cast<std::int32_t>(tiles * tileBytes), format,
                      indices.data());
  }
  return indices;
}

}  // namespace quillet
