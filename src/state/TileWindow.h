#pragma once
// The bank as a window onto its whole tile file: bank b's tileData holds the banks[b].bytes
// bytes of banks[b].file from byte banks[b].offset on (at most 65536), so the codec, the sheet and
// every window work on it as on a file of that length. Moving the window puts the edits made
// in it back into the held file first.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "storage/FileReplace.h"

namespace quillet {

struct EditorState;

// Where a window asked to start at `wanted` starts in a file of `fileLength` bytes: no further
// than the file's last byte, so that a window always shows some of a file that has bytes.
std::size_t windowOffsetFor(std::size_t fileLength, std::uint64_t wanted);

// The bytes a window from `offset` holds: the rest of the file, 65536 at most.
std::int32_t windowLength(std::size_t fileLength, std::size_t offset);

// Copies the window's banks[b].bytes bytes of tileData back into banks[b].file at banks[b].offset.
// Nothing for a bank without a held file of that size.
void flushBankWindow(EditorState& state, int b);

// Moves the window of loaded bank b to byte `offset` of its file, clamped by windowOffsetFor:
// the current window is flushed, the new one copied into tileData (zeros after it), bankBytes
// set, the sheet arranged and the bank decoded anew in its format through activePalette.
// False, with nothing changed, when the bank is not loaded or the window is already there.
bool moveBankWindow(EditorState& state, int b, std::uint64_t offset);

// moveBankWindow to banks[b].offset + delta, a move before the file's start stopping at 0:
// by 1 (a byte), by tileFormat(format).bytesPerTile (a tile) or by kMaxBankBytes (the whole
// window).
bool moveBankWindowBy(EditorState& state, int b, std::int64_t delta);

// The whole file of bank b as a save writes it: the held bytes with the window's bytes (and
// their edits) in their place; the length is the file's. Nothing when the bank holds no file
// with its window inside it (not loaded), or when the copy cannot be made.
std::optional<std::vector<std::uint8_t>> bankFileBytes(const EditorState& state, int b);
// The same file as the pieces a save writes one after another, without a copy: the held bytes
// before the window, the window's, the held bytes after it. Nothing as bankFileBytes.
std::optional<std::vector<BytePart>> bankFileParts(const EditorState& state, int b);

// Where the last window that still holds a whole bank (65536 bytes) starts in a file of
// `fileLength` bytes: the furthest a move by whole windows goes. 0 for a file of one bank or less.
std::size_t lastWholeWindowOffset(std::size_t fileLength);

// True when bank b holds a file longer than one bank, so that its window has somewhere else to go.
bool bankFileLongerThanWindow(const EditorState& state, int b);

// The file offset of tile `tile` of bank b's window.
std::uint64_t tileFileOffset(const EditorState& state, int b, int tile);

// True when bank b's window does not simply show its whole file from the start: the file is
// longer than one window, or the window was moved. Captions and the status line then tell offsets.
bool bankShowsOffsets(const EditorState& state, int b);

}  // namespace quillet
