#include "support/ScriptedPlatform.h"

#include <QWidget>

namespace quillet::test {

std::optional<QString> ScriptedPlatform::runFileDialog(const FileDialogSettings& settings) {
  dialogs.push_back(settings);
  if (dialogAnswers.empty()) {
    ++unscripted;
    return std::nullopt;
  }
  std::optional<QString> a = dialogAnswers.front();
  dialogAnswers.pop_front();
  return a;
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
  return framesKnown ? window.frameGeometry() : window.geometry();
}

}  // namespace quillet::test
