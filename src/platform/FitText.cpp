/*
 * Lowers a widget's font in half-point steps until a text fits.
 */
#include "platform/FitText.h"

#include <QFontMetrics>
#include <QWidget>

namespace quillet {

void shrinkFontToFit(QWidget* widget, const QString& text, int width) {
  QFont font = widget->font();
  // pointSizeF is -1 for a font sized in pixels; steps then start from 9.
  qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
  while (size > 6.0 && QFontMetrics(font).horizontalAdvance(text) > width) {
    size -= 0.5;
    font.setPointSizeF(size);
  }
  widget->setFont(font);
}

}  // namespace quillet
