#include "platform/FilterString.h"

namespace quillet {

QStringList toQtNameFilters(const QString& filter) {
  QStringList result;
  const QStringList fields = filter.split('|');
  for (int i = 0; i < fields.size(); i += 2) {
    const QString description = fields[i].trimmed();
    if (i + 1 >= fields.size()) {
      if (!description.isEmpty()) result << description;
      break;
    }
    QStringList patterns;
    for (const QString& p : fields[i + 1].split(';')) {
      const QString trimmed = p.trimmed();
      if (!trimmed.isEmpty()) patterns << trimmed;
    }
    result << QStringLiteral("%1 (%2)").arg(description, patterns.join(' '));
  }
  return result;
}

}  // namespace quillet
