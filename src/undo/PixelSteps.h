#pragma once
// Steps on the Tile Editor's tile (editPixels with their editIndices): a pixel stroke from press to
// release, a flip, a rotation or a shift. They belong to the tile the editor held when they were
// made; a pick ends them and the history drops them.
#include <array>
#include <cstdint>

#include "core/EditTile.h"
#include "core/Types.h"
#include "document/EditStep.h"

namespace quillet {

class EditorDocument;

class EditPixelsStep final : public EditStep {
 public:
  enum Kind { PaintPixels, FlipTile, RotateTile, ShiftTile };
  // From the tile as it is now to `after`.
  EditPixelsStep(EditorDocument& document, Kind kind, const EditTile& after);
  bool changesSomething() const override { return before_ != after_; }
  bool ended() const override;

 protected:
  void apply(bool after) override;
  void absorb(const EditStep& later) override;
  bool canAbsorb(const EditStep& later) const override;

 private:
  EditorDocument& document_;
  EditTile before_;
  EditTile after_;
  // The tile the step was made on: the document's number of picks before it. A pick ends the
  // step, so that no undo or redo puts that tile's pixels under the new tile's caption.
  std::uint64_t tileLoad_;
};

}  // namespace quillet
