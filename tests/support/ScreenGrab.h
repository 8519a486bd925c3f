#pragma once
// What the screen shows of a widget, as opposed to grab(), which paints the widget afresh. A
// repaint that was skipped or drawn from stale pixels shows up only here.
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace quillet::test {

// Delivers the pending repaints, then reads the widget's area back from its window.
inline QImage screenImage(QWidget* w) {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  QWidget* top = w->window();
  const QPoint at = w->mapTo(top, QPoint(0, 0));
  return top->screen()
      ->grabWindow(top->winId(), at.x(), at.y(), w->width(), w->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace quillet::test
