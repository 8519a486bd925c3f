// The map view: painting, the window scale with the companion windows, the block cursor and
// the status line.
#include <QLabel>

#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "files/EditorEngine.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"

namespace quillet {
namespace {

// The view rectangle of a block of cells, right and bottom exclusive.
QRect cellRect(int col, int row, int width, int height, int shift) {
  return QRect(col << shift, row << shift, width << shift, height << shift);
}

int cellShift() {
  return 3 + editor().viewScale;
}

}  // namespace

void MapWindow::repaintAll() {
  mapView->setFrame(std::nullopt);
  mapView->update();
}

void MapWindow::renderMap() {
  EditorState& s = editor();
  if (s.mapBuffer.size() < static_cast<std::size_t>(kMapBufferPixels)) return;
  renderTileMap(s.mapBuffer.data(), s.mainMap, kMapBufferWidth, MapMode);
}

void MapWindow::setViewScale(int tag) {
  // Tags 0, 1 and 2: 1:1, 2:1 and 4:1, each height with the 19-pixel status line.
  static constexpr QSize kClientSizes[3] = {{320, 259}, {640, 499}, {1280, 979}};
  if (tag < 0 || tag > 2) tag = 0;
  setClientSize(kClientSizes[tag].width(), kClientSizes[tag].height());
  document_.setViewScale(tag);
  // The frame's rectangle belongs to the old cell size: it goes until the next mouse move.
  repaintAll();
  arrangeCompanions();
}

void MapWindow::toggleGrid() {
  document_.setShowGrid(showGridAction->isChecked());
}

void MapWindow::arrangeCompanions() {
  arrangement_.arrange();
}

void MapWindow::followFrames() {
  arrangement_.follow();
}

void MapWindow::moveCursor(int x, int y) {
  EditorState& s = editor();
  const int shift = cellShift();
  const BlockSize block = s.mapBlock;
  const int cx = x >> shift;
  const int cy = y >> shift;
  if (cx < 0 || cy < 0 || cx + block.width > s.mainMap.cols || cy + block.height > s.mainMap.rows) {
    return;
  }
  CellPos old = s.mapCursor;
  if (old.col != -1 && old.row != -1) {
    // A cursor left sticking out of a map that has shrunk is pulled back in before its cells
    // are restored.
    while (old.col + block.width > s.mainMap.cols) --old.col;
    while (old.row + block.height > s.mainMap.rows) --old.row;
    mapView->update(cellRect(old.col, old.row, block.width, block.height, shift));
  }
  mapView->setFrame(cellRect(cx, cy, block.width, block.height, shift));
  s.mapCursor = CellPos{cx, cy};
}

void MapWindow::sizeCursorBlock(int x, int y) {
  EditorState& s = editor();
  const CellPos anchor = s.mapCursor;
  // A block grows from the framed cell; without one there is nothing to size.
  if (anchor.col < 0 || anchor.row < 0) return;
  const int shift = cellShift();
  const int width = (x >> shift) - anchor.col + 1;
  const int height = (y >> shift) - anchor.row + 1;
  if (width <= 0 || height <= 0 || anchor.col + width > s.mainMap.cols ||
      anchor.row + height > s.mainMap.rows) {
    return;
  }
  s.mapBlock = BlockSize{width, height};
  repaintAll();
  mapView->setFrame(cellRect(anchor.col, anchor.row, width, height, shift));
}

void MapWindow::showMapSize() {
  const TileMap& map = editor().mainMap;
  mapSizePanel->setText(QString::asprintf("Map Width: %3d, Map Height: %3d", map.cols, map.rows));
}

void MapWindow::resetCursor() {
  EditorState& s = editor();
  s.mapBlock = BlockSize{1, 1};
  s.mapCursor = CellPos{-1, -1};
  repaintAll();
}

}  // namespace quillet
