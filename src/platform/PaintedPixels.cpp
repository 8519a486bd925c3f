/*
 * Keeps the copy of the shown pixels in step with painting and scrolling. A paint calls beginPaint
 * first, then notePainted for the areas drawn; shift follows a scroll. The copy may be compared
 * with a new picture only while its key is known.
 */
#include "platform/PaintedPixels.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <cstdlib>

namespace quillet {

bool paintsToScreen(QPainter& painter, QWidget& widget) {
  QBackingStore* store = widget.window()->backingStore();
  const QPaintEngine* engine = painter.paintEngine();
  return store != nullptr && engine != nullptr && engine->paintDevice() == store->paintDevice();
}

PaintedPixels::PaintedPixels(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

void PaintedPixels::beginPaint(int key, bool wholePicture) {
  if (wholePicture) {
    key_ = key;
  } else if (key_ != key) {
    key_ = kUnknown;
  }
}

void PaintedPixels::notePainted(const Color16* picture, const QRect& area) {
  // An area wholly outside the picture becomes an empty rectangle, and the loop does not run.
  const QRect a = area & QRect(0, 0, width_, height_);
  for (int y = a.top(); y <= a.bottom(); ++y) {
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * width_ + a.left();
    std::memcpy(pixels_.data() + at, picture + at,
                static_cast<std::size_t>(a.width()) * sizeof(Color16));
  }
}

void PaintedPixels::shift(int dx, int dy) {
  // No pixel stays in view after so large a move, so there is nothing to copy.
  if (dx <= -width_ || dx >= width_ || dy <= -height_ || dy >= height_) return;
  const int w = width_ - std::abs(dx);
  const int fromX = dx < 0 ? -dx : 0;
  const int toX = dx < 0 ? 0 : dx;
  // Rows are copied in the order that never overwrites a row still to be read.
  const auto copyRow = [&](int y) {
    const std::ptrdiff_t from = static_cast<std::ptrdiff_t>(y - dy) * width_ + fromX;
    const std::ptrdiff_t to = static_cast<std::ptrdiff_t>(y) * width_ + toX;
    // With dy 0 the two ranges share a row and can overlap, which memmove allows. At width 10 and
    // dx 3, columns 0-6 move to 3-9.
    std::memmove(pixels_.data() + to, pixels_.data() + from,
                 static_cast<std::size_t>(w) * sizeof(Color16));
  };
  if (dy > 0) {
    for (int y = height_ - 1; y >= dy; --y) copyRow(y);
  } else {
    for (int y = 0; y < height_ + dy; ++y) copyRow(y);
  }
}

}  // namespace quillet
