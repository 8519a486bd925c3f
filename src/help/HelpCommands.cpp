#include "help/HelpCommands.h"

#include <QCoreApplication>

#include "help/AboutBox.h"
#include "help/HelpLocation.h"
#include "help/HelpWindow.h"

namespace quillet {

void HelpCommands::showAbout() {
  aboutBox_.exec();
}

void HelpCommands::showHelp() {
  HelpWindow& help = helpWindow_;
  const QString file = findHelpFile(QCoreApplication::applicationDirPath());
  if (file.isEmpty()) return;
  // Read anew every time, so that changes to the file show at once.
  if (!help.loadFile(file)) return;
  help.bringUp();
}

}  // namespace quillet
