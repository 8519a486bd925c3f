#include "tileeditor/ToolCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>

namespace quillet {
namespace {

constexpr int kSize = 32;

// A white shape with a black edge.
void drawShape(QPainter& p, const QPolygon& shape) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawPolygon(shape);
}

// A cross whose centre, the hot spot, is (7, 7): black arms with white edges.
void drawCross(QPainter& p) {
  p.fillRect(QRect(6, 0, 3, 15), Qt::white);
  p.fillRect(QRect(0, 6, 15, 3), Qt::white);
  p.fillRect(QRect(7, 0, 1, 15), Qt::black);
  p.fillRect(QRect(0, 7, 15, 1), Qt::black);
}

QPixmap pencil() {
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  // The body from the top right down to the tip at the bottom left, (0, 31).
  drawShape(p,
            QPolygon({QPoint(0, 31), QPoint(3, 22), QPoint(24, 1), QPoint(30, 7), QPoint(9, 28)}));
  // The wood's edge, the lead and the ferrule.
  p.drawLine(3, 22, 9, 28);
  p.fillRect(QRect(0, 28, 3, 3), Qt::black);
  p.drawLine(20, 5, 26, 11);
  return pm;
}

QPixmap fill() {
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  // A tilted bucket, and the paint running off its lip down to (2, 30).
  drawShape(p, QPolygon({QPoint(12, 4), QPoint(28, 14), QPoint(20, 28), QPoint(5, 19)}));
  p.drawLine(12, 4, 14, 0);
  p.drawLine(14, 0, 28, 9);
  p.drawLine(28, 9, 28, 14);
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(Qt::black);
  p.drawPolygon(QPolygon({QPoint(5, 19), QPoint(0, 22), QPoint(0, 29), QPoint(2, 30), QPoint(4, 29),
                          QPoint(4, 23), QPoint(8, 21)}));
  return pm;
}

QPixmap line() {
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  drawCross(p);
  p.setPen(QPen(Qt::white, 4));
  p.drawLine(16, 30, 30, 16);
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(16, 30, 30, 16);
  return pm;
}

QPixmap rectangle() {
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  drawCross(p);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 1));
  p.drawRect(QRect(15, 17, 16, 12));
  p.drawRect(QRect(18, 20, 10, 6));
  p.setPen(QPen(Qt::black, 2));
  p.drawRect(QRect(17, 19, 12, 8));
  return pm;
}

}  // namespace

QCursor toolCursor(DrawingTool tool) {
  switch (tool) {
    case DrawingTool::Pencil:
      return QCursor(pencil(), 0, 31);
    case DrawingTool::Fill:
      return QCursor(fill(), 2, 30);
    case DrawingTool::Line:
      return QCursor(line(), 7, 7);
    case DrawingTool::Rectangle:
      return QCursor(rectangle(), 7, 7);
  }
  return QCursor(Qt::CrossCursor);
}

}  // namespace quillet
