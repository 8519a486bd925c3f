// The map view: painting, the window scale with the companion windows, the block cursor and
// the status line.
#include <QLabel>

#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "state/MapViewRendering.h"

namespace quillet {
namespace {

// The view rectangle of a block of cells, right and bottom exclusive.
QRect cellRect(int col, int row, int width, int height, int shift) {
  return QRect(col << shift, row << shift, width << shift, height << shift);
}

int cellShift(const EditorState& s) {
  return 3 + s.viewScale;
}

}  // namespace

void MapWindow::repaintAll() {
  mapView->setFrame(std::nullopt);
  mapView->update();
}

void MapWindow::renderMap() {
  document_.mapKind().renderView(document_.state(), recolourCache_);
}

void MapWindow::setViewScale(int scale) {
  resizeForScale(scale);
  arrangeCompanions();
}

void MapWindow::resizeForScale(int scale) {
  // Scales 0, 1 and 2: 1:1, 2:1 and 4:1, each height with the 19-pixel status line.
  static constexpr QSize kClientSizes[3] = {{320, 259}, {640, 499}, {1280, 979}};
  if (scale < 0 || scale > 2) scale = 0;
  setClientSize(kClientSizes[scale].width(), kClientSizes[scale].height());
  document_.setViewScale(scale);
  // The frame's rectangle belongs to the old cell size: it goes until the next mouse move.
  repaintAll();
}

void MapWindow::toggleGrid() {
  document_.setShowGrid(showGridAction->isChecked());
}

void MapWindow::arrangeCompanions() {
  arrangement_.arrange();
}

void MapWindow::followCompanions() {
  arrangement_.arrangeUnmoved();
}

void MapWindow::followFrames() {
  arrangement_.follow();
}

void MapWindow::moveCursor(int x, int y) {
  EditorState& s = document_.state();
  const int shift = cellShift(document_.state());
  const BlockSize block = s.mapBlock;
  // The view cell under the pointer, and the map cell it shows.
  const int vx = x >> shift;
  const int vy = y >> shift;
  if (vx < 0 || vy < 0 || vx >= kMapMaxCols || vy >= kMapMaxRows) return;
  const CellPos origin = s.mapScroll;
  const int cx = vx + origin.col;
  const int cy = vy + origin.row;
  if (cx + block.width > s.mainMap.cols || cy + block.height > s.mainMap.rows) return;
  CellPos old = s.mapCursor;
  if (old.col != -1 && old.row != -1) {
    // A cursor left sticking out of a map that has shrunk is pulled back in before its cells
    // are restored.
    while (old.col + block.width > s.mainMap.cols) --old.col;
    while (old.row + block.height > s.mainMap.rows) --old.row;
    mapView->update(
        cellRect(old.col - origin.col, old.row - origin.row, block.width, block.height, shift));
  }
  mapView->setFrame(cellRect(vx, vy, block.width, block.height, shift));
  s.mapCursor = CellPos{cx, cy};
}

void MapWindow::sizeCursorBlock(int x, int y) {
  EditorState& s = document_.state();
  const CellPos anchor = s.mapCursor;
  // A block grows from the framed cell; without one there is nothing to size.
  if (anchor.col < 0 || anchor.row < 0) return;
  const int shift = cellShift(document_.state());
  const CellPos origin = document_.state().mapScroll;
  const int width = (x >> shift) + origin.col - anchor.col + 1;
  const int height = (y >> shift) + origin.row - anchor.row + 1;
  // A block is copied into entryBlock, which holds one view of cells.
  if (width <= 0 || height <= 0 || width > kMapMaxCols || height > kMapMaxRows ||
      anchor.col + width > s.mainMap.cols || anchor.row + height > s.mainMap.rows) {
    return;
  }
  s.mapBlock = BlockSize{width, height};
  repaintAll();
  mapView->setFrame(
      cellRect(anchor.col - origin.col, anchor.row - origin.row, width, height, shift));
}

void MapWindow::showMapSize() {
  const TileMap& map = document_.state().mainMap;
  mapSizePanel->setText(QString::asprintf("Map Width: %3d, Map Height: %3d", map.cols, map.rows));
}

}  // namespace quillet
