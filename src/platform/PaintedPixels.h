#pragma once
// A copy of a picture as the screen last showed it, so that a window can repaint only what
// has changed since instead of the whole picture. Whatever changed the picture, every changed
// pixel is found: nothing relies on the caller knowing what it touched.
#include <QRect>
#include <cstring>
#include <vector>

#include "core/Types.h"

class QPainter;
class QWidget;

namespace quillet {

// True when `painter` draws `widget` into its window's backing store, the pixels the screen
// shows; false for grab() and render(), which paint a separate picture.
bool paintsToScreen(QPainter& painter, QWidget& widget);

class PaintedPixels {
 public:
  PaintedPixels(int width, int height);

  // Called at the start of each paint. `key` names how the picture maps onto the window (its
  // scale); a paint of the whole picture makes the copy trustworthy for that key, a partial
  // paint under another key leaves it untrusted.
  void beginPaint(int key, bool wholePicture);
  // The rows of `area` (picture pixels) of `picture` have just been painted.
  void notePainted(const Color16* picture, const QRect& area);
  // The screen's pixels were moved by (dx, dy) picture pixels, as a scroll of the window moves
  // them: the copy moves alike. What the move uncovered is repainted, and noted, by the paint
  // that the scroll asks for.
  void shift(int dx, int dy);
  // True when the copy is known to match the screen under `key`.
  bool knows(int key) const { return key_ == key && key != kUnknown; }

  // Calls f(rect) with rectangles of picture pixels that together cover every pixel of
  // `picture` that differs from the copy: one per band of `band` rows, spanning the band's
  // changed columns.
  template <class F>
  void forEachChange(const Color16* picture, int band, F f) const;

 private:
  static constexpr int kUnknown = -1;
  int width_, height_;
  std::vector<Color16> pixels_;
  int key_ = kUnknown;
};

template <class F>
void PaintedPixels::forEachChange(const Color16* picture, int band, F f) const {
  for (int top = 0; top < height_; top += band) {
    int x0 = width_, x1 = -1, y0 = -1, y1 = -1;
    for (int y = top; y < top + band && y < height_; ++y) {
      const Color16* now = picture + static_cast<std::ptrdiff_t>(y) * width_;
      const Color16* was = pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_;
      if (std::memcmp(now, was, static_cast<std::size_t>(width_) * sizeof(Color16)) == 0) continue;
      int left = 0, right = width_ - 1;
      while (now[left] == was[left]) ++left;
      while (now[right] == was[right]) --right;
      if (left < x0) x0 = left;
      if (right > x1) x1 = right;
      if (y0 < 0) y0 = y;
      y1 = y;
    }
    if (x1 >= 0) f(QRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1));
  }
}

}  // namespace quillet
