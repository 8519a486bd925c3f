#pragma once
// The QColor a swatch of the editor's windows shows for a Color16: each channel shifted up to
// 8 bits with zero low bits, as the Tile Editor's picker fills its swatches.
#include <QColor>

#include "core/Types.h"

namespace quillet {

QColor windowColour(Color16 c);

}  // namespace quillet
