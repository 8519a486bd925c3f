#pragma once
// Steps on the Tile Editor's tile (editPixels): a stroke of a drawing tool from press to release,
// a flip, a rotation or a shift. A pick between them is a step of its own (PickTileStep), so
// undo and redo go back through the tiles the editor held in order.
#include <array>
#include <cstdint>

#include "core/Types.h"
#include "document/EditStep.h"

namespace quillet {

class EditorDocument;

class EditPixelsStep final : public EditStep {
 public:
  enum Kind { PaintPixels, FlipTile, RotateTile, ShiftTile, FillArea, DrawLine, DrawRectangle };
  // From editPixels as they are now to `after`.
  EditPixelsStep(EditorDocument& document, Kind kind, const std::array<Color16, 64>& after);
  bool changesSomething() const override { return before_ != after_; }

 protected:
  void apply(bool after) override;
  void absorb(const EditStep& later) override;
  bool canAbsorb(const EditStep& later) const override;

 private:
  EditorDocument& document_;
  Kind kind_;
  std::array<Color16, 64> before_;
  std::array<Color16, 64> after_;
};

}  // namespace quillet
