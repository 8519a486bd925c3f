/*
 * Suggests a layout from a file's length alone, by exact match. Each length is cols * rows *
 * entryBytes, as in 64 * 32 * 2 = 4096, but other shapes share these products.
 */
#include "formats/MapShapeByLength.h"

namespace quillet {

std::optional<MapLayout> layoutForFileLength(std::size_t bytes) {
  switch (bytes) {
    case 1792:
      return MapLayout{32, 28, 2, MapOrder::Rows, 0};
    case 1920:
      return MapLayout{32, 30, 2, MapOrder::Rows, 0};
    case 2048:
      return MapLayout{32, 32, 2, MapOrder::Rows, 0};
    case 4096:
      return MapLayout{64, 32, 2, MapOrder::Screens, 0};
    case 8192:
      return MapLayout{64, 64, 2, MapOrder::Screens, 0};
    case 16384:
      return MapLayout{128, 128, 1, MapOrder::Rows, 0};
    default:
      return std::nullopt;
  }
}

}  // namespace quillet
