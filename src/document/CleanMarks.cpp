/*
 * Tells from the undo stack whether each file's content is what was last saved, by comparing the
 * serial and version of the step that last changed it with the point marked at the save.
 */
#include "document/CleanMarks.h"

namespace quillet {

CleanMarks::Point CleanMarks::current(const QUndoStack& stack, int f) const {
  // index() counts the applied steps, so undone ones are not looked at.
  for (int i = stack.index() - 1; i >= 0; --i) {
    const auto* step = dynamic_cast<const EditStep*>(stack.command(i));
    if (step && step->changesFile(kFileTargets[f])) return {step->serial_, step->version_};
  }
  return floors_[f];
}

void CleanMarks::mark(const QUndoStack& stack, int f) {
  marks_[f] = current(stack, f);
  known_[f] = true;
}

int CleanMarks::clean(const QUndoStack& stack, int f) const {
  if (!known_[f]) return -1;
  return current(stack, f) == marks_[f] ? 1 : 0;
}

void CleanMarks::keepApplied(const EditStep& step) {
  for (int f = 0; f < kFiles; ++f) {
    if (step.changesFile(kFileTargets[f])) floors_[f] = {step.serial_, step.version_};
  }
}

void CleanMarks::keepAll(const QUndoStack& stack) {
  for (int f = 0; f < kFiles; ++f) floors_[f] = current(stack, f);
}

}  // namespace quillet
