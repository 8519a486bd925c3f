#pragma once
// The map view's scroll bars. A step of the view moves only the slider, so only the slider's
// old and new places are repainted, and they are drawn as plain fills: the style's own drawing
// of a bar as tall as the view at 4:1 (960 pixels, gradients and all) cost several times the
// repaint of the view itself on every step. The style still lays the bar out and handles the
// mouse, so it works as every scroll bar does.
#include <QScrollBar>

namespace quillet {

class MapScrollBar : public QScrollBar {
  Q_OBJECT
 public:
  MapScrollBar(Qt::Orientation orientation, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void sliderChange(SliderChange change) override;

 private:
  QRect sliderRect() const;
  QRect shownSlider_;
};

}  // namespace quillet
