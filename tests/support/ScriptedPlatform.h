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
  struct TextRequest {
    QString caption;
    QString prompt;
    QString initial;
  };

  // Script: the next dialog returns this path (or cancels), the next question this answer.
  void chooseFile(const QString& path) { dialogAnswers.push_back(path); }
  void cancelDialog() { dialogAnswers.push_back(std::nullopt); }
  void answer(Answer a) { answers.push_back(a); }
  // The next text input returns this text (or cancels).
  void typeText(const QString& text) { textAnswers.push_back(text); }
  void cancelText() { textAnswers.push_back(std::nullopt); }
  // The next dialog of text fields returns these texts (or cancels).
  void typeTexts(QStringList texts) { textsAnswers.push_back(std::move(texts)); }
  void cancelTexts() { textsAnswers.push_back(std::nullopt); }
  // The next dialog of choices returns these items (or cancels).
  void choose(std::vector<int> items) { choiceAnswers.push_back(std::move(items)); }
  void cancelChoices() { choiceAnswers.push_back(std::nullopt); }
  // The next map layout dialog returns this layout (or cancels).
  void setMapLayout(const MapLayout& layout) { layoutAnswers.push_back(layout); }
  void cancelMapLayout() { layoutAnswers.push_back(std::nullopt); }

  // The next options dialog of the picture import closes with these options (or cancels).
  void setImportOptions(const PictureImportChoices& c) { importAnswers.push_back(c); }
  void cancelImportOptions() { importAnswers.push_back(std::nullopt); }

  // The next colour dialog sets each word of `steps` in turn (a live preview of each), then
  // closes with OK on the last one, or with Cancel.
  void setColour(std::vector<std::uint16_t> steps) {
    colourAnswers.push_back({std::move(steps), true});
  }
  void cancelColour(std::vector<std::uint16_t> steps = {}) {
    colourAnswers.push_back({std::move(steps), false});
  }

  // The next NES colour dialog closes with OK on colour number `number`, or with Cancel.
  void chooseNesColour(int number) { nesColourAnswers.push_back(number); }
  void cancelNesColour() { nesColourAnswers.push_back(std::nullopt); }

  std::optional<QString> runFileDialog(const FileDialogSettings& settings) override;
  void notice(const QString& text) override { notices.push_back(text); }
  Answer question(const QString& text, const QString& caption) override;
  std::optional<QString> askText(const QString& caption, const QString& prompt,
                                 const QString& initial) override;
  std::optional<QStringList> askTexts(const QString& caption,
                                      const std::vector<TextField>& fields) override;
  std::optional<std::vector<int>> askChoices(const QString& caption,
                                             const std::vector<ChoiceList>& lists) override;
  std::optional<MapLayout> askMapLayout(const MapLayout& current) override;
  std::optional<std::uint16_t> editColour(
      const ColourEditRequest& request, const std::function<void(std::uint16_t)>& preview) override;
  std::optional<PictureImportChoices> askPictureImport(
      const PictureImportChoices& initial) override;
  std::optional<int> pickNesColour(const NesColourRequest& request) override;
  bool ctrlHeld() override { return ctrl; }
  bool leftButtonHeld() override { return left; }
  bool rightButtonHeld() override { return right; }
  // The frame geometry; while `framesKnown` is false, for the windows not yet in `framed`, the
  // bare client rectangle, as a window system tells it before the window manager has put its
  // frame around a new window.
  QRect outerRect(const QWidget& window) override;
  // Recorded in pointerMoves; the pointer itself stays.
  void movePointer(QPoint global) override { pointerMoves.push_back(global); }

  // Held state as the handlers will read it.
  bool ctrl = false;
  bool left = false;
  bool right = false;
  bool framesKnown = true;
  std::set<const QWidget*> framed;

  // What happened.
  std::vector<FileDialogSettings> dialogs;
  std::vector<QString> notices;
  std::vector<QPoint> pointerMoves;
  std::vector<Question> questions;
  std::vector<TextRequest> textRequests;
  struct TextsRequest {
    QString caption;
    std::vector<TextField> fields;
  };
  std::vector<TextsRequest> textsRequests;
  struct ChoiceRequest {
    QString caption;
    std::vector<ChoiceList> lists;
  };
  std::vector<ChoiceRequest> choiceRequests;
  std::vector<ColourEditRequest> colourRequests;
  std::vector<PictureImportChoices> importRequests;  // the options each dialog started on
  std::vector<MapLayout> layoutRequests;             // the layout each map layout dialog started at
  std::vector<NesColourRequest> nesColourRequests;
  // Runs after each preview of a colour dialog, while it is open.
  std::function<void(std::uint16_t)> whileColourShown;

  // Unscripted dialogs and text inputs cancel and unscripted questions answer Cancel, and all are
  // counted here so a test can tell that it forgot to script one.
  int unscripted = 0;

  std::deque<std::optional<QString>> dialogAnswers;
  std::deque<Answer> answers;
  std::deque<std::optional<QString>> textAnswers;
  std::deque<std::optional<QStringList>> textsAnswers;
  std::deque<std::optional<std::vector<int>>> choiceAnswers;
  std::deque<std::optional<PictureImportChoices>> importAnswers;
  std::deque<std::optional<MapLayout>> layoutAnswers;
  struct ColourAnswer {
    std::vector<std::uint16_t> steps;
    bool ok;
  };
  std::deque<ColourAnswer> colourAnswers;
  std::deque<std::optional<int>> nesColourAnswers;
};

}  // namespace quillet::test
