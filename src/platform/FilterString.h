#pragma once
#include <QString>
#include <QStringList>

namespace quillet {

// Turns "description|pattern|description|pattern" (patterns in one field separated by ";")
// into Qt's name filters "description (pattern pattern)". A trailing description without a
// pattern stands alone, or when it is a wildcard pattern itself gets that pattern; text in a
// pattern field that is no file pattern (it holds blanks or parentheses) is left out. "*.*" becomes
// "*", which also matches names without a dot.
QStringList toQtNameFilters(const QString& filter);

}  // namespace quillet
