// The Tile Viewer's View > "Show unused tiles": a veil over each tile of the bank in use that no
// map cell draws, and the use count the status line tells for the tile under the pointer. The
// counts are one pass over the map after each change the document announces; only the cells
// whose shading changed are repainted.
#include <QPainter>

#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "tileviewer/SheetTiles.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet {
namespace {

// Light enough that a tile of the usual black background shows it too.
const QColor kUnusedVeil(160, 160, 160, 140);

}  // namespace

void TileViewerWindow::followTileUses() {
  EditorDocument* d = &document_;
  const auto recount = [this] { recountTileUses(); };
  // The map's cells, the bank in use, its tiles' number and the shown rows.
  connect(d, &EditorDocument::mapCellsChanged, this, recount);
  connect(d, &EditorDocument::mapResized, this, recount);
  connect(d, &EditorDocument::mapReplaced, this, recount);
  connect(d, &EditorDocument::bankLoaded, this, recount);
  connect(d, &EditorDocument::bankInUseChanged, this, recount);
  connect(d, &EditorDocument::bankWindowMoved, this, recount);
  connect(d, &EditorDocument::formatChanged, this, recount);
  connect(d, &EditorDocument::sheetScrolled, this, recount);
  connect(d, &EditorDocument::unusedTilesShadingChanged, this, recount);
}

void TileViewerWindow::recountTileUses() {
  uses_.invalidate();
  const auto now = unusedShownCells();
  const auto changed = now ^ shaded_;
  shaded_ = now;
  for (std::size_t i = 0; i < changed.size(); ++i) {
    if (changed[i]) update(cellRectAt(static_cast<int>(i)));
  }
  // The count of the tile under a still pointer.
  if (pointerCell_.col == -1) return;
  const QString text = pointerTileText(pointerCell_.col, pointerCell_.row);
  if (text != pointerText_) followPointerTile();
}

std::bitset<kSheetCols * kSheetRowsShown> TileViewerWindow::unusedShownCells() {
  std::bitset<kSheetCols * kSheetRowsShown> cells;
  const EditorState& s = document_.state();
  if (!s.showUnusedTiles || !s.bankLoaded(s.curBank)) return cells;
  for (int r = 0; r < kSheetRowsShown; ++r) {
    for (int c = 0; c < kSheetCols; ++c) {
      const int tile = sheetTileAt(s, c, r);
      if (bankHoldsTile(s, s.curBank, tile) && uses_.of(s, document_.mapKind(), tile) == 0) {
        cells.set(static_cast<std::size_t>(r * kSheetCols + c));
      }
    }
  }
  return cells;
}

void TileViewerWindow::paintUnusedShading(QPainter& painter, const QRect& area) const {
  if (shaded_.none()) return;
  for (std::size_t i = 0; i < shaded_.size(); ++i) {
    if (!shaded_[i]) continue;
    const QRect cell = cellRectAt(static_cast<int>(i)) & area;
    if (!cell.isEmpty()) painter.fillRect(cell, kUnusedVeil);
  }
}

}  // namespace quillet
