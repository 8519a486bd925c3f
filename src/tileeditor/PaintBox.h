#pragma once
// A plain drawing area that hands its paint, mouse-down and mouse-move events to its owner.
// The mouse pointer is hidden over it, and moves arrive without a button held too.
#include <QWidget>
#include <functional>

namespace quillet {

class PaintBox : public QWidget {
 public:
  PaintBox(QWidget* parent, const QRect& geometry);

  std::function<void(QPainter&)> onPaint;
  // Left, right or middle button, in box coordinates.
  std::function<void(Qt::MouseButton, int, int)> onMouseDown;
  std::function<void(int, int)> onMouseMove;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace quillet
