/*
 * Tells whether a file matches its saved content by comparing points: the serial and version of
 * the last applied step that changed it. notePush stores the points below a step in it, and
 * current reads them back from the top command. Floors stand in for steps that have left the
 * stack.
 */
#include "document/CleanMarks.h"

namespace quillet {

bool CleanMarks::changes(const QUndoCommand& command, int f, Point& point) {
  for (int i = command.childCount() - 1; i >= 0; --i) {
    if (changes(*command.child(i), f, point)) return true;
  }
  // A macro is no EditStep, so it must not reach the cast.
  if (command.childCount() > 0) return false;
  const auto& step = static_cast<const EditStep&>(command);
  if (!step.changesFile(kFileTargets[f])) return false;
  // A merge keeps the serial but raises the version, so a saved step that absorbs more of a drag
  // no longer matches its mark.
  point = {step.serial_, step.version_};
  return true;
}

CleanMarks::Point CleanMarks::below(const QUndoCommand& command, int f) {
  if (command.childCount() > 0) return below(*command.child(0), f);
  return static_cast<const EditStep&>(command).below_[f];
}

CleanMarks::Point CleanMarks::current(const QUndoStack& stack, int f) const {
  const int index = stack.index();
  if (index <= 0) return floors_[f];
  // Only the top step merges, so what lies below a step stays as it was at its push.
  const QUndoCommand& top = *stack.command(index - 1);
  Point point;
  return changes(top, f, point) ? point : below(top, f);
}

void CleanMarks::notePush(const QUndoStack& stack, EditStep& step) const {
  for (int f = 0; f < kFiles; ++f) step.below_[f] = current(stack, f);
}

void CleanMarks::mark(const QUndoStack& stack, int f) {
  marks_[f] = current(stack, f);
  known_[f] = true;
}

int CleanMarks::clean(const QUndoStack& stack, int f) const {
  if (!known_[f]) return -1;
  return current(stack, f) == marks_[f] ? 1 : 0;
}

void CleanMarks::keepApplied(const QUndoCommand& command) {
  for (int f = 0; f < kFiles; ++f) {
    Point point;
    if (changes(command, f, point)) floors_[f] = point;
  }
}

// Must run before the stack is emptied: at index 0, current would return the old floors.
void CleanMarks::keepAll(const QUndoStack& stack) {
  for (int f = 0; f < kFiles; ++f) floors_[f] = current(stack, f);
}

}  // namespace quillet
