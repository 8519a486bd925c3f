// Ctrl+wheel over the map steps through the view scales around the cell under the pointer.
#include <algorithm>

#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "mapwindow/MapView.h"
#include "mapwindow/MapWindow.h"
#include "platform/Platform.h"

namespace quillet {

void MapWindow::wheelZoomed(int delta, QPoint at) {
  // Finer wheels send parts of a notch: a step needs a whole one.
  zoomRest_ += delta;
  const int notches = zoomRest_ / 120;
  zoomRest_ -= notches * 120;
  if (notches == 0) return;
  const EditorState& s = document_.state();
  const int was = s.viewScale;
  const int next = std::clamp(was + notches, 0, 2);
  if (next == was) return;

  // The map cell under the pointer, and the map pixel within it.
  const int wasShift = 3 + was;
  const CellPos cell{(at.x() >> wasShift) + s.mapScroll.col,
                     (at.y() >> wasShift) + s.mapScroll.row};
  const QPoint inCell((at.x() >> was) & 7, (at.y() >> was) & 7);

  resizeForScale(next);
  followCompanions();

  // A map larger than the view scrolls to keep the cell under the still pointer; where it
  // cannot scroll far enough, the pointer goes to the cell.
  const int shift = 3 + next;
  document_.scrollMap(CellPos{cell.col - (at.x() >> shift), cell.row - (at.y() >> shift)});
  const QPoint cellNow((cell.col - s.mapScroll.col) << shift, (cell.row - s.mapScroll.row)
                                                                  << shift);
  if ((at.x() >> shift) == (cellNow.x() >> shift) && (at.y() >> shift) == (cellNow.y() >> shift)) {
    return;
  }
  platform_.movePointer(mapView->mapToGlobal(cellNow + inCell * (1 << next)));
}

}  // namespace quillet
