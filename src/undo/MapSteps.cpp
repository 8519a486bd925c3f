#include "undo/MapSteps.h"

#include "core/EditorState.h"
#include "engine/PixelOps.h"
#include "mapwindow/MapWindow.h"
#include "platform/EditorWindows.h"
#include "tileeditor/TileEditorWindow.h"

namespace quillet {

PlaceTilesStep::PlaceTilesStep()
    : EditStep(QStringLiteral("Place Tiles"), StepTarget::Map, PlaceTilesId) {}

void PlaceTilesStep::write(TileMap& map, int col, int row, MapEntry value) {
  const std::int32_t index = row * map.cols + col;
  MapEntry& entry = map.entries[static_cast<std::size_t>(index)];
  cells_.note(index, &entry, &value, 1);
  entry = value;
}

void PlaceTilesStep::apply(bool after) {
  EditorState& s = editor();
  cells_.apply(s.mainMap.entries.data(), s.mainMap.entries.size(), after);
  // As a place does: the caption, the modified flag, the whole map rendered and shown.
  if (TileEditorWindow* mini = windows().tileEditor) mini->showMapValueCaption();
  s.mainMap.modified = 1;
  if (MapWindow* form = windows().mapWindow) {
    form->renderMap();
    form->repaintAll();
  }
}

void PlaceTilesStep::absorb(const EditStep& later) {
  cells_.absorb(static_cast<const PlaceTilesStep&>(later).cells_);
}

ResizeMapStep::ResizeMapStep(std::uint16_t colsBefore, std::uint16_t rowsBefore,
                             std::uint16_t colsAfter, std::uint16_t rowsAfter)
    : EditStep(QStringLiteral("Resize Map"), StepTarget::Map, -1),
      colsBefore_(colsBefore),
      rowsBefore_(rowsBefore),
      colsAfter_(colsAfter),
      rowsAfter_(rowsAfter) {}

void ResizeMapStep::apply(bool after) {
  EditorState& s = editor();
  s.mainMap.cols = after ? colsAfter_ : colsBefore_;
  s.mainMap.rows = after ? rowsAfter_ : rowsBefore_;
  // As a size key does: background, render, repaint, caption, status line; the size keys
  // leave the modified flag alone, and so does their undo.
  if (s.mapBuffer.size() >= static_cast<std::size_t>(kMapBufferPixels)) {
    fill16(s.mapBuffer.data(), kMapBackground, kMapBufferPixels);
  }
  MapWindow* form = windows().mapWindow;
  if (form) {
    form->fitMapScroll();
    form->renderMap();
    form->repaintAll();
  }
  if (TileEditorWindow* mini = windows().tileEditor) mini->showMapValueCaption();
  if (form) form->showMapSize();
}

}  // namespace quillet
