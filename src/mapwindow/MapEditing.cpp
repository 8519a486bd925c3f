// Map editing with the mouse and the size keys: pick a cell's value (and block) into the
// current Map Value and the Tile Editor, place it (or stamp the block), set the map's size.
#include <QWidget>
#include <memory>

#include "core/EditorState.h"
#include "core/StatusText.h"
#include "engine/PixelOps.h"
#include "files/EditorEngine.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "platform/EditorWindows.h"
#include "platform/Platform.h"
#include "tileeditor/TileEditorWindow.h"
#include "tileviewer/TileViewerWindow.h"
#include "undo/EditHistory.h"
#include "undo/MapSteps.h"
#include "undo/PixelSteps.h"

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
  EditorState& s = editor();
  const int shift = 3 + s.viewScale;
  const int cx = x >> shift;
  const int cy = y >> shift;
  if (s.mapFileName.empty()) return;
  if (cx < 0 || cy < 0 || cx >= s.mainMap.cols || cy >= s.mainMap.rows) return;
  if (button == Qt::LeftButton) {
    pickCell(cx, cy);
  } else if (button == Qt::RightButton || button == Qt::MiddleButton) {
    placeCell(cx, cy);
  }
}

void MapWindow::pickCell(int cx, int cy) {
  EditorState& s = editor();
  if (s.viewerBlock.larger()) {
    s.viewerBlock = BlockSize{1, 1};
    s.viewerCursor = CellPos{-1, -1};
    if (windows().tileViewer) windows().tileViewer->repaintAll();
  }

  const MapEntry e = s.mainMap.cell(cx, cy);
  s.curTile = e & kTileMask;
  s.curAttr = e & kAttrMask;
  // The Tile Editor now works on another tile; its steps on the old one end.
  endEditPixelsSteps();
  TileEditorWindow* tileEditor = windows().tileEditor;
  if (tileEditor) {
    tileEditor->showAttributeBits();
    tileEditor->showMapValueCaption();
  }

  // The tile is found as the renderer finds a cell's tile: wrapping at the decoded tiles.
  const std::vector<Color16>& pixels = s.bankPixels[s.curBank];
  const std::int32_t count = s.bankPixelCount[s.curBank];
  if (count > 0) {
    const std::size_t index = (static_cast<std::size_t>(s.curTile) * 64) % count;
    if (index + 64 <= pixels.size()) {
      copy16(s.editPixels.data(), pixels.data() + index, 64, CopyPlain);
      const int paletteNumber = (s.curAttr & kPaletteMask) >> kPaletteShift;
      if (paletteNumber != 0 && s.paletteSupport) {
        // In the colours the map shows it in.
        recolourPixels(s.editPixels.data(), 64, s.activePalette,
                       static_cast<TileFormat>(s.tileBanks[s.curBank].format), paletteNumber);
      }
    }
  }

  if (s.mapBlock.larger()) {
    forBlockCells(s, cx, cy,
                  [&](int i, int j) { s.entryBlock[j][i] = s.mainMap.cell(cx + i, cy + j); });
  }
  if (tileEditor) tileEditor->repaintAll();
}

void MapWindow::placeCell(int cx, int cy) {
  EditorState& s = editor();
  // The step remembers every entry it overwrites; a drag's places merge into one step.
  auto step = std::make_unique<PlaceTilesStep>();
  if (s.mapBlock.larger()) {
    forBlockCells(s, cx, cy, [&](int i, int j) {
      step->write(s.mainMap, cx + i, cy + j, s.entryBlock[j][i]);
    });
  }
  step->write(s.mainMap, cx, cy, s.mapValue());
  if (windows().tileEditor) windows().tileEditor->showMapValueCaption();
  s.mainMap.modified = 1;
  renderMapCells({cx, cy, s.mapBlock.larger() ? s.mapBlock.width : 1,
                  s.mapBlock.larger() ? s.mapBlock.height : 1});
  // Shows what a whole repaint would, drawing only the cells that changed.
  mapView->showChanges();
  recordStep(std::move(step));
}

void MapWindow::mouseMovedTo(int x, int y) {
  if (!isActiveWindow()) activateWindow();
  showPointerCell(x, y);
  Platform& p = platform();
  if (p.ctrlHeld()) {
    sizeCursorBlock(x, y);
    return;
  }
  if (p.leftButtonHeld()) mousePressedAt(Qt::LeftButton, x, y);
  if (p.rightButtonHeld()) mousePressedAt(Qt::RightButton, x, y);
  moveCursor(x, y);
}

void MapWindow::showPointerCell(int x, int y) {
  const TileMap& map = editor().mainMap;
  const int shift = 3 + editor().viewScale;
  const int cx = x >> shift;
  const int cy = y >> shift;
  const bool onCell = cx >= 0 && cy >= 0 && cx < map.cols && cy < map.rows &&
                      static_cast<std::size_t>(cy) * map.cols + cx < map.entries.size();
  showPointerText(onCell ? QString::fromStdString(cellStatusText(
                               cx, cy, map.entries[static_cast<std::size_t>(cy) * map.cols + cx]))
                         : QString());
}

void MapWindow::keyPressed(int& key) {
  if (platform().ctrlHeld()) {
    key = 0;
    return;
  }
  TileMap& map = editor().mainMap;
  const std::uint16_t colsBefore = map.cols;
  const std::uint16_t rowsBefore = map.rows;
  switch (key) {
    case Qt::Key_Left:
      if (map.cols > 1) --map.cols;
      break;
    case Qt::Key_Right:
      if (map.cols < kMapMaxCols) ++map.cols;
      break;
    case Qt::Key_Up:
      if (map.rows > 1) --map.rows;
      break;
    case Qt::Key_Down:
      if (map.rows < kMapMaxRows) ++map.rows;
      break;
    default:
      key = 0;
      return;
  }
  EditorState& s = editor();
  if (s.mapBuffer.size() >= static_cast<std::size_t>(kMapBufferPixels)) {
    fill16(s.mapBuffer.data(), kMapBackground, kMapBufferPixels);
  }
  renderMap();
  repaintAll();
  if (windows().tileEditor) windows().tileEditor->showMapValueCaption();
  showMapSize();
  recordStep(std::make_unique<ResizeMapStep>(colsBefore, rowsBefore, map.cols, map.rows));
}

}  // namespace quillet
