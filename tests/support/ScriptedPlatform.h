#pragma once
// The test platform: answers dialogs and questions from a script and records every call.
#include <QString>
#include <deque>
#include <optional>
#include <set>
#include <vector>

#include "platform/Platform.h"

namespace quillet::test {

class ScriptedPlatform final : public Platform {
 public:
  struct Question {
    QString text;
    QString caption;
  };

  // Script: the next dialog returns this path (or cancels), the next question this answer.
  void chooseFile(const QString& path) { dialogAnswers.push_back(path); }
  void cancelDialog() { dialogAnswers.push_back(std::nullopt); }
  void answer(Answer a) { answers.push_back(a); }

  std::optional<QString> runFileDialog(const FileDialogSettings& settings) override;
  void notice(const QString& text) override { notices.push_back(text); }
  Answer question(const QString& text, const QString& caption) override;
  bool ctrlHeld() override { return ctrl; }
  bool leftButtonHeld() override { return left; }
  bool rightButtonHeld() override { return right; }
  // The frame geometry; while `framesKnown` is false, for the windows not yet in `framed`, the
  // bare client rectangle, as a window system tells it before the window manager has put its
  // frame around a new window.
  QRect outerRect(const QWidget& window) override;

  // Held state as the handlers will read it.
  bool ctrl = false;
  bool left = false;
  bool right = false;
  bool framesKnown = true;
  std::set<const QWidget*> framed;

  // What happened.
  std::vector<FileDialogSettings> dialogs;
  std::vector<QString> notices;
  std::vector<Question> questions;

  // Unscripted dialogs cancel and unscripted questions answer Cancel, and both are counted
  // here so a test can tell that it forgot to script one.
  int unscripted = 0;

  std::deque<std::optional<QString>> dialogAnswers;
  std::deque<Answer> answers;
};

}  // namespace quillet::test
