#pragma once
// Shifting the pixels of one 8 x 8 tile sideways, row by row. The pixel that leaves a row is
// lost and the one that enters it is 0; nothing crosses into a neighbouring row.
#include "core/Types.h"

namespace quillet {

// Pixels 1..7 of every row move one place left; pixel 7 becomes 0.
void shiftTileLeft(Color16* tile);
// Pixels 0..6 of every row move one place right; pixel 0 becomes 0.
void shiftTileRight(Color16* tile);

}  // namespace quillet
