#pragma once
// Steps on the map: placing or stamping tiles, and a change of the map's size by the keys.
#include <cstdint>
#include <optional>

#include "core/Types.h"
#include "document/EditStep.h"
#include "state/MapShaping.h"
#include "undo/ChunkChanges.h"

namespace quillet {

class EditorDocument;

// "Place Tiles": the entries that a place, a block stamp or a whole right-button drag writes.
class PlaceTilesStep final : public EditStep {
 public:
  explicit PlaceTilesStep(EditorDocument& document);
  // Adds writing `value` into the entry at (col, row) of mainMap, inside the map. A later write
  // of the same entry wins.
  void write(int col, int row, MapEntry value);
  // A place of the entry a cell the file did not hold shows already still makes it the file's.
  bool changesSomething() const override { return !cells_.changesNothing() || holds_; }

 protected:
  void apply(bool after) override;
  void absorb(const EditStep& later) override;

 private:
  EditorDocument& document_;
  ChunkChanges<MapEntry> cells_{1};
  // The cells the file held before the step, for its undo: a place into a cell it did not hold
  // makes that cell the file's (state/MapShaping.h).
  std::optional<HeldCells> heldBefore_;
  bool holds_ = false;  // the step made more cells the file's
};

// "Resize Map": the width and height before and after an arrow key.
class ResizeMapStep final : public EditStep {
 public:
  ResizeMapStep(EditorDocument& document, std::uint16_t colsAfter, std::uint16_t rowsAfter);
  bool changesSomething() const override {
    return colsBefore_ != colsAfter_ || rowsBefore_ != rowsAfter_;
  }
  // The size keys leave the modified flag as it is: the entries are the same.
  bool changesFile(StepTarget) const override { return false; }

 protected:
  void apply(bool after) override;
  void absorb(const EditStep&) override {}

 private:
  EditorDocument& document_;
  std::uint16_t colsBefore_, rowsBefore_, colsAfter_, rowsAfter_;
};

// "Map Layout": the map read in another shape, or resized by the keys while it has one. Holds
// the other version of the map and exchanges it with the document's.
class ReshapeMapStep final : public EditStep {
 public:
  ReshapeMapStep(EditorDocument& document, MapShapeContents other);
  bool changesSomething() const override { return true; }
  // The exchange brings the map's own modified flag along: the entries are read anew.
  bool changesFile(StepTarget) const override { return false; }

 protected:
  void apply(bool after) override;
  void absorb(const EditStep&) override {}

 private:
  EditorDocument& document_;
  MapShapeContents other_;
};

}  // namespace quillet
