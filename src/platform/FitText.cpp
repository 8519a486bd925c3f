/*
 * Steps a font's point size down until a text fits a width.
 */
#include "platform/FitText.h"

#include <QFontMetrics>
#include <QWidget>

namespace quillet {

void shrinkFontToFit(QWidget* widget, const QString& text, int width) {
  widget->setFont(fontToFit(widget->font(), text, width));
}

QFont fontToFit(QFont font, const QString& text, int width) {
  // A font sized in pixels reports -1 points, so the search starts from 9.
  qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
  while (size > 6.0 && QFontMetrics(font).horizontalAdvance(text) > width) {
    size -= 0.5;
    font.setPointSizeF(size);
  }
  return font;
}

}  // namespace quillet
