#include "mapwindow/StandardShortcuts.h"

#include <QAction>
#include <QObject>

namespace quillet {

const std::array<ShortcutRow, 8>& standardShortcutRows() {
  using K = QKeySequence;
  static const std::array<ShortcutRow, 8> rows{{
      {"undoAction",
       {K(Qt::ALT | Qt::Key_Backspace)},
       {K(Qt::CTRL | Qt::Key_Z), K(Qt::ALT | Qt::Key_Backspace)}},
      {"redoAction",
       {K(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace)},
       {K(Qt::CTRL | Qt::Key_Y), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
        K(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace)}},
      // Ctrl+Shift+Z is redo's, so the save-state palette takes Ctrl+Shift+L beside Ctrl+L's.
      {"loadZstPaletteAction", {K(Qt::CTRL | Qt::Key_Z)}, {K(Qt::CTRL | Qt::SHIFT | Qt::Key_L)}},
      {"savePalFileAction", {K(Qt::CTRL | Qt::Key_C)}, {K(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}},
      {"copyTilesAction", {K(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, {K(Qt::CTRL | Qt::Key_C)}},
      {"pasteTilesAction", {K(Qt::CTRL | Qt::SHIFT | Qt::Key_V)}, {K(Qt::CTRL | Qt::Key_V)}},
      {"saveTilemapAsAction",
       {K(Qt::CTRL | Qt::Key_A)},
       {K(Qt::CTRL | Qt::SHIFT | Qt::Key_S), K(Qt::CTRL | Qt::Key_A)}},
      // Help > "Contents" has no key of its own; F1 is the desktop's help key.
      {"helpContentsAction", {}, {K(Qt::Key_F1)}},
  }};
  return rows;
}

void applyShortcuts(QObject* window, bool standard) {
  for (const ShortcutRow& row : standardShortcutRows()) {
    auto* a = window->findChild<QAction*>(QString::fromLatin1(row.actionName));
    if (a) a->setShortcuts(standard ? row.standard : row.own);
  }
}

}  // namespace quillet
