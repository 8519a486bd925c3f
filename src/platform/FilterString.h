#pragma once
#include <QString>
#include <QStringList>

namespace quillet {

// Turns "description|pattern|description|pattern" (patterns in one field separated by ";")
// into Qt's name filters "description (pattern pattern)". A trailing description without a
// pattern stands alone; text in a pattern field that is no file pattern (it holds blanks or
// parentheses) is left out.
QStringList toQtNameFilters(const QString& filter);

}  // namespace quillet
