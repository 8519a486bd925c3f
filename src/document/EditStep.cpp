#include "document/EditStep.h"

namespace quillet {

EditStep::EditStep(const QString& text, StepTarget target, int mergeId)
    : target_(target), mergeId_(mergeId) {
  setText(text);
}

void EditStep::redo() {
  apply(true);
  // A step that turned out to change nothing is not kept: QUndoStack takes an obsolete step off
  // as soon as this returns.
  if (!changesSomething()) setObsolete(true);
}

void EditStep::undo() {
  apply(false);
}

bool EditStep::mergeWith(const QUndoCommand* other) {
  // Every command of the history is an EditStep (EditHistory::push).
  const auto* later = static_cast<const EditStep*>(other);
  if (!later || later->id() != id() || later->target_ != target_ || gesture_ == 0 ||
      later->gesture_ != gesture_ || !canAbsorb(*later)) {
    return false;
  }
  absorb(*later);
  ++version_;
  // A drag that ended where it began leaves no step behind.
  setObsolete(!changesSomething());
  return true;
}

}  // namespace quillet
