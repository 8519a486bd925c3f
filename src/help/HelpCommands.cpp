// The commands of the main window's Help menu.
#include <QCoreApplication>
#include <QTextEdit>

#include "help/HelpLocation.h"
#include "help/TAboutBox.h"
#include "help/ThlpForm.h"
#include "mapwindow/TForm1.h"
#include "platform/EditorWindows.h"

namespace quillet {

void TForm1::About1Click() {
  if (TAboutBox* box = windows().aboutBox) box->exec();
}

void TForm1::Contents1Click() {
  ThlpForm* help = windows().hlpForm;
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
