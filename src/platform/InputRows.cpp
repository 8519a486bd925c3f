/*
 * Derives labels, tooltips and guide lines from a table of input rows, and tells whether the table
 * lists a key.
 */
#include "platform/InputRows.h"

#include <QKeySequence>
#include <QStringList>
#include <cstring>

namespace quillet {

QString inputLabel(const InputRow& row) {
  if (row.label) return QString::fromUtf8(row.label);
  QStringList names;
  for (const QKeyCombination& k : row.keys) {
    names.push_back(QKeySequence(k).toString(QKeySequence::NativeText));
  }
  return names.join(QStringLiteral(" / "));
}

bool rowsTakeKey(const std::vector<InputRow>& rows, int key) {
  for (const InputRow& row : rows) {
    for (const QKeyCombination& k : row.keys) {
      // key() leaves out the modifiers, so a row for Shift+Left also matches plain Left.
      if (k.key() == key) return true;
    }
  }
  return false;
}

QString areaTooltip(const std::vector<InputRow>& rows, const char* area) {
  QStringList lines;
  for (const InputRow& row : rows) {
    // Areas are compared by their text, since equal literals need not share an address.
    if (row.inTooltip && std::strcmp(row.area, area) == 0) {
      lines.push_back(inputLabel(row) + QStringLiteral(": ") + row.action);
    }
  }
  return lines.join(QLatin1Char('\n'));
}

void appendGuideLines(const std::vector<InputRow>& rows, std::vector<GuideLine>& lines) {
  for (const InputRow& row : rows) {
    lines.push_back({QString::fromUtf8(row.area), inputLabel(row), row.action});
  }
}

}  // namespace quillet
