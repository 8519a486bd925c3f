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

  // A step and how many later steps it had taken in; serial 0 is the start of the history.
  struct Point {
    std::uint64_t serial = 0;
    int version = 0;
    bool operator==(const Point&) const = default;
  };

  // The last applied step of `stack` that changes file f, or the floor when none does.
  Point current(const QUndoStack& stack, int f) const;
  // File f is as on disk at the stack's position.
  void mark(const QUndoStack& stack, int f);
  // File f changed outside the history: no position of it is known to be as on disk.
  void forget(int f) { known_[f] = false; }
  // 1 when file f is as saved at the stack's position, 0 when it is not, -1 when unknown.
  int clean(const QUndoStack& stack, int f) const;
  // `step`, applied, is about to leave the stack: it becomes the floor of the files it changes.
  void keepApplied(const EditStep& step);
  // The stack is about to be emptied with its position's content kept.
  void keepAll(const QUndoStack& stack);

 private:
  std::array<Point, kFiles> marks_{};
  std::array<Point, kFiles> floors_{};
  std::array<bool, kFiles> known_{true, true, true};
};

}  // namespace quillet
