// Ctrl+wheel over the map steps through the view scales.
#include <QAction>
#include <algorithm>

#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "mapwindow/MapWindow.h"

namespace quillet {

void MapWindow::wheelZoomed(int delta) {
  // Finer wheels send parts of a notch: a step needs a whole one.
  zoomRest_ += delta;
  const int notches = zoomRest_ / 120;
  zoomRest_ -= notches * 120;
  if (notches == 0) return;
  QAction* const items[3] = {scale1Action, scale2Action, scale4Action};
  const int next = std::clamp(static_cast<int>(document_.state().viewScale) + notches, 0, 2);
  if (next != document_.state().viewScale) items[next]->trigger();
}

}  // namespace quillet
