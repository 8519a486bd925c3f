#pragma once
// Steps on the Tile Editor's tile (editPixels with their editIndices): a stroke of a drawing tool
// from press to release, a flip, a rotation or a shift. A pick between them is a step of its own
// (PickTileStep), so undo and redo go back through the tiles the editor held in order.
#include <array>
#include <cstdint>

#include "core/EditTile.h"
#include "core/Types.h"
#include "document/EditStep.h"

namespace quillet {

class EditorDocument;

class EditPixelsStep final : public EditStep {
 public:
  enum Kind { PaintPixels, FlipTile, RotateTile, ShiftTile, FillArea, DrawLine, DrawRectangle };
  // From the tile as it is now to `after`.
  EditPixelsStep(EditorDocument& document, Kind kind, const EditTile& after);
  bool changesSomething() const override { return before_ != after_; }

 protected:
  void apply(bool after) override;
  void absorb(const EditStep& later) override;
  bool canAbsorb(const EditStep& later) const override;

 private:
  EditorDocument& document_;
  Kind kind_;
  EditTile before_;
  EditTile after_;
};

}  // namespace quillet
