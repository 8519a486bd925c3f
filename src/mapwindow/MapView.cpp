/*
 * Draws the map picture from mapBuffer, enlarged by the view scale, then lays the grid, the
 * palette area lines and the cursor frame over it. To keep repaints small, painted_ holds the map
 * pixels last put on screen; showChanges and showScrolled compare mapBuffer with it and ask for
 * the differing parts, and paintEvent brings the record up to date. The overlays are in neither
 * buffer, so a change to them needs its own update call. Mouse and wheel input goes on to the
 * window, with a press and its release enclosing one history gesture.
 */
#include "mapwindow/MapView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cstdlib>

#include "core/EditorState.h"
#include "document/EditHistory.h"
#include "document/EditorDocument.h"
#include "mapwindow/MapInputs.h"
#include "mapwindow/MapWindow.h"
#include "platform/BackBitmap.h"
#include "platform/GridLines.h"

namespace quillet {
namespace {
const QColor kFrameColour(255, 255, 255);
constexpr int kMaxViewScale = 2;
constexpr int kCellPixels = 8;

// Painting and comparing read mapBuffer through a raw pointer, so both first need it to hold a
// full view of pixels.
bool haveMapBuffer(const EditorState& s) {
  return s.mapBuffer.size() >= static_cast<std::size_t>(kMapBufferPixels);
}
}  // namespace

MapView::MapView(MapWindow* window, const EditorDocument& document, EditHistory& history)
    : QWidget(window),
      document_(document),
      state_(document.state()),
      history_(history),
      window_(window),
      stretch_(QSize(kMapBufferWidth << kMaxViewScale, kMapBufferHeight << kMaxViewScale)),
      painted_(kMapBufferWidth, kMapBufferHeight) {
  setObjectName(QStringLiteral("mapView"));
  // Qt does not clear the background before a paint, so the stretched map has to cover the area
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Moves must arrive with no button held too, as the frame and the status text follow the
  // pointer.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::BlankCursor);
  setToolTip(areaTooltip(mapWindowInputs(), kMapArea));
}

void MapView::setFrame(const std::optional<QRect>& frame) {
  // The old rectangle is asked for before it is replaced, or its white lines would stay on screen.
  if (frame_) update(*frame_);
  frame_ = frame;
  if (frame_) update(*frame_);
}

void MapView::showChanges() {
  // The comparison below cannot find the frame's pixels, as they are not in mapBuffer.
  setFrame(std::nullopt);
  const EditorState& s = state_;
  const int shift = s.viewScale;
  if (!haveMapBuffer(s) || !painted_.knows(shift)) {
    update();
    return;
  }
  painted_.forEachChange(s.mapBuffer.data(), kCellPixels, [&](const QRect& r) {
    update(QRect(r.x() << shift, r.y() << shift, r.width() << shift, r.height() << shift));
  });
}

void MapView::showScrolled(int cols, int rows) {
  const EditorState& s = state_;
  const int shift = s.viewScale;
  // A move of a whole view or more leaves no cell on screen to reuse.
  const bool movable = haveMapBuffer(s) && painted_.knows(shift) && std::abs(cols) < kMapMaxCols &&
                       std::abs(rows) < kMapMaxRows;
  if (movable && (cols != 0 || rows != 0)) {
    // The frame's pixels move with the rest; the area asked for here moves with them.
    setFrame(std::nullopt);
    // The record moves in map pixels and the screen in view pixels, by the same distance: one row
    // down at scale 1 is -8 here and -16 in scroll.
    painted_.shift(-cols * kCellPixels, -rows * kCellPixels);
    scroll(-cols * (kCellPixels << shift), -rows * (kCellPixels << shift));
  }
  showChanges();
}

void MapView::paintMapArea(QPainter& painter, const QRect& area, int shift, bool toScreen) {
  const EditorState& s = state_;
  // The rows under the area go through the view's bitmap; the stretch turns each map pixel
  // into a block of the view scale in the window's own pixel format.
  BackBitmap& bitmap = bitmap_;
  bitmap.setSize(kMapBufferWidth, kMapBufferHeight);
  // Whole rows are copied, but just those the area touches; the others may hold older pixels.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    bitmap.setRow(y, s.mapBuffer.data() + y * kMapBufferWidth);
  }
  stretch_.draw(painter, bitmap.image(), area, 1 << shift);
  if (toScreen) painted_.notePainted(s.mapBuffer.data(), area);
}

void MapView::paintEvent(QPaintEvent* event) {
  const EditorState& s = state_;
  QPainter painter(this);
  if (!haveMapBuffer(s)) return;

  const int shift = s.viewScale;
  const QRect view(0, 0, kMapBufferWidth << shift, kMapBufferHeight << shift);
  // Only what reaches the screen counts as painted; grab() draws a picture of its own.
  const bool toScreen = paintsToScreen(painter, *this);
  if (toScreen) painted_.beginPaint(shift, event->region().contains(view));
  for (const QRect& dirty : event->region()) {
    const QRect area = dirty & view;
    if (area.isEmpty()) continue;
    // Both edges are inclusive and round outwards to whole map pixels: at scale 2, view pixels 5
    // to 9 give map pixels 1 to 2, a width of 2.
    const int x0 = area.left() >> shift;
    const int y0 = area.top() >> shift;
    const int x1 = area.right() >> shift;
    const int y1 = area.bottom() >> shift;
    paintMapArea(painter, QRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1), shift, toScreen);
    if (s.showGrid) {
      drawGridLines(painter, area, kMapBufferWidth / kCellPixels, kMapBufferHeight / kCellPixels,
                    kCellPixels << shift);
    }
    if (s.showNesAreas && document_.mapKind().hasPaletteAreas()) {
      // These areas are fixed to map cells, so their lines need the scroll position, unlike the
      // grid's.
      drawAttributeAreaLines(painter, area, kMapBufferWidth / kCellPixels,
                             kMapBufferHeight / kCellPixels, kCellPixels << shift, s.mapScroll.col,
                             s.mapScroll.row);
    }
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
  // The gesture opens before the window handles the press, so that the first placed cell belongs
  // to it.
  history_.beginGesture();
  const QPoint p = event->position().toPoint();
  window_->mousePressedAt(event->button(), p.x(), p.y());
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // A move event's button() is empty, so the held buttons are passed instead to continue a drag.
  window_->mouseMovedTo(p.x(), p.y(), heldInputOf(*event));
}

void MapView::mouseReleaseEvent(QMouseEvent*) {
  history_.endGesture();
}

void MapView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers().testFlag(Qt::ControlModifier)) {
    window_->wheelZoomed(event->angleDelta().y(), event->position().toPoint());
    event->accept();
    return;
  }
  window_->wheelTurned(event->angleDelta(), event->modifiers().testFlag(Qt::ShiftModifier));
  event->accept();
}

}  // namespace quillet
