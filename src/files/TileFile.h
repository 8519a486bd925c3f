#pragma once
// Tile files: raw tile data of one of the six layouts, loaded into a bank and written back.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillet {

struct EditorState;

constexpr std::size_t kTileFileReadCap = 0x10000;  // the bank's bytes
// Bytes past the bank's that are kept for the save: far more than any NES or SNES game holds,
// and little enough memory that a huge file cannot exhaust it.
constexpr std::size_t kTileTailCap = 64u << 20;

// Reads a tile file as loadBank takes it: at most kTileFileReadCap + kTileTailCap + 1 bytes, the
// last one only telling that the file is longer than the editor keeps. Nothing when the file
// cannot be read or its bytes cannot be held in memory.
std::optional<std::vector<std::uint8_t>> readTileFile(const std::string& path);

enum class BankLoadResult {
  Ok,
  TileDataFailed,  // "Error: Out of memory for Tiles." (tileData or the tail)
  PixelsFailed,    // "Fatal Error: Could not allocate needed memory!"
  EntriesFailed,   // "Error: Could not allocate needed memory."
};

// Loads bank b from the bytes read from its file: bankBytes (65536 at most), the tileData,
// bankPixels and entries buffers sized for the densest format, the bytes past the first 65536
// as bankTail (bankTailKept false when there are more than kTileTailCap), the path as
// tileFileNames[b], rows and the sheet arrangement, sheetBuffer and bankPixels cleared, then the
// bank decoded in its own format through activePalette. The four buffers are allocated (in
// the order tileData, bankPixels, entries, tail) before anything of the bank changes: on a failed
// allocation its result is returned and bank b is left exactly as it was (name, data, pixels,
// sheet, tail, bankBytes), so bankLoaded(b) still means that the bank has its data.
BankLoadResult loadBank(EditorState& state, int b, const std::vector<std::uint8_t>& bytes,
                        const std::string& path);

// rows = (bankBytes / bytesPerTile[format]) / 16, and entries r * 16 + c for those rows.
void arrangeSheet(EditorState& state, int b);

// Writes the first bankBytes[b] bytes of bank b's tileData, then its bankTail, to `path`: the
// file gets back its whole length. False on failure, and false without writing when the bank
// has no data of that size (not loaded) or did not keep its whole tail.
bool writeBank(const std::string& path, const EditorState& state, int b);

}  // namespace quillet
