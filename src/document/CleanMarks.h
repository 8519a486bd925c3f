#pragma once
// Where in the undo history each file (the map, bank 0, bank 1) holds what is on disk. A file's
// content is fixed by the last applied step that changes it: the file is as saved while that
// step is the one that was last applied at the save, unchanged since. A step that leaves the
// bottom of the stack applied becomes the file's floor, the step before every step still there.
#include <QUndoStack>
#include <array>
#include <cstdint>

#include "document/EditStep.h"

namespace quillet {

class CleanMarks {
 public:
  static constexpr int kFiles = 3;
  static constexpr std::array<StepTarget, kFiles> kFileTargets{StepTarget::Map, StepTarget::Bank0,
                                                               StepTarget::Bank1};

  using Point = StepPoint;

  // The last applied step of `stack` that changes file f, or the floor when none does. Read
  // from the top applied command alone, which keeps what lay below it: no walk of the stack.
  Point current(const QUndoStack& stack, int f) const;
  // `step` is about to be pushed onto `stack`: it keeps each file's current point.
  void notePush(const QUndoStack& stack, EditStep& step) const;
  // File f is as on disk at the stack's position.
  void mark(const QUndoStack& stack, int f);
  // File f changed outside the history: no position of it is known to be as on disk.
  void forget(int f) { known_[f] = false; }
  // 1 when file f is as saved at the stack's position, 0 when it is not, -1 when unknown.
  int clean(const QUndoStack& stack, int f) const;
  // `command`, applied, is about to leave the stack: it becomes the floor of the files it
  // changes.
  void keepApplied(const QUndoCommand& command);
  // The stack is about to be emptied with its position's content kept.
  void keepAll(const QUndoStack& stack);

 private:
  // Whether `command` changes file f, and then its point. The commands of the stack are
  // EditSteps (EditHistory::push) and macros of them (EditHistory::pushTogether, never
  // empty), which alone have children.
  static bool changes(const QUndoCommand& command, int f, Point& point);
  // What fixed file f below `command`.
  static Point below(const QUndoCommand& command, int f);

  std::array<Point, kFiles> marks_{};
  std::array<Point, kFiles> floors_{};
  std::array<bool, kFiles> known_{true, true, true};
};

}  // namespace quillet
