/*
 * Unpacks a window colour with red in its lowest byte, then green, then blue.
 */
#include "platform/WindowColour.h"

#include "engine/PixelOps.h"

namespace quillet {

QColor windowColour(Color16 c) {
  const std::uint32_t w = toWindowColour(c);
  return QColor(w & 0xFF, (w >> 8) & 0xFF, (w >> 16) & 0xFF);
}

}  // namespace quillet
