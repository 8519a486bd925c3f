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
  }
  return {};
}

}  // namespace

EditPixelsStep::EditPixelsStep(EditorDocument& document, Kind kind, const EditTile& after)
    : EditStep(kindText(kind), StepTarget::TileEditor, kind == PaintPixels ? PaintPixelsId : -1),
      document_(document),
      before_(document.state().editTile()),
      after_(after),
      tileLoad_(document.tilePicks()) {}

bool EditPixelsStep::ended() const {
  return tileLoad_ != document_.tilePicks();
}

bool EditPixelsStep::canAbsorb(const EditStep& later) const {
  return static_cast<const EditPixelsStep&>(later).tileLoad_ == tileLoad_;
}

void EditPixelsStep::apply(bool after) {
  // The whole 64 pixels and their indices: what the Tile Editor held before (or after) the step.
  document_.setEditPixels(after ? after_ : before_);
}

void EditPixelsStep::absorb(const EditStep& later) {
  after_ = static_cast<const EditPixelsStep&>(later).after_;
}

}  // namespace quillet
