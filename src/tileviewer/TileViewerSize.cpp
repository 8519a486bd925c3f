// The Tile Viewer at twice its size, and its wheel: a row of the sheet a notch.
#include <QWheelEvent>
#include <algorithm>

#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet {

void TileViewerWindow::setDoubleSize(bool on) {
  const int zoom = on ? 4 : 2;
  if (zoom == zoom_) return;
  // The frame and the framed cell belong to the old cell size: the next move frames again.
  EditorState& s = document_.state();
  s.viewerCursor = CellPos{-1, -1};
  pointerCell_ = CellPos{-1, -1};
  zoom_ = zoom;
  setFixedSize(kSheetCols * cellPixels(), kSheetCols * cellPixels());
  repaintAll();
}

void TileViewerWindow::wheelTurned(int delta) {
  // Finer wheels send parts of a notch: a row needs a whole one.
  wheelRest_ += delta;
  const int notches = wheelRest_ / 120;
  wheelRest_ -= notches * 120;
  if (notches == 0) return;
  const EditorState& s = document_.state();
  // Turning away from the user goes back towards row 0; the last row the keys reach is the
  // bank's last.
  const int last = std::max(s.banks[s.curBank].rows - 1, 0);
  const int scroll = std::clamp(s.sheetScroll - notches, 0, std::max(last, s.sheetScroll));
  if (scroll != s.sheetScroll) document_.scrollSheet(scroll);
}

void TileViewerWindow::wheelEvent(QWheelEvent* event) {
  wheelTurned(event->angleDelta().y());
  event->accept();
}

}  // namespace quillet
