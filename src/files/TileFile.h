#pragma once
// Tile files: raw tile data of one of the six layouts, loaded into a bank and written back.
#include <cstdint>
#include <string>
#include <vector>

namespace quillet {

struct EditorState;

constexpr std::size_t kTileFileReadCap = 0x10000;

enum class BankLoadResult {
  Ok,
  TileDataFailed,  // "Error: Out of memory for Tiles."
  PixelsFailed,    // "Fatal Error: Could not allocate needed memory!"
  EntriesFailed,   // "Error: Could not allocate needed memory."
};

// Loads bank b from the bytes read from its file (at most 65536 of them): bankBytes, the
// tileData, bankPixels and entries buffers sized for the densest format, the path as
// tileFileNames[b], rows and the sheet arrangement, sheetBuffer and bankPixels cleared, then the
// bank decoded in its own format through activePalette. The three buffers are allocated (in
// the order tileData, bankPixels, entries) before anything of the bank changes: on a failed
// allocation its result is returned and bank b is left exactly as it was (name, data, pixels,
// sheet, bankBytes), so bankLoaded(b) still means that the bank has its data.
BankLoadResult loadBank(EditorState& state, int b, const std::vector<std::uint8_t>& bytes,
                        const std::string& path);

// rows = (bankBytes / bytesPerTile[format]) / 16, and entries r * 16 + c for those rows.
void arrangeSheet(EditorState& state, int b);

// Writes the first bankBytes[b] bytes of bank b's tileData to `path`; false on failure, and
// false without writing when the bank has no data of that size (not loaded).
bool writeBank(const std::string& path, const EditorState& state, int b);

}  // namespace quillet
