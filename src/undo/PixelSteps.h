#pragma once
// Steps on the Tile Editor's tile (editPixels): a pixel stroke from press to release, a flip,
// a rotation or a shift.
#include <array>

#include "core/Types.h"
#include "undo/EditStep.h"

namespace quillet {

class EditPixelsStep final : public EditStep {
 public:
  enum Kind { PaintPixels, FlipTile, RotateTile, ShiftTile };
  // Notes editPixels as they are before the change.
  explicit EditPixelsStep(Kind kind);
  // Notes editPixels as the change left them.
  void finish();
  bool changesSomething() const override { return before_ != after_; }

 protected:
  void apply(bool after) override;
  void absorb(const EditStep& later) override;

 private:
  std::array<Color16, 64> before_;
  std::array<Color16, 64> after_;
};

}  // namespace quillet
