#include "platform/Messages.h"

namespace quillet {

QString messageText(Message message, const QString& path) {
  QString text = QString::fromUtf8(messageTemplate(message));
  // A text without %1 is shown as it is.
  const qsizetype at = text.indexOf(QStringLiteral("%1"));
  if (at >= 0) text.replace(at, 2, path);
  return text;
}

QString messageWith(Message message, const QStringList& values) {
  // A count of 1 reads in the singular.
  const char* one =
      values.isEmpty() || values[0] != QLatin1String("1") ? nullptr : messageSingular(message);
  QString text = QString::fromUtf8(one ? one : messageTemplate(message));
  // From the last place to the first, so that %1 never matches the start of a %1x.
  for (qsizetype i = values.size(); i >= 1; --i) {
    const QString mark = QLatin1Char('%') + QString::number(i);
    const qsizetype at = text.indexOf(mark);
    if (at >= 0) text.replace(at, mark.size(), values[i - 1]);
  }
  return text;
}

// Carries one value at most. A notice with several values is built with messageWith and given to
// platform.notice directly.
void showNotice(Platform& platform, Message message, const QString& path) {
  platform.notice(messageText(message, path));
}

// The path goes into the question only, so a %1 in the caption would be shown as it is. The
// platform's answer is returned unchanged, Cancel included.
Answer askQuestion(Platform& platform, Message question, Message caption, const QString& path) {
  return platform.question(messageText(question, path), messageText(caption));
}

}  // namespace quillet
