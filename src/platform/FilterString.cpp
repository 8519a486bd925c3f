#include "platform/FilterString.h"

namespace quillet {
namespace {

// A pattern field may hold text that is no file pattern, such as the next filter's
// description after a misplaced ';'; such text would make Qt read the whole line as
// patterns, so it is left out.
bool isFilePattern(const QString& p) {
  if (p.isEmpty()) return false;
  for (const QChar c : p) {
    if (c.isSpace() || c == '(' || c == ')') return false;
  }
  return true;
}

// "*.*" asks for every file, but on this system it matches only names with a dot, and tile
// dumps often have none.
QString everyFile(const QString& pattern) {
  return pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
}

}  // namespace

QStringList toQtNameFilters(const QString& filter) {
  QStringList result;
  const QStringList fields = filter.split('|');
  for (int i = 0; i < fields.size(); i += 2) {
    const QString description = fields[i].trimmed();
    if (i + 1 >= fields.size()) {
      // A description that is itself a pattern, left over by a misplaced ';', stays as it is
      // shown and gets that pattern.
      if (isFilePattern(description) && description.contains('*')) {
        result << QStringLiteral("%1 (%2)").arg(description, everyFile(description));
      } else if (!description.isEmpty()) {
        result << description;
      }
      break;
    }
    QStringList patterns;
    for (const QString& p : fields[i + 1].split(';')) {
      const QString trimmed = p.trimmed();
      if (isFilePattern(trimmed)) patterns << everyFile(trimmed);
    }
    if (patterns.isEmpty()) {
      result << description;
    } else {
      result << QStringLiteral("%1 (%2)").arg(description, patterns.join(' '));
    }
  }
  return result;
}

}  // namespace quillet
