/*
 * Keeps a tile edit as two whole tiles: the one the document holds when the step is built and the
 * one the edit leads to. Applying the step writes one of them back. The step must therefore be
 * built before the document takes the new tile.
 */
#include "undo/PixelSteps.h"

#include "document/EditorDocument.h"

namespace quillet {
namespace {

QString kindText(EditPixelsStep::Kind kind) {
  switch (kind) {
    case EditPixelsStep::PaintPixels:
      return QStringLiteral("Paint Pixels");
    case EditPixelsStep::FlipTile:
      return QStringLiteral("Flip Tile");
    case EditPixelsStep::RotateTile:
      return QStringLiteral("Rotate Tile");
    case EditPixelsStep::ShiftTile:
      return QStringLiteral("Shift Tile");
    case EditPixelsStep::FillArea:
      return QStringLiteral("Fill");
    case EditPixelsStep::DrawLine:
      return QStringLiteral("Line");
    case EditPixelsStep::DrawRectangle:
      return QStringLiteral("Rectangle");
  }
  return {};
}

// The strokes of the drawing tools, which a drag repeats.
bool isStroke(EditPixelsStep::Kind kind) {
  // The comparison leans on the enum's order: FillArea, DrawLine and DrawRectangle stand last, so
  // a kind added after them counts as a stroke too.
  return kind == EditPixelsStep::PaintPixels || kind >= EditPixelsStep::FillArea;
}

}  // namespace

EditPixelsStep::EditPixelsStep(EditorDocument& document, Kind kind, const EditTile& after)
    : EditStep(kindText(kind), StepTarget::TileEditor, isStroke(kind) ? PaintPixelsId : -1),
      document_(document),
      kind_(kind),
      before_(document.state().editTile()),
      after_(after) {}

bool EditPixelsStep::canAbsorb(const EditStep& later) const {
  // The cast is unchecked, so `later` must be an EditPixelsStep. All strokes share PaintPixelsId;
  // comparing kinds keeps a line from merging into a fill.
  const auto& step = static_cast<const EditPixelsStep&>(later);
  return step.kind_ == kind_;
}

void EditPixelsStep::apply(bool after) {
  // The whole 64 pixels and their indices: what the Tile Editor held before (or after) the step.
  document_.setEditPixels(after ? after_ : before_);
}

void EditPixelsStep::absorb(const EditStep& later) {
  // before_ stays, so one undo crosses the whole drag.
  after_ = static_cast<const EditPixelsStep&>(later).after_;
}

}  // namespace quillet
