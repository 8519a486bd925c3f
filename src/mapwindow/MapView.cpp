#include "mapwindow/MapView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "core/EditorState.h"
#include "mapwindow/TForm1.h"
#include "platform/BackBitmap.h"

namespace quillet {
namespace {
const QColor kFrameColour(255, 255, 255);
}

MapView::MapView(TForm1* form) : QWidget(form), form_(form) {
  setObjectName(QStringLiteral("VGA"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::BlankCursor);
}

void MapView::setFrame(const std::optional<QRect>& frame) {
  if (frame_) update(*frame_);
  frame_ = frame;
  if (frame_) update(*frame_);
}

void MapView::paintEvent(QPaintEvent* event) {
  const EditorState& s = editor();
  QPainter painter(this);
  if (s.mapBuffer.size() < static_cast<std::size_t>(kMapBufferPixels)) return;

  // Each dirty rectangle is refilled from the map pixels under it: those rows of mapBuffer go
  // through the shared bitmap and are drawn at the view scale (plain pixel repetition).
  const int shift = s.viewScale;
  const QRect view(0, 0, kMapBufferWidth << shift, kMapBufferHeight << shift);
  BackBitmap& bitmap = backBitmap();
  for (const QRect& dirty : event->region()) {
    const QRect area = dirty & view;
    if (area.isEmpty()) continue;
    const int x0 = area.left() >> shift;
    const int y0 = area.top() >> shift;
    const int x1 = area.right() >> shift;
    const int y1 = area.bottom() >> shift;
    bitmap.setSize(x1 - x0 + 1, y1 - y0 + 1);
    bitmap.copyFrom(s.mapBuffer.data() + y0 * kMapBufferWidth + x0, kMapBufferWidth);
    painter.drawImage(
        QRect(x0 << shift, y0 << shift, bitmap.width() << shift, bitmap.height() << shift),
        bitmap.image());
  }

  // The cursor frame: one screen pixel wide on the outermost pixels of its rectangle.
  if (frame_ && !frame_->isEmpty()) {
    const QRect& f = *frame_;
    painter.fillRect(QRect(f.left(), f.top(), f.width(), 1), kFrameColour);
    painter.fillRect(QRect(f.left(), f.bottom(), f.width(), 1), kFrameColour);
    painter.fillRect(QRect(f.left(), f.top(), 1, f.height()), kFrameColour);
    painter.fillRect(QRect(f.right(), f.top(), 1, f.height()), kFrameColour);
  }
}

void MapView::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  form_->FormMouseDown(event->button(), p.x(), p.y());
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  form_->FormMouseMove(p.x(), p.y());
}

}  // namespace quillet
