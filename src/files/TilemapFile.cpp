#include "files/TilemapFile.h"

#include <algorithm>

#include "core/EditorState.h"
#include "files/FileIO.h"
#include "files/LittleEndian.h"

namespace quillet {

void loadTilemapBytes(TileMap& map, const std::vector<std::uint8_t>& bytes) {
  map.rows = 30;
  map.cols = 32;
  // The whole entry buffer at most, and never past it whatever its size.
  const std::size_t words = std::min(kTilemapReadCap / 2, map.entries.size());
  overlayLittleEndian(map.entries.data(), words, bytes);
}

std::vector<std::uint8_t> tilemapBytes(const TileMap& map) {
  const std::size_t count = static_cast<std::size_t>(map.rows) * map.cols;
  std::vector<std::uint8_t> bytes =
      littleEndianBytes(map.entries.data(), std::min(count, map.entries.size()));
  // Cells an undersized buffer does not hold are written as 0 rather than read out of bounds.
  bytes.resize(count * 2, 0);
  return bytes;
}

bool writeTilemap(const std::string& path, const TileMap& map) {
  const std::vector<std::uint8_t> bytes = tilemapBytes(map);
  return writeFileReplacing(path, bytes.data(), bytes.size());
}

}  // namespace quillet
