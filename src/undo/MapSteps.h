#pragma once
// Steps on the map: placing or stamping tiles, and a change of the map's size by the keys.
#include <memory>

#include "core/Types.h"
#include "undo/ChunkChanges.h"
#include "undo/EditStep.h"

namespace quillet {

struct TileMap;

// "Place Tiles": the entries that a place, a block stamp or a whole right-button drag wrote.
class PlaceTilesStep final : public EditStep {
 public:
  PlaceTilesStep();
  // Writes `value` into entry `index` of mainMap, remembering what it held.
  void write(TileMap& map, int col, int row, MapEntry value);
  bool changesSomething() const override { return !cells_.changesNothing(); }

 protected:
  void apply(bool after) override;
  void absorb(const EditStep& later) override;

 private:
  ChunkChanges<MapEntry> cells_{1};
};

// "Resize Map": the width and height before and after an arrow key.
class ResizeMapStep final : public EditStep {
 public:
  ResizeMapStep(std::uint16_t colsBefore, std::uint16_t rowsBefore, std::uint16_t colsAfter,
                std::uint16_t rowsAfter);
  bool changesSomething() const override {
    return colsBefore_ != colsAfter_ || rowsBefore_ != rowsAfter_;
  }

 protected:
  void apply(bool after) override;
  void absorb(const EditStep&) override {}

 private:
  std::uint16_t colsBefore_, rowsBefore_, colsAfter_, rowsAfter_;
};

}  // namespace quillet
