#pragma once
// Option > "Keyboard: standard shortcuts": the keys most editors share (Ctrl+Z undo, Ctrl+Y and
// Ctrl+Shift+Z redo, Ctrl+C and Ctrl+V tile copy and paste, Ctrl+Shift+S save the tilemap as,
// F1 the help) in place of the editor's own, whose commands then take Ctrl+Shift+ keys. Off,
// every item has its own keys (Help > "Contents" none).
#include <QKeySequence>
#include <QList>
#include <array>

class QObject;

namespace quillet {

struct ShortcutRow {
  const char* actionName;  // objectName of the menu item
  QList<QKeySequence> own;
  QList<QKeySequence> standard;
};

// Every item whose keys the option changes.
const std::array<ShortcutRow, 8>& standardShortcutRows();

// Gives the items under `window` the keys of the chosen set; with the standard set their Ctrl
// and Alt keys work from every window of the editor.
void applyShortcuts(QObject* window, bool standard);

}  // namespace quillet
