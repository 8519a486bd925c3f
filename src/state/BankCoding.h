#pragma once
// The tile codec on the editor's banks: bank b's bytes decoded into its pixels and colour
// indices through its format and activePalette, and written back. The codec itself takes all of
// these as arguments; these functions only gather them from the state.
#include <cstdint>
#include <vector>

#include "core/EditorState.h"
#include "engine/TileCodec.h"

namespace quillet {

// Tiles of bank b that both of its buffers have room for; ceil(bankBytes / bytesPerTile) in
// any state that keeps the buffer invariants.
std::int32_t bankTileCount(const EditorState& state, int b);

// Bank b: reads tileData, format and bankBytes, writes each pixel's colour index to
// banks[b].indices and its colour from activePalette to banks[b].pixels, and sets
// banks[b].pixelCount. Works on no more tiles than both buffers hold.
void decodeBank(EditorState& state, int b);
// Re-encodes every tile of bank b from banks[b].indices into its tileData.
void encodeBank(EditorState& state, int b);
// Re-encodes tiles firstTile .. firstTile + count - 1 of bank b only (from their indices), clipped
// to the tiles the bank holds; every other tile's bytes stay as they are. A write-back uses this so
// that bytes of tiles the user never touched are not rewritten through a palette that cannot give
// them back.
void encodeBankTiles(EditorState& state, int b, int firstTile, int count);

// Decodes tiles firstTile .. firstTile + count - 1 of bank b again from its tileData through
// activePalette, clipped to the tiles the bank holds; every other tile's pixels and
// its pixelCount stay as they are.
void decodeBankTiles(EditorState& state, int b, int firstTile, int count);

// Sets the bytes of bank b's last tile past bankBytes back to 0. An encode writes whole tiles,
// but no save writes those bytes, so a decode must find them 0 as a reopen would.
void clearBankTail(EditorState& state, int b);

// Writes tiles of colour indices (64 each) into bank b from tile firstTile on, as raw bytes in
// the bank's format; tiles past the bank's end are left out. Only these tiles' bytes change,
// exactly as the indices say; their pixels are the caller's to decode again.
void writeBankTileIndices(EditorState& state, int b, int firstTile,
                          const std::vector<std::uint8_t>& indices);

}  // namespace quillet
