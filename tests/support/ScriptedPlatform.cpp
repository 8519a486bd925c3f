/*
 * Stands in for the user: each dialog call records its arguments first, then takes the front entry
 * of its own queue of answers. An empty queue adds to unscripted and gives a cancel, so a test
 * does not block waiting for input. A queued nullopt is a scripted cancel and is not counted.
 * Answers are used up in the order queued, separately for each kind of dialog, so the order
 * between different kinds is not checked here.
 */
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
  // The move leaves an engaged optional with an emptied string, which pop_front then removes;
  // chosen was read beforehand because the result still depends on it after the pop.
  QString name = chosen ? std::move(*dialogAnswers.front()) : QString();
  dialogAnswers.pop_front();
  if (!chosen) return std::nullopt;
  return name;
}

// An unscripted question and a scripted Cancel return the same value; only the unscripted count
// tells them apart.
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

std::optional<std::uint16_t> ScriptedPlatform::editColour(
    const ColourEditRequest& request, const std::function<void(std::uint16_t)>& preview) {
  colourRequests.push_back(request);
  if (colourAnswers.empty()) {
    ++unscripted;
    return std::nullopt;
  }
  // Copied and removed before the callbacks run, so a callback may queue more answers or open
  // another colour dialog without disturbing the steps being walked.
  const ColourAnswer answer = colourAnswers.front();
  colourAnswers.pop_front();
  for (const std::uint16_t word : answer.steps) {
    preview(word);
    // Runs after preview and so sees what the preview changed. Both also run for a dialog that
    // ends in Cancel, where the caller learns of the cancel only from the nullopt.
    if (whileColourShown) whileColourShown(word);
  }
  // OK without steps has no last word to return, so it acts as a cancel, though unscripted stays
  // as it is.
  if (!answer.ok || answer.steps.empty()) return std::nullopt;
  return answer.steps.back();
}

std::optional<int> ScriptedPlatform::pickNesColour(const NesColourRequest& request) {
  nesColourRequests.push_back(request);
  if (nesColourAnswers.empty()) {
    ++unscripted;
    return std::nullopt;
  }
  const std::optional<int> answer = nesColourAnswers.front();
  nesColourAnswers.pop_front();
  return answer;
}

std::optional<QString> ScriptedPlatform::askText(const QString& caption, const QString& prompt,
                                                 const QString& initial) {
  textRequests.push_back({caption, prompt, initial});
  if (textAnswers.empty()) {
    ++unscripted;
    return std::nullopt;
  }
  // As in runFileDialog: the text taken out of the optional, not the optional copied.
  const bool typed = textAnswers.front().has_value();
  QString text = typed ? std::move(*textAnswers.front()) : QString();
  textAnswers.pop_front();
  if (!typed) return std::nullopt;
  return text;
}

std::optional<MapLayout> ScriptedPlatform::askMapLayout(const MapLayout& current) {
  layoutRequests.push_back(current);
  if (layoutAnswers.empty()) {
    ++unscripted;
    return std::nullopt;
  }
  const std::optional<MapLayout> layout = layoutAnswers.front();
  layoutAnswers.pop_front();
  return layout;
}

QRect ScriptedPlatform::outerRect(const QWidget& window) {
  // frameGeometry includes the window manager's frame, geometry does not. Adding a window to
  // framed makes its frame appear while framesKnown is still false.
  return framesKnown || framed.count(&window) ? window.frameGeometry() : window.geometry();
}

std::optional<QStringList> ScriptedPlatform::askTexts(const QString& caption,
                                                      const std::vector<TextField>& fields) {
  textsRequests.push_back({caption, fields});
  if (textsAnswers.empty()) {
    ++unscripted;
    return std::nullopt;
  }
  // As in askText: the texts taken out of the optional, not the optional copied.
  const bool typed = textsAnswers.front().has_value();
  QStringList texts = typed ? std::move(*textsAnswers.front()) : QStringList();
  textsAnswers.pop_front();
  if (!typed) return std::nullopt;
  return texts;
}

std::optional<std::vector<int>> ScriptedPlatform::askChoices(const QString& caption,
                                                             const std::vector<ChoiceList>& lists) {
  choiceRequests.push_back({caption, lists});
  if (choiceAnswers.empty()) {
    ++unscripted;
    return std::nullopt;
  }
  // As in askText: the items taken out of the optional, not the optional copied.
  const bool chosen = choiceAnswers.front().has_value();
  std::vector<int> items = chosen ? std::move(*choiceAnswers.front()) : std::vector<int>();
  choiceAnswers.pop_front();
  if (!chosen) return std::nullopt;
  return items;
}

std::optional<PictureImportChoices> ScriptedPlatform::askPictureImport(
    const PictureImportChoices& initial) {
  importRequests.push_back(initial);
  if (importAnswers.empty()) {
    ++unscripted;
    return std::nullopt;
  }
  const std::optional<PictureImportChoices> answer = importAnswers.front();
  importAnswers.pop_front();
  return answer;
}

}  // namespace quillet::test
