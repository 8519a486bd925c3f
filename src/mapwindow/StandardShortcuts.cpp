#include "mapwindow/StandardShortcuts.h"

#include <QAction>
#include <QObject>
#include <QVariant>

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

namespace {

// The context an item was made with, kept while the common keys give it another.
constexpr char kOwnContext[] = "quilletOwnShortcutContext";

// Keys with Ctrl or Alt: no key handler of the Tile Viewer or the Tile Editor takes them.
bool modifiedKeys(const QList<QKeySequence>& keys) {
  if (keys.isEmpty()) return false;
  for (const QKeySequence& k : keys) {
    if (k.isEmpty() || !(k[0].keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      return false;
    }
  }
  return true;
}

}  // namespace

void applyShortcuts(QObject* window, bool standard) {
  for (const ShortcutRow& row : standardShortcutRows()) {
    auto* a = window->findChild<QAction*>(QString::fromLatin1(row.actionName));
    if (a) a->setShortcuts(standard ? row.standard : row.own);
  }
  // With the common keys, as in other editors, every item's Ctrl and Alt keys work from the
  // Tile Viewer and the Tile Editor too, not only from the window of the menu.
  for (QAction* a : window->findChildren<QAction*>()) {
    if (!a->property(kOwnContext).isValid()) {
      a->setProperty(kOwnContext, static_cast<int>(a->shortcutContext()));
    }
    const auto own = static_cast<Qt::ShortcutContext>(a->property(kOwnContext).toInt());
    a->setShortcutContext(standard && modifiedKeys(a->shortcuts()) ? Qt::ApplicationShortcut : own);
  }
}

}  // namespace quillet
