/*
 * Draws a scroll bar as plain fills and keeps the repaint after a step small. A change of value
 * asks only for the slider's last drawn place and its new one; painting then records where the
 * slider was drawn, for the next change to start from. The places of the buttons and the slider
 * come from the style.
 */
#include "mapwindow/MapScrollBar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace quillet {

MapScrollBar::MapScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
  // Qt no longer clears the background before a paint, so paintEvent has to cover the whole dirty
  // rectangle itself; its first fill does.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect MapScrollBar::sliderRect() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

void MapScrollBar::sliderChange(SliderChange change) {
  // Other changes, such as a new range, can alter the slider's length or the whole bar, so they
  // take the base class's way.
  if (change != SliderValueChange || !isVisible()) {
    QScrollBar::sliderChange(change);
    return;
  }
  // The value moved the slider and nothing else: its old and new places are all that change.
  update(shownSlider_ | sliderRect());
}

void MapScrollBar::paintEvent(QPaintEvent* event) {
  QStyleOptionSlider option;
  initStyleOption(&option);
  QPainter painter(this);
  const QPalette& colours = palette();
  painter.fillRect(event->rect(), colours.color(QPalette::Dark));
  for (const QStyle::SubControl part : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
    const QRect button = style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
    if (!button.intersects(event->rect())) continue;
    painter.fillRect(button, colours.color(QPalette::Button));
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = button.adjusted(3, 3, -3, -3);
    const bool back = part == QStyle::SC_ScrollBarSubLine;
    const QStyle::PrimitiveElement element =
        orientation() == Qt::Vertical
            ? (back ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown)
            : (back ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight);
    style()->drawPrimitive(element, &arrow, &painter, this);
  }
  // The place drawn, not the place last asked for: if the value moves twice before a paint, both
  // updates still include the slider that is on screen.
  shownSlider_ =
      style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  painter.fillRect(shownSlider_.adjusted(1, 1, -1, -1), isSliderDown()
                                                            ? colours.color(QPalette::Highlight)
                                                            : colours.color(QPalette::Button));
}

}  // namespace quillet
