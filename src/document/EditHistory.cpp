#include "document/EditHistory.h"

#include <QAction>

#include "document/EditStep.h"
#include "document/EditorDocument.h"

namespace quillet {

EditHistory::EditHistory(EditorDocument&, QObject* parent) : QObject(parent) {
  stack_.setUndoLimit(kUndoLimit);
}

EditHistory::~EditHistory() = default;

void EditHistory::push(std::unique_ptr<EditStep> step) {
  if (!step) return;
  step->gesture_ = gesture_;
  stack_.push(step.release());
}

void EditHistory::undo() {
  endGesture();
  dropEndedSteps();
  stack_.undo();
  dropEndedSteps();
}

void EditHistory::redo() {
  endGesture();
  dropEndedSteps();
  stack_.redo();
  dropEndedSteps();
}

void EditHistory::dropEndedSteps() {
  const auto endedAt = [this](int i) {
    const auto* step = dynamic_cast<const EditStep*>(stack_.command(i));
    return step && step->ended();
  };
  // An ended step's undo or redo changes nothing and marks it obsolete, which removes it.
  const int count = stack_.count();
  while (stack_.index() > 0 && endedAt(stack_.index() - 1)) stack_.undo();
  while (stack_.index() < stack_.count() && endedAt(stack_.index())) stack_.redo();
  if (stack_.count() != count) emit stepsDropped();
}

void EditHistory::clear() {
  endGesture();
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
  connect(this, &EditHistory::stepsDropped, undoItem, update);
}

}  // namespace quillet
