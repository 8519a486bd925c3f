// The commands of the main window's Help menu.
#include <QFileInfo>
#include <QTextEdit>

#include "help/TAboutBox.h"
#include "help/ThlpForm.h"
#include "mapwindow/TForm1.h"
#include "platform/EditorWindows.h"

namespace quillet {
namespace {
// By its bare name: the file in the current working directory.
const QString kHelpFileName = QStringLiteral("Quillet.rtf");
}  // namespace

void TForm1::About1Click() {
  if (TAboutBox* box = windows().aboutBox) box->exec();
}

void TForm1::Contents1Click() {
  ThlpForm* help = windows().hlpForm;
  if (!help || !QFileInfo::exists(kHelpFileName)) return;
  // Read anew every time, so that changes to the file show at once.
  if (!help->loadFile(kHelpFileName)) return;
  if (help->isMinimized()) {
    help->showNormal();
  } else {
    help->show();
  }
  help->raise();
  help->activateWindow();
}

}  // namespace quillet
