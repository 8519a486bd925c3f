// The editor's program: the application, the platform, the windows, the loop. The `quillet`
// program starts it for every command line that opens the editor. An error that a handler lets
// escape is shown with its text in a message box and the editor goes on with the next event;
// one that escapes the start-up ends it after its message.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "EditorApp.h"
#include "PictureCommands.h"
#include "ProgramBeside.h"
#include "formats/FileKind.h"
#include "mapwindow/MapWindow.h"
#include "platform/QtOwnSettings.h"
#include "platform/QtPlatform.h"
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

// Where the options end: the index of "--" in argv, else argc.
int endOfOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--") return i;
  }
  return argc;
}

// One line on stderr, the program's name first.
int report(const std::string& message, int status) {
  std::fprintf(stderr, "quillet: %s\n", message.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  using quillet::Command;
  // The application takes its own options (-platform, -style, ...) out of argv, also after "--":
  // it sees only those before, and everything from "--" on is the editor's.
  const int optionsEnd = endOfOptions(argc, argv);
  const std::vector<std::string> afterOptions(argv + optionsEnd, argv + argc);
  int qtArgc = optionsEnd;
  Application app(qtArgc, argv);
  std::vector<std::string> editorArguments = argumentsOf(qtArgc, argv);
  editorArguments.insert(editorArguments.end(), afterOptions.begin(), afterOptions.end());
  const quillet::Arguments args = quillet::parseArguments(editorArguments);
  if (args.command == Command::BadArguments) return report(args.error, quillet::kExitBadArguments);
  // A command after the application's options: run by the command program, without windows.
  if (args.command != Command::Editor) {
    const std::string error = quillet::runProgramBeside("quillet", "quillet", editorArguments);
    return report(error, quillet::kExitFileError);
  }
  // Qt's file dialog would keep its history in a settings file of its own.
  quillet::keepQtSettingsNowhere();
  try {
    quillet::QtPlatform platform;
    quillet::EditorApp editor(quillet::Settings::forSession(args.noSettings), platform);
    if (editor.start()) {
      quillet::OpenPlan plan = quillet::planOpening(args.files);
      if (!args.cgram.empty()) plan = quillet::withCgram(plan, args.cgram, args.cgramEntry);
      for (const std::string& path : editor.openFiles(plan, args.format)) {
        report(quillet::leftOutTileFileMessage(path), 0);
      }
      // A file whose load ran out of memory has closed the editor already.
      if (editor.mapWindow->isVisible()) app.exec();
    }
  } catch (const std::exception& e) {
    showError(e.what());
  }
  return 0;
}
