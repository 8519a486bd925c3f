#pragma once
// Tile files: raw tile data of one of the six layouts. The whole file is held per bank; the
// bank shows a window of at most 65536 bytes of it (state/TileWindow.h), from offset 0 when the
// file is opened, and a save writes the whole file back.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/FileIO.h"

namespace quillet {

struct EditorState;

constexpr std::size_t kTileFileReadCap = 0x10000;  // the bank's window, at most
constexpr std::size_t kTileFileLimit = 64u << 20;  // the longest tile file that opens

// The whole tile file: TooLarge, before anything is read, when it is longer than kTileFileLimit.
FileRead readWholeTileFile(const std::string& path);

enum class BankLoadResult {
  Ok,
  TileDataFailed,  // "Error: Out of memory for Tiles." (tileData or the held file)
  PixelsFailed,    // "Fatal Error: Could not allocate needed memory!"
  EntriesFailed,   // "Error: Could not allocate needed memory."
};

// Loads bank b from the whole of its file's bytes: the file held as banks[b].file, the window at
// offset 0 (its first 65536 bytes at most as the window, copied into tileData), the tileData,
// pixels and entries buffers sized for the densest format, the path as banks[b].fileName, rows
// and the sheet arrangement, sheetBuffer and the pixels cleared, then the
// bank decoded in its own format through activePalette. The buffers are allocated (in the order
// tileData, pixels, entries, held file) before anything of the bank changes: on a failed
// allocation its result is returned and bank b is left exactly as it was (name, data, pixels,
// sheet, held file, window), so bankLoaded(b) still means that the bank has its data. `stamp`
// (of the file read) becomes banks[b].stamp.
BankLoadResult loadBank(EditorState& state, int b, const std::vector<std::uint8_t>& bytes,
                        const std::string& path, const FileStamp& stamp = {});
// The same, taking the bytes over as the held file instead of copying them (no allocation for
// it); on a failed allocation `bytes` is left as it was.
BankLoadResult loadBank(EditorState& state, int b, std::vector<std::uint8_t>&& bytes,
                        const std::string& path, const FileStamp& stamp = {});

// rows = (bankBytes / tileFormat(format).bytesPerTile) / 16, and entries r * 16 + c for those rows.
void arrangeSheet(EditorState& state, int b);

// Writes bank b's whole file (bankFileBytes, state/TileWindow.h) to `path`: every byte as held,
// the window's with their edits, the length unchanged. False on failure, and false without
// writing when the bank has no data (not loaded). When written, `written` (if given) gets the
// stamp of the file as written.
bool writeBank(const std::string& path, const EditorState& state, int b,
               FileStamp* written = nullptr);

}  // namespace quillet
