/*
 * Turns the edited map back into nametable bytes, and replaces files with those or with palette
 * bytes. An empty byte vector stands for failure on the way to the write.
 */
#include "formats/NesScreenFiles.h"

#include "storage/FileIO.h"
#include "storage/FileStamps.h"

namespace quillet {

std::vector<std::uint8_t> mapNametableBytes(const NametableRecord& record, const TileMap& map) {
  // The map's rows are `cols` wide; the grid's cells are read row by row from them.
  const int cols = record.grid.cols();
  const int rows = record.grid.rows();
  // A map larger than the grid passes and its extra cells are left out; a smaller one would be
  // indexed past its end below.
  if (map.cols < cols || map.rows < rows ||
      map.entries.size() < static_cast<std::size_t>(map.cols) * map.rows) {
    return {};
  }
  std::vector<MapEntry> cells(static_cast<std::size_t>(cols) * rows);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // Row strides differ: with a 64-wide map and a 32-wide grid, entry 64 goes to cell 32.
      cells[static_cast<std::size_t>(r) * cols + c] =
          map.entries[static_cast<std::size_t>(r) * map.cols + c];
    }
  }
  return nametableSaveBytes(record, cells);
}

bool writeNametable(const std::string& path, const NametableRecord& record, const TileMap& map,
                    FileStamp* written) {
  const std::vector<std::uint8_t> bytes = mapNametableBytes(record, map);
  if (bytes.empty() || !writeFileReplacing(path, bytes.data(), bytes.size())) return false;
  // Stamped only after a successful write, so a failure leaves `*written` untouched.
  if (written) *written = stampOfWritten(path, bytes.data(), bytes.size());
  return true;
}

bool writeNesPalette(const std::string& path, const NesPalette& palette) {
  const std::vector<std::uint8_t> bytes = nesPaletteBytes(palette);
  return writeFileReplacing(path, bytes.data(), bytes.size());
}

}  // namespace quillet
