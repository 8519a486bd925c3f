/*
 * Keeps a bank's window, the range of its held file that is shown and edited, in step with that
 * file. Edits live in tileData, so inside the window tileData is current, and outside it `file`
 * is. A move writes the edits back, copies the new range in, then has the sheet arranged and the
 * pixels decoded again. The functions for saving leave the state alone and lay the window over the
 * file, as a copy or as a list of parts.
 */
#include "state/TileWindow.h"

#include <algorithm>
#include <limits>
#include <new>

#include "core/EditorState.h"
#include "state/BankCoding.h"
#include "state/TileFile.h"
#include "storage/FileIO.h"

namespace quillet {
namespace {

bool validBank(int b) {
  return b == 0 || b == 1;
}

// The window lies inside the held file and the bank's tileData holds it.
bool windowHeld(const EditorState& state, int b) {
  const std::int32_t n = state.banks[b].bytes;
  if (n < 0) return false;
  const auto count = static_cast<std::size_t>(n);
  const std::size_t fileLength = state.banks[b].file.size();
  // The offset is compared first, as the unsigned subtraction would wrap if it lay past the file's
  // end.
  return state.banks[b].offset <= fileLength && count <= fileLength - state.banks[b].offset &&
         count <= state.banks[b].tileData.size();
}

}  // namespace

std::size_t windowOffsetFor(std::size_t fileLength, std::uint64_t wanted) {
  if (fileLength == 0) return 0;
  // Clamps to the last byte, not to the end, so a window in a non-empty file shows at least one
  // byte.
  return static_cast<std::size_t>(std::min<std::uint64_t>(wanted, fileLength - 1));
}

std::int32_t windowLength(std::size_t fileLength, std::size_t offset) {
  if (offset >= fileLength) return 0;
  // Near the end the window is cut short: with windows of 65536 bytes, offset 65536 of a
  // 100000-byte file leaves 34464.
  return static_cast<std::int32_t>(
      std::min<std::size_t>(fileLength - offset, static_cast<std::size_t>(kMaxBankBytes)));
}

void flushBankWindow(EditorState& state, int b) {
  if (!validBank(b) || !windowHeld(state, b)) return;
  const std::uint8_t* window = state.banks[b].tileData.data();
  std::copy_n(window, state.banks[b].bytes, state.banks[b].file.begin() + state.banks[b].offset);
}

// True only when the window really moved. The refusals, an unchanged offset among them, come
// before the first write, so false means the bank is untouched.
bool moveBankWindow(EditorState& state, int b, std::uint64_t offset) {
  if (!validBank(b) || !state.bankLoaded(b) || !windowHeld(state, b)) return false;
  const std::vector<std::uint8_t>& file = state.banks[b].file;
  const std::size_t to = windowOffsetFor(file.size(), offset);
  if (to == state.banks[b].offset) return false;
  const std::int32_t n = windowLength(file.size(), to);
  std::vector<std::uint8_t>& tileData = state.banks[b].tileData;
  // The buffers were sized for the file's first window, the longest any window gets.
  if (static_cast<std::size_t>(n) > tileData.size()) return false;

  // Must come before the copy below, which overwrites the edits, and while offset and bytes still
  // describe the old window.
  flushBankWindow(state, b);
  // Past bankBytes only a partial last tile's encode leaves bytes (fewer than 64): clearing
  // that far keeps everything after the window zero.
  const std::size_t dirtyEnd = std::min<std::size_t>(
      tileData.size(), static_cast<std::size_t>(std::max(n, state.banks[b].bytes)) + 64);
  std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(to), n, tileData.begin());
  std::fill(tileData.begin() + n, tileData.begin() + static_cast<std::ptrdiff_t>(dirtyEnd), 0);
  // Set only now, as the clearing above needed the old length, and before arrangeSheet, which
  // takes the number of rows from bytes.
  state.banks[b].offset = to;
  state.banks[b].bytes = n;

  // Kept from before the decode, to know how far the old window's pixels reached.
  const std::int32_t pixelsBefore = state.banks[b].pixelCount;
  arrangeSheet(state, b);
  decodeBank(state, b);
  // A shorter window leaves no pixels of the old one behind its own.
  std::vector<Color16>& pixels = state.banks[b].pixels;
  const auto from = static_cast<std::size_t>(std::max(state.banks[b].pixelCount, 0));
  const auto until = std::min(pixels.size(), static_cast<std::size_t>(std::max(pixelsBefore, 0)));
  if (from < until) std::fill(pixels.begin() + from, pixels.begin() + until, Color16{0});
  std::vector<std::uint8_t>& indices = state.banks[b].indices;
  const std::size_t indicesUntil = std::min(until, indices.size());
  if (from < indicesUntil) {
    std::fill(indices.begin() + from, indices.begin() + indicesUntil, std::uint8_t{0});
  }
  return true;
}

bool moveBankWindowBy(EditorState& state, int b, std::int64_t delta) {
  if (!validBank(b)) return false;
  const auto at = static_cast<std::int64_t>(state.banks[b].offset);
  std::int64_t target = 0;
  // Adding a huge delta would overflow a signed integer, so the target stops at the maximum and
  // moveBankWindow brings it back to the last byte. Going back past the start gives 0.
  if (delta > std::numeric_limits<std::int64_t>::max() - at) {
    target = std::numeric_limits<std::int64_t>::max();
  } else {
    target = std::max<std::int64_t>(at + delta, 0);
  }
  return moveBankWindow(state, b, static_cast<std::uint64_t>(target));
}

std::optional<std::vector<std::uint8_t>> bankFileBytes(const EditorState& state, int b) {
  if (!validBank(b) || !state.bankLoaded(b) || !windowHeld(state, b)) return std::nullopt;
  std::vector<std::uint8_t> whole;
  try {
    // Copying a large file can run out of memory; that is reported as no value, like a bank that
    // is not loaded.
    whole = state.banks[b].file;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  const std::uint8_t* window = state.banks[b].tileData.data();
  std::copy_n(window, state.banks[b].bytes, whole.begin() + state.banks[b].offset);
  return whole;
}

// Avoids the copy bankFileBytes makes: the parts point into the bank's own buffers, so they hold
// only until `file` or tileData is resized, replaced or freed. The first and last parts may be
// empty.
std::optional<std::vector<BytePart>> bankFileParts(const EditorState& state, int b) {
  if (!validBank(b) || !state.bankLoaded(b) || !windowHeld(state, b)) return std::nullopt;
  const std::vector<std::uint8_t>& file = state.banks[b].file;
  const auto offset = static_cast<std::size_t>(state.banks[b].offset);
  const auto window = static_cast<std::size_t>(state.banks[b].bytes);
  return std::vector<BytePart>{{file.data(), offset},
                               {state.banks[b].tileData.data(), window},
                               {file.data() + offset + window, file.size() - offset - window}};
}

std::size_t lastWholeWindowOffset(std::size_t fileLength) {
  const auto bank = static_cast<std::size_t>(kMaxBankBytes);
  // A file of 100000 bytes gives 34464 with windows of 65536; one that fits in a window gives 0
  // instead of wrapping.
  return fileLength > bank ? fileLength - bank : 0;
}

bool bankFileLongerThanWindow(const EditorState& state, int b) {
  return validBank(b) && state.banks[b].file.size() > static_cast<std::size_t>(kMaxBankBytes);
}

std::uint64_t tileFileOffset(const EditorState& state, int b, int tile) {
  if (!validBank(b) || tile < 0) return 0;
  // Window offset plus whole tiles: offset 256 and tile 3 at 32 bytes each give 352. The result is
  // not checked against the file's length.
  return state.banks[b].offset +
         static_cast<std::uint64_t>(tile) *
             tileFormat(state.banks[b].format % kTileFormatCount).bytesPerTile;
}

bool bankShowsOffsets(const EditorState& state, int b) {
  if (!validBank(b)) return false;
  return bankFileLongerThanWindow(state, b) || state.banks[b].offset != 0;
}

}  // namespace quillet
