#pragma once
// The map of a converted picture in the layout a game stores it in: 64-cell-wide maps of whole
// 32 x 32 screens in screen order, Mode 7 maps as wide as the plane as 1-byte tile numbers, any
// other row after row in 16-bit entries.
#include <optional>
#include <vector>

#include "core/Types.h"
#include "formats/MapLayout.h"

namespace quillet {

// The Mode 7 plane: 128 x 128 cells.
constexpr int kMode7PlaneSide = 128;

// The layout of a cols x rows picture's map for `format`: `order` when given, else screens for
// 64 columns and rows of whole screens, rows otherwise; 1-byte entries for a Mode 7 map of the
// plane's 128 columns (a narrower one keeps the 16-bit entries of a plain map). Tile base 0: the
// entries hold the tile numbers themselves.
MapLayout importedMapLayout(int cols, int rows, TileFormat format,
                            std::optional<MapOrder> order = std::nullopt);

// The converted entries (row-major, layout.cols wide) as a map of that layout whose file holds
// every cell.
ShapedMap importedShapedMap(const std::vector<MapEntry>& entries, const MapLayout& layout);

}  // namespace quillet
