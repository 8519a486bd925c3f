#pragma once
// The tile codec: whole banks of raw tile bytes to Color16 pixels and back, for the six layouts.
#include <cstdint>

#include "core/Types.h"

namespace quillet {

struct EditorState;

// From eight colour indices (left to right) one plane byte: bit (7 - x) is bit p of indices[x].
std::uint8_t packPlane(const std::uint8_t* indices, int p);

// Decodes ceil(bankBytes / bytesPerTile) tiles of `tileData` (which must hold that many whole
// tiles) into `pixels` (64 per tile) through `palette`. Returns the number of pixels written.
std::int32_t decodeTiles(const std::uint8_t* tileData, std::int32_t bankBytes, TileFormat format,
                         const Color16* palette, Color16* pixels);

// The same tiles as their colour indices, 64 per tile in the row-major order of the pixels:
// what the raw bytes hold, before any palette. Returns the number of indices written.
std::int32_t decodeTileIndices(const std::uint8_t* tileData, std::int32_t bankBytes,
                               TileFormat format, std::uint8_t* indices);

// Encodes the same tiles back from `pixels` into `tileData`, each colour through findColour.
void encodeTiles(const Color16* pixels, std::int32_t bankBytes, TileFormat format,
                 const Color16* palette, std::uint8_t* tileData);

// Bank b of the state: reads tileData, format and bankBytes, looks colours up in
// activePalette, writes bankPixels[b] and sets bankPixelCount[b].
void decodeBank(EditorState& state, int b);
// Re-encodes every tile of bank b from bankPixels[b] into its tileData.
void encodeBank(EditorState& state, int b);
// Re-encodes tiles firstTile .. firstTile + count - 1 of bank b only, clipped to the tiles the
// bank holds; every other tile's bytes stay as they are. A write-back uses this so that bytes of
// tiles the user never touched are not rewritten through a palette that cannot give them back.
void encodeBankTiles(EditorState& state, int b, int firstTile, int count);

}  // namespace quillet
