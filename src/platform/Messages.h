#pragma once
// The catalogue's texts (core/MessageCatalogue.h) as Qt strings, and the functions that show them
// through the platform seam. A text with a file name takes it in place of %1.
#include <QString>
#include <QStringList>

#include "core/MessageCatalogue.h"
#include "platform/Platform.h"

namespace quillet {

// The text of `message`, with `path` in place of %1 where it has one.
QString messageText(Message message, const QString& path = {});

// The text of `message` with `values` in place of %1, %2, ... in order.
QString messageWith(Message message, const QStringList& values);

// A notice with one OK button.
void showNotice(Platform& platform, Message message, const QString& path = {});
// A question with Yes, No and Cancel under `caption`.
Answer askQuestion(Platform& platform, Message question, Message caption, const QString& path = {});

}  // namespace quillet
