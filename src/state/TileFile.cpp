#include "state/TileFile.h"

#include <algorithm>
#include <new>

#include "core/Allocation.h"
#include "core/EditorState.h"
#include "engine/PixelOps.h"
#include "state/BankCoding.h"
#include "state/TileWindow.h"
#include "storage/FileIO.h"
#include "storage/FileReplace.h"
#include "storage/FileStamps.h"

namespace quillet {
namespace {

// Loads bank b from `bytes`; with `takeOver` (which then is `bytes`) the held file is taken
// from the caller instead of copied.
BankLoadResult installBank(EditorState& state, int b, const std::vector<std::uint8_t>& bytes,
                           std::vector<std::uint8_t>* takeOver, const std::string& path,
                           const FileStamp& stamp) {
  const auto length = static_cast<std::int32_t>(
      std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(kMaxBankBytes)));
  const auto n = static_cast<std::size_t>(length);

  // The new buffers are built aside and only put in place once all of them exist, so a failed
  // allocation leaves bank b exactly as it was: a loaded bank keeps its name, data, pixels and
  // sheet (which the shutdown may still save), a bank not loaded stays not loaded.
  // Sizes are those of the densest format for the first window, which no later window of the
  // file exceeds, so that a change of format or a move of the window reuses them: tileData
  // holds a partial last tile's read past `length`, the pixels 64 per started 8 bytes.
  std::vector<std::uint8_t> tileData;
  if (!allocateBuffer(tileData, std::max(2 * n, n + 64))) return BankLoadResult::TileDataFailed;
  std::vector<Color16> pixels;
  if (!allocateBuffer(pixels, 64 * ((n + 7) / 8))) return BankLoadResult::PixelsFailed;
  std::vector<std::uint8_t> indices;
  if (!allocateBuffer(indices, pixels.size())) return BankLoadResult::PixelsFailed;
  std::vector<MapEntry> entries;
  if (!allocateBuffer(entries, 16 * ((n / 8) / 16))) return BankLoadResult::EntriesFailed;
  std::vector<std::uint8_t> held;
  if (takeOver != nullptr) {
    held.swap(*takeOver);
  } else {
    if (!allocateBuffer(held, bytes.size())) return BankLoadResult::TileDataFailed;
    std::copy(bytes.begin(), bytes.end(), held.begin());
  }

  std::copy_n(held.begin(), n, tileData.begin());
  TileMap& bank = state.banks[b];
  bank.tileData.swap(tileData);
  state.banks[b].pixels.swap(pixels);
  state.banks[b].indices.swap(indices);
  bank.entries.swap(entries);
  state.banks[b].file.swap(held);
  state.banks[b].offset = 0;
  state.banks[b].bytes = length;
  state.banks[b].fileName = path;
  state.banks[b].stamp = stamp;
  state.banks[b].untitled = false;

  bank.cols = 16;
  arrangeSheet(state, b);
  if (!state.sheetBuffer.empty()) {
    fill16(state.sheetBuffer.data(), kSheetBackground,
           static_cast<std::int32_t>(state.sheetBuffer.size()));
  }
  decodeBank(state, b);
  return BankLoadResult::Ok;
}

}  // namespace

FileRead readWholeTileFile(const std::string& path) {
  return readWholeFile(path, kTileFileLimit);
}

BankLoadResult loadBank(EditorState& state, int b, const std::vector<std::uint8_t>& bytes,
                        const std::string& path, const FileStamp& stamp) {
  return installBank(state, b, bytes, nullptr, path, stamp);
}

BankLoadResult loadBank(EditorState& state, int b, std::vector<std::uint8_t>&& bytes,
                        const std::string& path, const FileStamp& stamp) {
  return installBank(state, b, bytes, &bytes, path, stamp);
}

void arrangeSheet(EditorState& state, int b) {
  TileMap& bank = state.banks[b];
  const std::int32_t tiles = state.banks[b].bytes / tileFormat(bank.format).bytesPerTile;
  bank.cols = 16;
  // Never more rows than the entries buffer holds (it is sized for the densest format).
  const std::size_t room = bank.entries.size() / 16;
  bank.rows = static_cast<std::uint16_t>(std::min<std::size_t>(tiles / 16, room));
  for (std::size_t i = 0; i < static_cast<std::size_t>(bank.rows) * 16; ++i) {
    bank.entries[i] = static_cast<MapEntry>(i);
  }
}

bool writeBank(const std::string& path, const EditorState& state, int b, FileStamp* written) {
  const std::optional<std::vector<BytePart>> parts = bankFileParts(state, b);
  if (!parts || !replaceFileParts(path, *parts, TemporaryFile::UnnamedWherePossible)) return false;
  if (written) *written = stampOfWrittenParts(path, *parts);
  return true;
}

}  // namespace quillet
