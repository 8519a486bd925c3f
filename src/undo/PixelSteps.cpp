#include "undo/PixelSteps.h"

#include "core/EditorState.h"
#include "platform/EditorWindows.h"
#include "tileeditor/TileEditorWindow.h"
#include "undo/EditHistory.h"

namespace quillet {
namespace {

std::uint64_t tileLoads = 0;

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

EditPixelsStep::EditPixelsStep(Kind kind)
    : EditStep(kindText(kind), StepTarget::TileEditor, kind == PaintPixels ? PaintPixelsId : -1),
      before_(editor().editPixels),
      after_(editor().editPixels),
      tileLoad_(tileLoads) {}

bool EditPixelsStep::ended() const {
  return tileLoad_ != tileLoads;
}

bool EditPixelsStep::canAbsorb(const EditStep& later) const {
  return static_cast<const EditPixelsStep&>(later).tileLoad_ == tileLoad_;
}

void EditPixelsStep::finish() {
  after_ = editor().editPixels;
}

void EditPixelsStep::apply(bool after) {
  // The whole 64 pixels: what the Tile Editor showed before (or after) the step.
  editor().editPixels = after ? after_ : before_;
  if (TileEditorWindow* mini = windows().tileEditor) mini->repaintAll();
}

void EditPixelsStep::absorb(const EditStep& later) {
  after_ = static_cast<const EditPixelsStep&>(later).after_;
}

void endEditPixelsSteps() {
  ++tileLoads;
  if (EditHistory* history = editHistory()) history->dropEndedSteps();
}

}  // namespace quillet
