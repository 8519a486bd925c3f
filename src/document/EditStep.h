#pragma once
// One undoable step of the editor. A step knows its change before it is made; pushing it makes
// the change (QUndoStack runs redo() on push), and every change goes through the document, whose
// signals let the windows show it.
#include <QUndoCommand>
#include <array>
#include <cstdint>

namespace quillet {

// Which data a step changes; steps on one target of one gesture merge.
enum class StepTarget { Map, Bank0, Bank1, TileEditor };

// Merge ids: the steps a drag repeats. Other steps never merge (id -1).
enum StepId { PlaceTilesId = 1, WriteTilesId = 2, PaintPixelsId = 3, PickTileId = 4 };

// A step's place in a history: who it is and how many later steps it had taken in. Serial 0 is
// the start of the history.
struct StepPoint {
  std::uint64_t serial = 0;
  int version = 0;
  bool operator==(const StepPoint&) const = default;
};

class EditStep : public QUndoCommand {
 public:
  EditStep(const QString& text, StepTarget target, int mergeId);

  void redo() final;
  void undo() final;
  int id() const final { return mergeId_; }
  // Merges a later step of the same kind, target and gesture (press to release).
  bool mergeWith(const QUndoCommand* other) final;

  StepTarget target() const { return target_; }
  // False when the step changed nothing; such a step is not recorded.
  virtual bool changesSomething() const = 0;
  // Whether the step changes the content of `file` (Map, Bank0 or Bank1), which decides when
  // undo and redo bring a file back to what was saved.
  virtual bool changesFile(StepTarget file) const { return file == target_; }

 protected:
  // Puts the data as it is after (true) or before (false) the step, through the document.
  virtual void apply(bool after) = 0;
  // Takes in the changes of `later`, a step of the same kind and target.
  virtual void absorb(const EditStep& later) = 0;
  virtual bool canAbsorb(const EditStep&) const { return true; }

 private:
  StepTarget target_;
  int mergeId_;
  // The gesture the step was pushed in (EditHistory::push), 0 for none.
  int gesture_ = 0;
  // Who the step is (unique in its history) and how often it took in a later step since.
  std::uint64_t serial_ = 0;
  int version_ = 0;
  // What fixed each file's content (the map, bank 0, bank 1) below the step, as it was when the
  // step was pushed (CleanMarks::notePush).
  std::array<StepPoint, 3> below_{};
  friend class EditHistory;
  friend class CleanMarks;
};

}  // namespace quillet
