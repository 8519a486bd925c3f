#pragma once
// The undo history of a document: a QUndoStack of EditSteps, at most 500 of them. A press in a
// view that edits starts a gesture and its release ends it (the view says so); the steps a drag
// records within one gesture merge into a single step.
#include <QObject>
#include <QUndoStack>
#include <array>
#include <memory>
#include <vector>

#include "document/CleanMarks.h"

class QAction;

namespace quillet {

class EditorDocument;
class EditStep;

class EditHistory : public QObject {
  Q_OBJECT
 public:
  static constexpr int kUndoLimit = 500;

  // The history of `document`, which owns it.
  explicit EditHistory(EditorDocument& document, QObject* parent = nullptr);
  ~EditHistory() override;

  QUndoStack& stack() { return stack_; }

  // Makes the step's change and keeps the step; one that changed nothing is dropped. The step
  // belongs to the gesture in progress.
  void push(std::unique_ptr<EditStep> step);
  // Pushes `steps` in their order as one entry of the history named `text`: one undo takes all of
  // them back. Null steps are left out.
  void pushTogether(const QString& text, std::vector<std::unique_ptr<EditStep>> steps);
  // Undo and redo end the gesture in progress, so a drag after them starts a new step.
  void undo();
  void redo();
  // Forgets every step, as opening a file does.
  void clear();

  // Keeps the Edit menu's items up to date: "&Undo" and "&Redo" followed by the name of the
  // step, disabled when there is none.
  void showIn(QAction* undoItem, QAction* redoItem);

  // The gesture in progress, 0 for none. A press that arrives without the release of the one
  // before begins a new gesture, which ends the step of the one before.
  int gesture() const { return gesture_; }
  void beginGesture() { gesture_ = ++lastGesture_; }
  void endGesture() { gesture_ = 0; }

 private:
  // Runs a change of the stack; afterwards each file's flag says whether it is as on disk.
  template <typename Change>
  void changeStack(Change change);
  void noteModifiedChange();
  // Each file's flag as it is now: an unmodified file is as on disk here, and one modified
  // not `byStep` has no place in the history known to be.
  void noteFlags(bool byStep);
  std::array<bool, CleanMarks::kFiles> modifiedFlags() const;
  void setModified(int f, bool modified);

  EditorDocument& document_;
  QUndoStack stack_;
  CleanMarks cleanMarks_;
  std::array<bool, CleanMarks::kFiles> wasModified_{};
  bool changingStack_ = false;
  std::uint64_t lastSerial_ = 0;
  int gesture_ = 0;
  int lastGesture_ = 0;
};

}  // namespace quillet
