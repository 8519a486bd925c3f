#pragma once
// Stretched drawing of the shared 16-bit bitmap at a whole-number scale. Each bitmap pixel
// becomes an exact factor x factor block: the pixels are enlarged here, into an image kept in
// the window's 32-bit format, and then copied unscaled, which is many times faster than letting
// the painter scale and convert a 16-bit image on every repaint of a drag.
#include <QImage>
#include <QRect>

class QPainter;

namespace quillet {

class StretchBlit {
 public:
  // `maxSize` is the largest area ever drawn, in window pixels; the work image is made once.
  explicit StretchBlit(QSize maxSize);

  // Draws the part `area` of `source` (RGB16, in source pixels) enlarged `factor` times, with
  // source pixel (x, y) landing at window pixel origin + factor * (x, y).
  void draw(QPainter& painter, const QImage& source, const QRect& area, int factor,
            QPoint origin = QPoint(0, 0));

 private:
  QImage work_;
};

}  // namespace quillet
