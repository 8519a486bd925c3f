/*
 * Chooses a storage layout from a converted picture's size and format, then fits its entries to
 * that layout.
 */
#include "formats/ImportedMap.h"

namespace quillet {

MapLayout importedMapLayout(int cols, int rows, TileFormat format, std::optional<MapOrder> order) {
  MapLayout layout;
  layout.cols = cols;
  layout.rows = rows;
  layout.entryBytes = format == SnesMode7 && cols == kMode7PlaneSide ? 1 : 2;
  // 64 x 64 cells give Screens; 64 x 40 gives Rows, as 40 is no multiple of 32.
  layout.order = order.value_or(
      cols == 2 * kScreenSide && rows % kScreenSide == 0 ? MapOrder::Screens : MapOrder::Rows);
  return layout;
}

ShapedMap importedShapedMap(const std::vector<MapEntry>& entries, const MapLayout& layout) {
  ShapedMap map;
  map.layout = layout;
  map.entries = entries;
  map.entries.resize(layoutCells(layout), 0);
  map.heldCells = map.entries.size();
  return map;
}

}  // namespace quillet
