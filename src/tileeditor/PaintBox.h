#pragma once
// A plain drawing area that hands its paint, mouse-down and mouse-move events to its owner.
// The mouse pointer is hidden over it, and moves arrive without a button held too.
#include <QWidget>
#include <functional>

#include "platform/HeldInput.h"

namespace quillet {

class PaintBox : public QWidget {
 public:
  PaintBox(QWidget* parent, const QRect& geometry);

  std::function<void(QPainter&)> onPaint;
  // Left, right or middle button, in box coordinates, with what the event says is held.
  std::function<void(Qt::MouseButton, int, int, HeldInput)> onMouseDown;
  std::function<void(int, int, HeldInput)> onMouseMove;
  // Every press, of any button, and every release: the owner's gestures begin and end there.
  std::function<void()> onPress;
  std::function<void()> onRelease;
  // A double-click's second press, after it went to onMouseDown like the first.
  std::function<void(Qt::MouseButton, int, int)> onDoubleClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace quillet
