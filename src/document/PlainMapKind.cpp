#include "document/PlainMapKind.h"

#include "core/StatusText.h"
#include "state/TilemapFile.h"

namespace quillet {

int PlainMapKind::bankTileOf(MapEntry entry) const {
  return entry & kTileMask;
}

std::optional<MapEntry> PlainMapKind::entryFor(int bankTile, MapEntry attributes) const {
  // A tile number of 1024 or more (a pick from a bank of more than 1024 tiles) keeps to the
  // entry's 10-bit tile field instead of spilling into the attributes.
  return static_cast<MapEntry>((bankTile & kTileMask) | attributes);
}

std::string PlainMapKind::cellStatus(CellPos cell) const {
  const TileMap& map = state_.mainMap;
  return cellStatusText(cell.col, cell.row,
                        map.entries[static_cast<std::size_t>(cell.row) * map.cols + cell.col]);
}

MapSaveResult PlainMapKind::writeFile(const std::string& path, FileStamp* written) const {
  return writeTilemap(path, state_.mainMap, state_.mapLoadRecord, written) ? MapSaveResult::Written
                                                                           : MapSaveResult::Failed;
}

}  // namespace quillet
