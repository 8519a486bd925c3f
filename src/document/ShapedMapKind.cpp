/*
 * Answers the map-kind questions for a map read in a layout, with the tile base and entry width
 * coming from the state's mapShape. That shape must be set while this kind is in use, because the
 * methods dereference it directly.
 */
#include "document/ShapedMapKind.h"

#include "core/StatusText.h"
#include "state/MapShaping.h"

namespace quillet {

int ShapedMapKind::bankTileOf(MapEntry entry) const {
  // The qualifier is needed: the member of the same name hides the free function.
  return quillet::bankTileOf(state_.mapShape->layout, entry);
}

bool ShapedMapKind::pastTilesShowBackground() const {
  return state_.mapShape->layout.entryBytes == 1;
}

std::optional<MapEntry> ShapedMapKind::entryFor(int bankTile, MapEntry attributes) const {
  const std::int32_t entry = placedEntry(state_.mapShape->layout, bankTile, attributes);
  if (entry < 0) return std::nullopt;
  return static_cast<MapEntry>(entry);
}

std::optional<std::size_t> ShapedMapKind::heldCells() const {
  return state_.mapShape->heldCells;
}

bool ShapedMapKind::holdsCell(std::size_t index) const {
  return entryInFile(state_, index);
}

std::string ShapedMapKind::cellStatus(CellPos cell) const {
  const TileMap& map = state_.mainMap;
  return cellStatusText(cell.col, cell.row,
                        map.entries[static_cast<std::size_t>(cell.row) * map.cols + cell.col]);
}

MapSaveResult ShapedMapKind::writeFile(const std::string& path, FileStamp* written) const {
  std::vector<std::uint8_t> bytes;
  // The bytes are built only to learn whether the entries fit, so an oversized one is reported as
  // EntryTooWide before the file is written.
  if (shapedMapBytes(*state_.mapShape, bytes) != ShapeResult::Ok) {
    return MapSaveResult::EntryTooWide;
  }
  return writeShapedMap(path, *state_.mapShape, written) ? MapSaveResult::Written
                                                         : MapSaveResult::Failed;
}

}  // namespace quillet
