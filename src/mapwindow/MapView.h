#pragma once
// The map window's paint box `mapView`: shows mapBuffer at the window scale and the white block
// cursor frame on top of it. Mouse presses and moves go to the main window's handlers.
#include <QRect>
#include <QWidget>
#include <optional>

#include "core/Types.h"
#include "platform/BackBitmap.h"
#include "platform/PaintedPixels.h"
#include "platform/StretchBlit.h"

namespace quillet {

class MapWindow;
struct EditorState;
class EditHistory;
class EditorDocument;

class MapView : public QWidget {
  Q_OBJECT
 public:
  // Shows the map of `document`; presses and releases over the view begin and end the gestures of
  // `history`.
  MapView(MapWindow* window, const EditorDocument& document, EditHistory& history);

  // The frame drawn over the buffer (view pixels, right and bottom exclusive), or none.
  void setFrame(const std::optional<QRect>& frame);
  const std::optional<QRect>& frame() const { return frame_; }

  // What a repaint of the whole view shows, for less work: the frame goes and only the parts of
  // mapBuffer that differ from what was last painted are drawn again. Whatever changed the
  // buffer, every changed pixel is repainted.
  void showChanges();
  // What showChanges shows after the first visible cell moved by (cols, rows) and mapBuffer was
  // drawn anew from it: the pixels on screen are moved along and only the cells the move
  // uncovers are painted; anything else that differs is repainted as by showChanges.
  void showScrolled(int cols, int rows);
  // Frees the bitmap the view paints through (the shutdown frees every buffer).
  void releaseBitmap() { bitmap_.destroy(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // Draws the map pixels of `area` (map pixels), noting them as painted when `toScreen`.
  void paintMapArea(QPainter& painter, const QRect& area, int shift, bool toScreen);

  const EditorDocument& document_;
  const EditorState& state_;
  EditHistory& history_;
  MapWindow* window_;
  std::optional<QRect> frame_;
  // The rows of mapBuffer being painted, in the window's pixel format.
  BackBitmap bitmap_;
  StretchBlit stretch_;
  // mapBuffer as the screen shows it, keyed by the view scale.
  PaintedPixels painted_;
};

}  // namespace quillet
