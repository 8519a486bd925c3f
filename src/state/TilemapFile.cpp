#include "state/TilemapFile.h"

#include <algorithm>

#include "core/Allocation.h"
#include "core/EditorState.h"
#include "formats/LittleEndian.h"
#include "storage/FileIO.h"
#include "storage/FileStamps.h"

namespace quillet {
namespace {

constexpr int kOpeningCols = 32;

// The first `count` bytes of the entry buffer, low byte first; bytes an undersized buffer does
// not hold are 0.
std::vector<std::uint8_t> bufferBytes(const TileMap& map, std::size_t count) {
  const std::size_t words = std::min((count + 1) / 2, map.entries.size());
  std::vector<std::uint8_t> bytes = littleEndianBytes(map.entries.data(), words);
  bytes.resize(count, 0);
  return bytes;
}

bool sizeAsOpened(const TileMap& map, const TilemapLoadRecord& record) {
  return map.rows == record.rows && map.cols == record.cols;
}

}  // namespace

void loadTilemapBytes(TileMap& map, const std::vector<std::uint8_t>& bytes) {
  map.rows = 30;
  map.cols = kOpeningCols;
  // Past a short file's end the map holds zeros, never the entries of the map opened before:
  // what the view shows there is what a save writes.
  std::fill(map.entries.begin(), map.entries.end(), MapEntry{0});
  // The whole entry buffer at most, and never past it whatever its size.
  const std::size_t words = std::min(kTilemapReadCap / 2, map.entries.size());
  overlayLittleEndian(map.entries.data(), words, bytes);
}

std::vector<std::uint8_t> tilemapBytes(const TileMap& map) {
  return bufferBytes(map, static_cast<std::size_t>(map.rows) * map.cols * 2);
}

bool writeTilemap(const std::string& path, const TileMap& map) {
  const std::vector<std::uint8_t> bytes = tilemapBytes(map);
  return writeFileReplacing(path, bytes.data(), bytes.size());
}

FileRead readWholeTilemapFile(const std::string& path) {
  return readWholeFile(path, kTilemapFileLimit);
}

bool loadTilemap(TileMap& map, TilemapLoadRecord& record, const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> past;
  const std::size_t pastLength =
      bytes.size() > kTilemapReadCap ? bytes.size() - kTilemapReadCap : 0;
  if (!allocateBuffer(past, pastLength)) return false;
  std::copy(bytes.end() - static_cast<std::ptrdiff_t>(pastLength), bytes.end(), past.begin());

  loadTilemapBytes(map, bytes);
  record.loaded = true;
  record.length = bytes.size();
  record.rows = map.rows;
  record.cols = map.cols;
  record.pastBuffer.swap(past);
  return true;
}

std::vector<std::uint8_t> tilemapSaveBytes(const TileMap& map, const TilemapLoadRecord& record) {
  if (!record.loaded) return tilemapBytes(map);
  if (record.length > kTilemapReadCap) {
    std::vector<std::uint8_t> bytes = bufferBytes(map, kTilemapReadCap);
    bytes.insert(bytes.end(), record.pastBuffer.begin(), record.pastBuffer.end());
    return bytes;
  }
  if (!sizeAsOpened(map, record)) return tilemapBytes(map);
  // The whole map, and a longer file's bytes past it as they were.
  const std::size_t mapLength = static_cast<std::size_t>(map.rows) * map.cols * 2;
  return bufferBytes(map, std::max(record.length, mapLength));
}

std::vector<std::uint8_t> tilemapFileBytes(const TileMap& map, const TilemapLoadRecord& record) {
  std::vector<std::uint8_t> bytes = tilemapSaveBytes(map, record);
  if (!record.loaded || record.length >= bytes.size() || !sizeAsOpened(map, record)) return bytes;
  const bool editedPastEnd = std::any_of(bytes.begin() + static_cast<std::ptrdiff_t>(record.length),
                                         bytes.end(), [](std::uint8_t b) { return b != 0; });
  if (!editedPastEnd) bytes.resize(record.length);
  return bytes;
}

bool writeTilemap(const std::string& path, const TileMap& map, const TilemapLoadRecord& record,
                  FileStamp* written) {
  const std::vector<std::uint8_t> bytes = tilemapSaveBytes(map, record);
  if (!writeFileReplacing(path, bytes.data(), bytes.size())) return false;
  if (written) *written = stampOfWritten(path, bytes.data(), bytes.size());
  return true;
}

}  // namespace quillet
