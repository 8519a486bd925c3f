// Map editing with the mouse and the size keys: pick a cell's value (and block) into the
// current Map Value and the Tile Editor, place it (or stamp the block), set the map's size.
#include <QWidget>
#include <algorithm>
#include <memory>

#include "core/EditorState.h"
#include "core/StatusText.h"
#include "document/EditHistory.h"
#include "document/EditorDocument.h"
#include "engine/PixelOps.h"
#include "mapwindow/MapInputs.h"
#include "mapwindow/MapWindow.h"
#include "platform/Platform.h"
#include "state/MapShaping.h"
#include "state/NesScreen.h"
#include "undo/MapSteps.h"
#include "undo/PickSteps.h"

namespace quillet {
namespace {

// Calls f(i, j) for the cells of a block anchored at (cx, cy) that lie inside the map: a row
// below the map ends the walk, a column right of the map ends that row.
template <class F>
void forBlockCells(const EditorState& s, int cx, int cy, F f) {
  const BlockSize block = s.mapBlock;
  for (int j = 0; j < block.height && j < kMapMaxRows; ++j) {
    if (cy + j >= s.mainMap.rows) break;
    for (int i = 0; i < block.width && i < kMapMaxCols; ++i) {
      if (cx + i >= s.mainMap.cols) break;
      f(i, j);
    }
  }
}

}  // namespace

void MapWindow::mousePressedAt(Qt::MouseButton button, int x, int y) {
  EditorState& s = document_.state();
  const int shift = 3 + s.viewScale;
  const int vx = x >> shift;
  const int vy = y >> shift;
  if (s.mapFileName.empty()) return;
  // Only the cells the view shows: a drag past its edge reaches no hidden cell.
  if (vx < 0 || vy < 0 || vx >= kMapMaxCols || vy >= kMapMaxRows) return;
  const int cx = vx + s.mapScroll.col;
  const int cy = vy + s.mapScroll.row;
  if (cx >= s.mainMap.cols || cy >= s.mainMap.rows) return;
  if (button == Qt::LeftButton) {
    pickCell(cx, cy);
  } else if (button == Qt::RightButton || button == Qt::MiddleButton) {
    placeCell(cx, cy);
  }
}

void MapWindow::pickCell(int cx, int cy) {
  EditorState& s = document_.state();
  if (s.viewerBlock.larger()) document_.dropViewerBlock();

  const MapEntry e = s.mainMap.cell(cx, cy);
  const MapKindRules& kind = document_.mapKind();
  const int bankTile = kind.bankTileOf(e);
  const auto tile = static_cast<std::uint16_t>(std::max(bankTile, 0));
  const std::uint16_t attr = e & kAttrMask;
  // The tile is found as the renderer finds a cell's tile: wrapping at the decoded tiles.
  EditTile picked;
  bool found = false;
  const std::vector<Color16>& bank = s.banks[s.curBank].pixels;
  const std::vector<std::uint8_t>& indices = s.banks[s.curBank].indices;
  const std::int32_t count = s.banks[s.curBank].pixelCount;
  const bool pastTiles =
      kind.pastTilesShowBackground() && static_cast<std::int64_t>(tile) * 64 >= count;
  if (count > 0 && bankTile >= 0 && !pastTiles) {
    const std::size_t index = (static_cast<std::size_t>(tile) * 64) % count;
    if (index + 64 <= bank.size() && index + 64 <= indices.size()) {
      copy16(picked.pixels.data(), bank.data() + index, 64, CopyPlain);
      std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(index), 64, picked.indices.begin());
      const int paletteNumber = (attr & kPaletteMask) >> kPaletteShift;
      if (paletteNumber != 0 && s.paletteSupport) {
        // In the colours the map shows it in; the indices stay those of the tile's bytes.
        colourByPaletteNumber(picked.indices.data(), 64, s.activePalette,
                              static_cast<TileFormat>(s.banks[s.curBank].format), paletteNumber,
                              picked.pixels.data());
      }
      found = true;
    }
  }

  if (s.mapBlock.larger()) {
    forBlockCells(s, cx, cy,
                  [&](int i, int j) { s.entryBlock[j][i] = s.mainMap.cell(cx + i, cy + j); });
  }
  history_.push(std::make_unique<PickTileStep>(document_, tile, attr, found ? &picked : nullptr));
}

void MapWindow::placeCell(int cx, int cy) {
  EditorState& s = document_.state();
  // The block's entries as they were picked, then the current value at the cell itself, as the
  // map's kind places them.
  std::vector<CellWrite> places;
  if (s.mapBlock.larger()) {
    forBlockCells(s, cx, cy, [&](int i, int j) {
      places.push_back({cx + i, cy + j, s.entryBlock[j][i]});
    });
  }
  const MapKindRules& kind = document_.mapKind();
  if (const std::optional<MapEntry> value = kind.entryFor(s.curTile, s.curAttr)) {
    places.push_back({cx, cy, *value});
  }
  // The step remembers every entry it overwrites; a drag's places merge into one step.
  auto step = std::make_unique<PlaceTilesStep>(document_);
  for (const CellWrite& w : kind.placeWrites(places)) step->write(w.col, w.row, w.value);
  history_.push(std::move(step));
}

void MapWindow::mouseMovedTo(int x, int y) {
  mouseMovedTo(x, y, heldNow(platform_));
}

void MapWindow::mouseMovedTo(int x, int y, HeldInput held) {
  if (!isActiveWindow()) activateWindow();
  showPointerCell(x, y);
  if (held.ctrl) {
    sizeCursorBlock(x, y);
    return;
  }
  if (held.left) mousePressedAt(Qt::LeftButton, x, y);
  if (held.right) mousePressedAt(Qt::RightButton, x, y);
  moveCursor(x, y);
}

void MapWindow::showPointerCell(int x, int y) {
  pointerOnMap_ = true;
  mapPointer_ = QPoint(x, y);
  followPointerCell();
}

void MapWindow::followPointerCell() {
  if (!pointerOnMap_) return;
  const int x = mapPointer_.x();
  const int y = mapPointer_.y();
  const EditorState& s = document_.state();
  const TileMap& map = s.mainMap;
  const int shift = 3 + s.viewScale;
  // The map cell the view shows there, wherever the view is scrolled.
  const int vx = x >> shift;
  const int vy = y >> shift;
  const int cx = vx + s.mapScroll.col;
  const int cy = vy + s.mapScroll.row;
  const bool inView = vx >= 0 && vy >= 0 && vx < kMapMaxCols && vy < kMapMaxRows;
  const bool onCell = inView && cx < map.cols && cy < map.rows &&
                      static_cast<std::size_t>(cy) * map.cols + cx < map.entries.size();
  showPointerText(onCell ? QString::fromStdString(document_.mapKind().cellStatus({cx, cy}))
                         : QString());
}

bool MapWindow::keyPressed(int key) {
  if (platform_.ctrlHeld() || !rowsTakeKey(mapWindowInputs(), key)) return false;
  // The scroll keys, which the arrows (the size keys) leave free: Page Up and Page Down move
  // the view a row up and down the map, Home and End a column left and right.
  switch (key) {
    case Qt::Key_PageUp:
      scrollMapBy(0, -1);
      return true;
    case Qt::Key_PageDown:
      scrollMapBy(0, 1);
      return true;
    case Qt::Key_Home:
      scrollMapBy(-1, 0);
      return true;
    case Qt::Key_End:
      scrollMapBy(1, 0);
      return true;
    default:
      break;
  }
  const EditorState& s = document_.state();
  switch (document_.mapKind().sizeKeys()) {
    case SizeKeys::Fixed:
      // The console's size: the size keys are taken and leave it.
      return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
             key == Qt::Key_Down;
    case SizeKeys::Reshape:
      return resizeShapedMap(key);
    case SizeKeys::Resize:
      break;
  }
  const TileMap& map = s.mainMap;
  int cols = map.cols;
  int rows = map.rows;
  // Up to the view's 40 x 30 cells; a larger map only gets smaller. A key that leaves the size
  // still draws the map anew and tells its size (the step changes nothing and is dropped).
  switch (key) {
    case Qt::Key_Left:
      if (cols > 1) --cols;
      break;
    case Qt::Key_Right:
      if (cols < kMapMaxCols) ++cols;
      break;
    case Qt::Key_Up:
      if (rows > 1) --rows;
      break;
    case Qt::Key_Down:
      if (rows < kMapMaxRows) ++rows;
      break;
    default:
      return false;
  }
  history_.push(std::make_unique<ResizeMapStep>(document_, static_cast<std::uint16_t>(cols),
                                                static_cast<std::uint16_t>(rows)));
  return true;
}

bool MapWindow::resizeShapedMap(int key) {
  const EditorState& s = document_.state();
  // A key that leaves the size still draws the map anew and tells its size.
  const auto keptSize = [this] {
    showWholeMap();
    showMapSize();
    return true;
  };
  MapLayout next = currentLayout(s);
  switch (key) {
    case Qt::Key_Left:
      --next.cols;
      break;
    case Qt::Key_Right:
      if (next.cols >= kMapMaxCols) return keptSize();
      ++next.cols;
      break;
    case Qt::Key_Up:
      --next.rows;
      break;
    case Qt::Key_Down:
      if (next.rows >= kMapMaxRows) return keptSize();
      ++next.rows;
      break;
    default:
      return false;
  }
  // The keys grow a map up to the view's 40 x 30 cells; a larger one (set in the layout dialog)
  // they only make smaller. Row order reads the same bytes at the new size; 32 x 32 screens
  // have no size one cell larger or smaller, so there the keys change nothing.
  MapShapeContents reshaped;
  if (next.order != MapOrder::Rows || reshapedContents(s, next, reshaped) != ShapeResult::Ok) {
    return keptSize();
  }
  history_.push(std::make_unique<ReshapeMapStep>(document_, std::move(reshaped)));
  return true;
}

}  // namespace quillet
