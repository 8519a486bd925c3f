#pragma once
// An off-screen 16-bit RGB565 bitmap that a view copies its buffer into before drawing it; each
// view that paints a buffer owns one and sets the size it needs first.
#include <QImage>

#include "core/Types.h"

namespace quillet {

class BackBitmap {
 public:
  void setSize(int width, int height);
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  // Copies `width()` pixels of `src` into row y.
  void setRow(int y, const Color16* src);
  // Copies a w-wide, h-high window of a picture whose rows are `stride` pixels apart.
  void copyFrom(const Color16* src, int stride);
  const QImage& image() const { return image_; }
  void destroy() { image_ = QImage(); }

 private:
  QImage image_;
};

}  // namespace quillet
