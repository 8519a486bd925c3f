// The Tile Viewer's keys that move the window of the bank in use over its whole file. The
// arrows up and down and Page Up and Down scroll the sheet; left and right are free:
//   Left / Right          one tile back / forward (the bytes of a tile in the bank's format)
//   Shift+Left / Right    one byte, for graphics that start between tiles
//   Ctrl+Left / Right     one whole window (65536 bytes)
// Each move is clamped to the file; a key that cannot move the window changes nothing.
#include <QKeyEvent>

#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "tileviewer/TileViewerWindow.h"

namespace quillet {

bool TileViewerWindow::moveBankWindowByKey(int key, Qt::KeyboardModifiers modifiers) {
  if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
  const EditorState& s = document_.state();
  const int b = s.curBank;
  std::int64_t step = bytesPerTile[s.tileBanks[b].format % kTileFormatCount];
  if (modifiers.testFlag(Qt::ControlModifier)) {
    step = kMaxBankBytes;
  } else if (modifiers.testFlag(Qt::ShiftModifier)) {
    step = 1;
  }
  document_.moveBankWindowBy(b, key == Qt::Key_Left ? -step : step);
  return true;
}

}  // namespace quillet
