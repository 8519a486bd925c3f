// The Tile Viewer's keys that move the window of the bank in use over a file longer than one
// bank (65536 bytes). The arrows up and down and Page Up and Down scroll the sheet; left and
// right are free:
//   Left / Right          one tile back / forward (the bytes of a tile in the bank's format)
//   Shift+Left / Right    one byte, for graphics that start between tiles
//   Ctrl+Left / Right     one whole window (65536 bytes); forward no further than the last
//                         window that still holds a whole bank
// Each move is clamped to the file; a key that cannot move the window changes nothing. A file
// of one bank or less has no other window: there the keys do nothing, as every key but the
// scroll keys, and "Tile file offset..." alone moves its window.
#include <QKeyEvent>
#include <algorithm>

#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "state/TileWindow.h"
#include "tileviewer/TileViewerWindow.h"
#include "tileviewer/ViewerInputs.h"

namespace quillet {

bool TileViewerWindow::moveBankWindowByKey(int key, Qt::KeyboardModifiers modifiers) {
  if ((key != Qt::Key_Left && key != Qt::Key_Right) || !rowsTakeKey(tileViewerInputs(), key)) {
    return false;
  }
  const EditorState& s = document_.state();
  const int b = s.curBank;
  if (!bankFileLongerThanWindow(s, b)) return false;
  std::int64_t step = tileFormat(s.banks[b].format % kTileFormatCount).bytesPerTile;
  if (modifiers.testFlag(Qt::ControlModifier)) {
    step = kMaxBankBytes;
    if (key == Qt::Key_Right) {
      const std::size_t last = lastWholeWindowOffset(s.banks[b].file.size());
      if (s.banks[b].offset >= last) return true;
      step = std::min<std::int64_t>(step, static_cast<std::int64_t>(last - s.banks[b].offset));
    }
  } else if (modifiers.testFlag(Qt::ShiftModifier)) {
    step = 1;
  }
  document_.moveBankWindowBy(b, key == Qt::Key_Left ? -step : step);
  return true;
}

}  // namespace quillet
