#include "support/ScriptedPlatform.h"

#include <QWidget>
#include <utility>

namespace quillet::test {

std::optional<QString> ScriptedPlatform::runFileDialog(const FileDialogSettings& settings) {
  dialogs.push_back(settings);
  if (dialogAnswers.empty()) {
    ++unscripted;
    return std::nullopt;
  }
  // The name is taken out of the optional, not the optional copied: gcc 12 takes the copied
  // QString for possibly uninitialised (-Wmaybe-uninitialized).
  const bool chosen = dialogAnswers.front().has_value();
  QString name = chosen ? std::move(*dialogAnswers.front()) : QString();
  dialogAnswers.pop_front();
  if (!chosen) return std::nullopt;
  return name;
}

Answer ScriptedPlatform::question(const QString& text, const QString& caption) {
  questions.push_back({text, caption});
  if (answers.empty()) {
    ++unscripted;
    return Answer::Cancel;
  }
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

QRect ScriptedPlatform::outerRect(const QWidget& window) {
  return framesKnown || framed.count(&window) ? window.frameGeometry() : window.geometry();
}

}  // namespace quillet::test
