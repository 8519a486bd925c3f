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
  record.mapAtLoad = tilemapBytes(map);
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

  // The map's bytes past the file's end that differ from what opening left there are edits.
  const std::vector<std::uint8_t> mapBytes = tilemapBytes(map);
  std::size_t length = record.length;
  for (std::size_t i = record.length; i < mapBytes.size(); ++i) {
    if (i >= record.mapAtLoad.size() || mapBytes[i] != record.mapAtLoad[i]) {
      length = mapBytes.size();
      break;
    }
  }
  return bufferBytes(map, length);
}

bool writeTilemap(const std::string& path, const TileMap& map, const TilemapLoadRecord& record,
                  FileStamp* written) {
  const std::vector<std::uint8_t> bytes = tilemapSaveBytes(map, record);
  if (!writeFileReplacing(path, bytes.data(), bytes.size())) return false;
  if (written) *written = stampOfWritten(path, bytes.data(), bytes.size());
  return true;
}

}  // namespace quillet
