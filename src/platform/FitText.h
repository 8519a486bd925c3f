#pragma once
// Controls keep their designed sizes; on a desktop whose default font is larger than the one
// they were laid out for, their text is set in a smaller size so that it still fits.
#include <QFont>
#include <QString>

class QWidget;

namespace quillet {

// Lowers the point size of `widget`'s font until `text` is at most `width` pixels wide (not
// below 6 points). A font that already fits is left as it is.
void shrinkFontToFit(QWidget* widget, const QString& text, int width);
// `font`, or a smaller size of it in which `text` is at most `width` pixels wide, as above.
QFont fontToFit(QFont font, const QString& text, int width);

}  // namespace quillet
