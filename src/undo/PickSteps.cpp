/*
 * Keeps the current value and the Tile Editor's pixels from both sides of a pick, and puts either
 * side back through the document's pickTile.
 */
#include "undo/PickSteps.h"

#include "document/EditorDocument.h"

namespace quillet {

PickTileStep::PickTileStep(EditorDocument& document, std::uint16_t tile, std::uint16_t attr,
                           const EditTile* picked)
    // A drag that picks at every cell it crosses is one step.
    : EditStep(QStringLiteral("Pick Tile"), StepTarget::TileEditor, PickTileId),
      document_(document) {
  const EditorState& s = document.state();
  before_ = Picked{s.curTile, s.curAttr, s.editTile()};
  after_ = Picked{tile, attr, picked ? *picked : s.editTile()};
}

bool PickTileStep::changesSomething() const {
  return !(before_ == after_);
}

void PickTileStep::apply(bool after) {
  const Picked& p = after ? after_ : before_;
  document_.pickTile(p.tile, p.attr, &p.pixels);
}

void PickTileStep::absorb(const EditStep& later) {
  // before_ stays that of the first pick: after A to B and B to C, one undo returns to A.
  after_ = static_cast<const PickTileStep&>(later).after_;
}

}  // namespace quillet
