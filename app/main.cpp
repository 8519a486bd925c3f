// The editor's entry: the arguments first, then either a command that needs no window (help,
// version, render, sheet) or the shared bitmap, the application, the windows, the loop. An
// error that a handler lets escape is shown with its text in a message box and the editor goes
// on with the next event; one that escapes the start-up ends it after its message.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "EditorApp.h"
#include "PictureCommands.h"
#include "files/FileKind.h"
#include "mapwindow/MapWindow.h"
#include "platform/BackBitmap.h"
#include "platform/Settings.h"

namespace {

void showError(const char* text) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                  QString::fromLocal8Bit(text), QMessageBox::Ok);
  box.exec();
}

class Application final : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      showError(e.what());
    }
    return false;
  }
};

std::vector<std::string> argumentsOf(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

// One line on stderr, the program's name first.
int report(const std::string& message, int status) {
  std::fprintf(stderr, "quillet: %s\n", message.c_str());
  return status;
}

// Help, version, render and sheet: no application object, so no display is needed.
int runWithoutWindows(const quillet::Arguments& args) {
  using quillet::Command;
  switch (args.command) {
    case Command::Help:
      std::fputs(quillet::usageText().c_str(), stdout);
      return quillet::kExitDone;
    case Command::Version:
      std::fputs(quillet::versionText().c_str(), stdout);
      return quillet::kExitDone;
    case Command::BadArguments:
      return report(args.error, quillet::kExitBadArguments);
    default: {
      std::string message;
      const int status = quillet::runPictureCommand(args, message);
      if (status != quillet::kExitDone) report(message, status);
      return status;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  using quillet::Command;
  const quillet::Arguments early = quillet::parseArguments(argumentsOf(argc, argv));
  const bool wantsEditor = early.command == Command::Editor ||
                           (early.command == Command::BadArguments && !early.wantsCommand);
  if (!wantsEditor) return runWithoutWindows(early);

  quillet::backBitmap();
  Application app(argc, argv);
  // The application has taken its own options (-platform, -style, ...) out of argv by now.
  const quillet::Arguments args = quillet::parseArguments(argumentsOf(argc, argv));
  if (args.command != Command::Editor) return runWithoutWindows(args);
  try {
    quillet::EditorApp editor(quillet::Settings::forSession(args.noSettings));
    if (editor.start()) {
      const quillet::OpenPlan plan = quillet::planOpening(args.files);
      for (const std::string& path : plan.leftOut) {
        report(quillet::leftOutTileFileMessage(path), 0);
      }
      editor.openFiles(plan, args.format);
      // A file whose load ran out of memory has closed the editor already.
      if (editor.mapWindow->isVisible()) app.exec();
    }
  } catch (const std::exception& e) {
    showError(e.what());
  }
  return 0;
}
