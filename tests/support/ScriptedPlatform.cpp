#include "support/ScriptedPlatform.h"

#include <utility>

namespace quillet::test {

std::optional<QString> ScriptedPlatform::runFileDialog(const FileDialogSettings& settings) {
  dialogs.push_back(settings);
  if (dialogAnswers.empty()) {
    ++unscripted;
    return std::nullopt;
  }
  // Moved out member by member: copying the optional whole makes gcc warn of a QString it
  // thinks may be uninitialised.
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

}  // namespace quillet::test
