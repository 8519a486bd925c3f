/*
 * Keeps the pixels in a QImage that is reallocated only when the size changes, and fills it row by
 * row.
 */
#include "platform/BackBitmap.h"

#include <cstring>

namespace quillet {

void BackBitmap::setSize(int width, int height) {
  if (image_.width() == width && image_.height() == height &&
      image_.format() == QImage::Format_RGB16) {
    return;
  }
  image_ = QImage(width, height, QImage::Format_RGB16);
}

void BackBitmap::setRow(int y, const Color16* src) {
  // scanLine finds each row because QImage pads rows to 4 bytes: 3 pixels take 6 bytes of 8.
  std::memcpy(image_.scanLine(y), src, static_cast<std::size_t>(image_.width()) * 2);
}

void BackBitmap::copyFrom(const Color16* src, int stride) {
  for (int y = 0; y < image_.height(); ++y)
    setRow(y, src + static_cast<std::ptrdiff_t>(y) * stride);
}

}  // namespace quillet
