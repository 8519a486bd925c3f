#include "platform/DialogOwner.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMainWindow>
#include <algorithm>

namespace quillet {
namespace {

// Room a title bar takes beside its title: the window's icon, its buttons and their margins, as
// the common window managers draw them.
constexpr int kTitleBarButtons = 140;

}  // namespace

QWidget* dialogOwner() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
  }
  return nullptr;
}

void fitTitle(QDialog& dialog) {
  // The title bar's own font is the window manager's; the application's bold one is as wide.
  QFont font = dialog.font();
  font.setBold(true);
  const int title = QFontMetrics(font).horizontalAdvance(dialog.windowTitle());
  const int width = std::max(dialog.sizeHint().width(), title + kTitleBarButtons);
  dialog.setMinimumWidth(std::max(dialog.minimumWidth(), width));
}

}  // namespace quillet
