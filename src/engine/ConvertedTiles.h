#pragma once
// A converted picture's tiles placed in a bank: the bank's first tiles kept before them (the tile
// base), and those kept tiles as colour indices for the conversion to reuse.
#include <cstdint>
#include <span>
#include <vector>

#include "core/Types.h"
#include "engine/PictureConversion.h"

namespace quillet {

// The bytes of a bank of `format` holding the first picture.tileBase tiles of `bank` (blank
// tiles where it has fewer), then the picture's tiles, then whatever `bank` holds past them:
// with a tile base the picture goes into the bank and overwrites only its own tiles. Without one
// the picture's tiles are the whole bank.
std::vector<std::uint8_t> bankWithPicture(std::span<const std::uint8_t> bank, TileFormat format,
                                          const ConvertedPicture& picture);

// The first `count` whole tiles of `bank` (fewer when it holds fewer) as colour indices, 64 a tile.
std::vector<std::uint8_t> keptTileIndices(std::span<const std::uint8_t> bank, TileFormat format,
                                          int count);

}  // namespace quillet
