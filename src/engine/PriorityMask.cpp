/*
 * Checks all sizes before the first write, then scans the mask once, finding each pixel's cell by
 * division.
 */
#include "engine/PriorityMask.h"

namespace quillet {

bool setPriorityFromMask(std::vector<MapEntry>& map, int cols, int rows, int width, int height,
                         std::span<const Color16> mask) {
  // The loops index both arrays unchecked, relying on these exact sizes.
  if (width != cols * 8 || height != rows * 8 ||
      mask.size() != static_cast<std::size_t>(width) * height ||
      map.size() != static_cast<std::size_t>(cols) * rows) {
    return false;
  }
  for (int y = 0; y < height; ++y) {
    const Color16* row = mask.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      // With cols 32, pixel x 17, y 9 marks entry 1 * 32 + 2 = 34.
      if (row[x] != 0) map[static_cast<std::size_t>(y / 8) * cols + x / 8] |= kPriorityBit;
    }
  }
  return true;
}

}  // namespace quillet
