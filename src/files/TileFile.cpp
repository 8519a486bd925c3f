#include "files/TileFile.h"

#include <algorithm>
#include <new>

#include "core/Allocation.h"
#include "core/EditorState.h"
#include "engine/PixelOps.h"
#include "files/EditorEngine.h"
#include "files/FileIO.h"

namespace quillet {

std::optional<std::vector<std::uint8_t>> readTileFile(const std::string& path) {
  try {
    return readFileBytes(path, kTileFileReadCap + kTileTailCap + 1);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

BankLoadResult loadBank(EditorState& state, int b, const std::vector<std::uint8_t>& bytes,
                        const std::string& path) {
  const auto length = static_cast<std::int32_t>(
      std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(kMaxBankBytes)));
  const auto n = static_cast<std::size_t>(length);

  // The new buffers are built aside and only put in place once all of them exist, so a failed
  // allocation leaves bank b exactly as it was: a loaded bank keeps its name, data, pixels and
  // sheet (which the shutdown may still save), a bank not loaded stays not loaded.
  // Sizes are those of the densest format, so that a later change of format reuses them:
  // tileData holds a partial last tile's read past `length`, bankPixels 64 per started 8 bytes.
  std::vector<std::uint8_t> tileData;
  if (!allocateBuffer(tileData, std::max(2 * n, n + 64))) return BankLoadResult::TileDataFailed;
  std::vector<Color16> pixels;
  if (!allocateBuffer(pixels, 64 * ((n + 7) / 8))) return BankLoadResult::PixelsFailed;
  std::vector<MapEntry> entries;
  if (!allocateBuffer(entries, 16 * ((n / 8) / 16))) return BankLoadResult::EntriesFailed;
  const std::size_t tailLength = std::min(bytes.size() - n, kTileTailCap);
  std::vector<std::uint8_t> tail;
  if (!allocateBuffer(tail, tailLength)) return BankLoadResult::TileDataFailed;

  std::copy_n(bytes.begin(), n, tileData.begin());
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n), tailLength, tail.begin());
  TileMap& bank = state.tileBanks[b];
  bank.tileData.swap(tileData);
  state.bankPixels[b].swap(pixels);
  bank.entries.swap(entries);
  state.bankTail[b].swap(tail);
  state.bankTailKept[b] = bytes.size() - n <= kTileTailCap;
  state.bankBytes[b] = length;
  state.tileFileNames[b] = path;

  bank.cols = 16;
  arrangeSheet(state, b);
  if (!state.sheetBuffer.empty()) {
    fill16(state.sheetBuffer.data(), kSheetBackground,
           static_cast<std::int32_t>(state.sheetBuffer.size()));
  }
  decodeBank(state, b);
  return BankLoadResult::Ok;
}

void arrangeSheet(EditorState& state, int b) {
  TileMap& bank = state.tileBanks[b];
  const std::int32_t tiles = state.bankBytes[b] / bytesPerTile[bank.format];
  bank.cols = 16;
  // Never more rows than the entries buffer holds (it is sized for the densest format).
  const std::size_t room = bank.entries.size() / 16;
  bank.rows = static_cast<std::uint16_t>(std::min<std::size_t>(tiles / 16, room));
  for (std::size_t i = 0; i < static_cast<std::size_t>(bank.rows) * 16; ++i) {
    bank.entries[i] = static_cast<MapEntry>(i);
  }
}

bool writeBank(const std::string& path, const EditorState& state, int b) {
  const std::vector<std::uint8_t>& data = state.tileBanks[b].tileData;
  const std::int32_t count = state.bankBytes[b];
  // A bank without its data (never loaded) has nothing to write.
  if (count < 0 || data.size() < static_cast<std::size_t>(count)) return false;
  // Writing the bank without the rest of a file too long to keep would cut that file.
  if (!state.bankTailKept[b]) return false;
  const std::vector<std::uint8_t>& tail = state.bankTail[b];
  if (tail.empty()) return writeFileReplacing(path, data.data(), static_cast<std::size_t>(count));

  std::vector<std::uint8_t> whole;
  try {
    whole.reserve(static_cast<std::size_t>(count) + tail.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  whole.insert(whole.end(), data.begin(), data.begin() + count);
  whole.insert(whole.end(), tail.begin(), tail.end());
  return writeFileReplacing(path, whole.data(), whole.size());
}

}  // namespace quillet
