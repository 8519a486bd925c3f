// The commands of the main window's Help menu.
#include <QCoreApplication>
#include <QTextEdit>

#include "help/AboutBox.h"
#include "help/HelpLocation.h"
#include "help/HelpWindow.h"
#include "mapwindow/MapWindow.h"
#include "platform/EditorWindows.h"

namespace quillet {

void MapWindow::showAbout() {
  if (AboutBox* box = windows().aboutBox) box->exec();
}

void MapWindow::showHelp() {
  HelpWindow* help = windows().helpWindow;
  if (!help) return;
  const QString file = findHelpFile(QCoreApplication::applicationDirPath());
  if (file.isEmpty()) return;
  // Read anew every time, so that changes to the file show at once.
  if (!help->loadFile(file)) return;
  if (help->isMinimized()) {
    help->showNormal();
  } else {
    help->show();
  }
  help->raise();
  help->activateWindow();
}

}  // namespace quillet
