#pragma once
// The tile codec: whole banks of raw tile bytes to Color16 pixels and back, for the six layouts.
// Every input is an argument: the bytes, their count, the format and the palette.
#include <cstdint>

#include "core/Types.h"

namespace quillet {

// From eight colour indices (left to right) one plane byte: bit (7 - x) is bit p of indices[x].
std::uint8_t packPlane(const std::uint8_t* indices, int p);

// Decodes ceil(bankBytes / bytesPerTile) tiles of `tileData` (which must hold that many whole
// tiles) into `pixels` (64 per tile) through `palette`. Returns the number of pixels written:
// what a bank's pixelCount becomes.
std::int32_t decodeBank(const std::uint8_t* tileData, std::int32_t bankBytes, TileFormat format,
                        const Color16* palette, Color16* pixels);

// decodeBank that also writes the colour index of every pixel to `indices` (64 per tile, in the
// layout of `pixels`): pixels[i] is palette[indices[i]]. One pass over the bytes gives both.
std::int32_t decodeBank(const std::uint8_t* tileData, std::int32_t bankBytes, TileFormat format,
                        const Color16* palette, Color16* pixels, std::uint8_t* indices);

// Encodes the same tiles back from `pixels` into `tileData`, each colour through its first
// index in `palette` (0 for a colour held nowhere).
void encodeBank(const Color16* pixels, std::int32_t bankBytes, TileFormat format,
                const Color16* palette, std::uint8_t* tileData);

// The same tiles as their colour indices, 64 per tile in the row-major order of the pixels:
// what the raw bytes hold, before any palette. Returns the number of indices written.
std::int32_t decodeTileIndices(const std::uint8_t* tileData, std::int32_t bankBytes,
                               TileFormat format, std::uint8_t* indices);

// The other way: `tiles` tiles of colour indices (64 each, row-major; an index past what the
// format holds keeps only its low bits) written as raw bytes, bytesPerTile each, into
// `tileData`. Bytes come out as the indices say, whatever colours a palette gives them.
void encodeTileIndices(const std::uint8_t* indices, std::int32_t tiles, TileFormat format,
                       std::uint8_t* tileData);

}  // namespace quillet
