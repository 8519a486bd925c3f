/*
 * Holds the one table of the Tile Viewer's inputs, read both for the window's tooltip and by
 * keyPressed, which turns away a key that rowsTakeKey does not accept from these rows.
 */
#include "tileviewer/ViewerInputs.h"

namespace quillet {

const std::vector<InputRow>& tileViewerInputs() {
  using K = QKeyCombination;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. A further scroll key needs its row here and its case in keyPressed: with either
  // missing, keyPressed returns false.
  static const std::vector<InputRow> rows{
      {kViewerArea, "Left click", {}, "pick the tile for the map and the Tile Editor", true},
      {kViewerArea,
       "Right click",
       {},
       "write the Tile Editor's tile here (with a block: paste the block)",
       true},
      {kViewerArea, "Middle click", {}, "write, as a right click"},
      {kViewerArea, "Ctrl+move", {}, "size the block from the framed tile", true},
      {kViewerArea,
       "Up, Down, Page Up, Page Down",
       {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown},
       "scroll",
       true},
      {kViewerArea, "Wheel", {}, "scroll a row a notch", true},
      {kViewerArea,
       nullptr,
       {Qt::Key_Left, Qt::Key_Right},
       "a file longer than a bank: its window one tile back / forward"},
      {kViewerArea,
       nullptr,
       {K(Qt::ShiftModifier, Qt::Key_Left), K(Qt::ShiftModifier, Qt::Key_Right)},
       "a file longer than a bank: its window one byte back / forward"},
      {kViewerArea,
       nullptr,
       {K(Qt::ControlModifier, Qt::Key_Left), K(Qt::ControlModifier, Qt::Key_Right)},
       "a file longer than a bank: its window 65536 bytes back / forward"},
  };
  return rows;
}

}  // namespace quillet
