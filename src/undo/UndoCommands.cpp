// Edit > "&Undo" and "&Redo".
#include "mapwindow/TForm1.h"
#include "undo/EditHistory.h"

namespace quillet {

void TForm1::Undo1Click() {
  if (EditHistory* history = editHistory()) history->undo();
}

void TForm1::Redo1Click() {
  if (EditHistory* history = editHistory()) history->redo();
}

}  // namespace quillet
