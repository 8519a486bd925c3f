#include "platform/PaintedPixels.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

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
  const QRect a = area & QRect(0, 0, width_, height_);
  for (int y = a.top(); y <= a.bottom(); ++y) {
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * width_ + a.left();
    std::memcpy(pixels_.data() + at, picture + at,
                static_cast<std::size_t>(a.width()) * sizeof(Color16));
  }
}

}  // namespace quillet
