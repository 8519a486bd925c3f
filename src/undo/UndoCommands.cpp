// Edit > "&Undo" and "&Redo".
#include "mapwindow/MapWindow.h"
#include "undo/EditHistory.h"

namespace quillet {

void MapWindow::undo() {
  if (EditHistory* history = editHistory()) history->undo();
}

void MapWindow::redo() {
  if (EditHistory* history = editHistory()) history->redo();
}

}  // namespace quillet
