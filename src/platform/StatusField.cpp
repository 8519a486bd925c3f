/*
 * Paints a single line of text itself, so that a changed text leads to a repaint and never to a
 * new layout.
 */
#include "platform/StatusField.h"

#include <QFontMetrics>
#include <QPainter>

namespace quillet {

StatusField::StatusField(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void StatusField::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
}

QSize StatusField::sizeHint() const {
  // Independent of the text: a long one is clipped at the field's edge instead of widening it.
  return QSize(minimumWidth(), fontMetrics().height());
}

QSize StatusField::minimumSizeHint() const {
  return sizeHint();
}

void StatusField::paintEvent(QPaintEvent*) {
  if (text_.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rect().adjusted(kIndent, 0, 0, 0),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

}  // namespace quillet
