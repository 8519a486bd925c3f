#pragma once
// The map window's paint box `VGA`: shows mapBuffer at the window scale and the white block
// cursor frame on top of it. Mouse presses and moves go to the main window's handlers.
#include <QRect>
#include <QWidget>
#include <optional>

namespace quillet {

class TForm1;

class MapView : public QWidget {
  Q_OBJECT
 public:
  explicit MapView(TForm1* form);

  // The frame drawn over the buffer (view pixels, right and bottom exclusive), or none.
  void setFrame(const std::optional<QRect>& frame);
  const std::optional<QRect>& frame() const { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  TForm1* form_;
  std::optional<QRect> frame_;
};

}  // namespace quillet
