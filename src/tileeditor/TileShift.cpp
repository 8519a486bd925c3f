/*
 * Both shifts work in place, so each loop starts at the lost pixel and reads every neighbour
 * before overwriting it.
 */
#include "tileeditor/TileShift.h"

namespace quillet {

void shiftTileLeft(Color16* tile) {
  for (int y = 0; y < 8; ++y) {
    Color16* row = tile + y * 8;
    for (int x = 0; x < 7; ++x) row[x] = row[x + 1];
    row[7] = 0;
  }
}

void shiftTileRight(Color16* tile) {
  for (int y = 0; y < 8; ++y) {
    Color16* row = tile + y * 8;
    for (int x = 7; x > 0; --x) row[x] = row[x - 1];
    row[0] = 0;
  }
}

}  // namespace quillet
