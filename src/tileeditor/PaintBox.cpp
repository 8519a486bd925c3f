/*
 * Passes Qt's paint and mouse events on to callbacks, each of which the owner may leave empty. A
 * press runs onPress before onMouseDown, so a gesture can be opened before its first change.
 */
#include "tileeditor/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillet {

PaintBox::PaintBox(QWidget* parent, const QRect& geometry) : QWidget(parent) {
  setGeometry(geometry);
  // Promises Qt that onPaint covers every pixel, so the background is not erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::BlankCursor);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

void PaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (onPaint) onPaint(painter);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
  if (onPress) onPress();
  const Qt::MouseButton b = event->button();
  if (!onMouseDown || (b != Qt::LeftButton && b != Qt::RightButton && b != Qt::MiddleButton)) {
    return;
  }
  const QPoint p = event->position().toPoint();
  onMouseDown(b, p.x(), p.y(), heldInputOf(*event));
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends the second press as a double-click event alone; without this call its release would
  // have no press before it.
  mousePressEvent(event);
  const QPoint p = event->position().toPoint();
  if (onDoubleClick) onDoubleClick(event->button(), p.x(), p.y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent*) {
  if (onRelease) onRelease();
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
  if (!onMouseMove) return;
  const QPoint p = event->position().toPoint();
  onMouseMove(p.x(), p.y(), heldInputOf(*event));
}

}  // namespace quillet
