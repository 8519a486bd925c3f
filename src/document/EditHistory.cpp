#include "document/EditHistory.h"

#include <QAction>
#include <vector>

#include "document/EditStep.h"
#include "document/EditorDocument.h"

namespace quillet {

EditHistory::EditHistory(EditorDocument& document, QObject* parent)
    : QObject(parent), document_(document) {
  // QUndoStack takes a limit only while it is empty, so this comes before any push.
  stack_.setUndoLimit(kUndoLimit);
  wasModified_ = modifiedFlags();
  for (int f = 0; f < CleanMarks::kFiles; ++f) {
    if (wasModified_[f]) cleanMarks_.forget(f);
  }
  connect(&document, &EditorDocument::modifiedChanged, this, &EditHistory::noteModifiedChange);
}

EditHistory::~EditHistory() = default;

std::array<bool, CleanMarks::kFiles> EditHistory::modifiedFlags() const {
  const EditorState& s = document_.state();
  return {s.mainMap.modified != 0, s.banks[0].modified != 0, s.banks[1].modified != 0};
}

void EditHistory::setModified(int f, bool modified) {
  if (f == 0) {
    document_.setMapModified(modified);
  } else {
    document_.setBankModified(f - 1, modified);
  }
}

void EditHistory::noteModifiedChange() {
  // While a step runs, the document's own signals are ignored; changeStack settles the flags once
  // at the end.
  if (!changingStack_) noteFlags(false);
}

void EditHistory::noteFlags(bool byStep) {
  const std::array<bool, CleanMarks::kFiles> now = modifiedFlags();
  for (int f = 0; f < CleanMarks::kFiles; ++f) {
    // A save or a read leaves the file as on disk; a change made without a step has no place
    // in the history that undo could come back to.
    if (!now[f]) {
      cleanMarks_.mark(stack_, f);
    } else if (!wasModified_[f] && !byStep) {
      cleanMarks_.forget(f);
    }
  }
  wasModified_ = now;
}

template <typename Change>
void EditHistory::changeStack(Change change) {
  // A change begun inside another is only run, and the outer one settles the flags.
  if (changingStack_) {
    change();
    return;
  }
  changingStack_ = true;
  std::array<CleanMarks::Point, CleanMarks::kFiles> before;
  for (int f = 0; f < CleanMarks::kFiles; ++f) before[f] = cleanMarks_.current(stack_, f);
  change();
  // Only the files whose content the change moved get their flag from it.
  for (int f = 0; f < CleanMarks::kFiles; ++f) {
    const int clean = cleanMarks_.clean(stack_, f);
    // With an unknown mark the flag stays as the step itself left it.
    if (clean < 0 || cleanMarks_.current(stack_, f) == before[f]) continue;
    if (modifiedFlags()[f] != (clean == 0)) setModified(f, clean == 0);
  }
  changingStack_ = false;
  noteFlags(true);
}

void EditHistory::push(std::unique_ptr<EditStep> step) {
  if (!step) return;
  step->gesture_ = gesture_;
  step->serial_ = ++lastSerial_;
  cleanMarks_.notePush(stack_, *step);
  changeStack([&] {
    // A push past the limit takes the oldest command off, applied: its files keep its content.
    const QUndoCommand* bottom = stack_.index() > 0 ? stack_.command(0) : nullptr;
    const CleanMarks before = cleanMarks_;
    if (bottom && stack_.index() >= kUndoLimit) cleanMarks_.keepApplied(*bottom);
    stack_.push(step.release());
    // Still there (the step merged, or the stack held fewer than the limit): nothing left.
    const QUndoCommand* first = stack_.count() > 0 ? stack_.command(0) : nullptr;
    if (bottom && (!first || first == bottom)) cleanMarks_ = before;
  });
}

void EditHistory::pushTogether(const QString& text, std::vector<std::unique_ptr<EditStep>> steps) {
  // A step that changes nothing would be dropped at its push, and a macro of none left behind:
  // CleanMarks tells a macro from a step by its children.
  std::erase_if(steps, [](const std::unique_ptr<EditStep>& step) {
    return !step || !step->changesSomething();
  });
  if (steps.empty()) return;
  stack_.beginMacro(text);
  for (std::unique_ptr<EditStep>& step : steps) push(std::move(step));
  stack_.endMacro();
}

void EditHistory::undo() {
  endGesture();
  changeStack([this] { stack_.undo(); });
}

void EditHistory::redo() {
  endGesture();
  changeStack([this] { stack_.redo(); });
}

void EditHistory::clear() {
  endGesture();
  // The points must be read while the steps still exist.
  cleanMarks_.keepAll(stack_);
  stack_.clear();
}

void EditHistory::showIn(QAction* undoItem, QAction* redoItem) {
  const auto update = [this, undoItem, redoItem] {
    undoItem->setEnabled(stack_.canUndo());
    undoItem->setText(stack_.canUndo() ? QStringLiteral("&Undo ") + stack_.undoText()
                                       : QStringLiteral("&Undo"));
    redoItem->setEnabled(stack_.canRedo());
    redoItem->setText(stack_.canRedo() ? QStringLiteral("&Redo ") + stack_.redoText()
                                       : QStringLiteral("&Redo"));
  };
  update();
  connect(&stack_, &QUndoStack::indexChanged, undoItem, update);
  connect(&stack_, &QUndoStack::cleanChanged, undoItem, update);
  connect(&stack_, &QUndoStack::canUndoChanged, undoItem, update);
  connect(&stack_, &QUndoStack::canRedoChanged, undoItem, update);
}

}  // namespace quillet
