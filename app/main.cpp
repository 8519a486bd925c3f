// The program's entry: the arguments first, then either a command that needs no window (help,
// version, render, sheet, import), run here without Qt, or the editor, whose own program
// (EditorMain.cpp, beside this one) takes the same command line.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ImportCommand.h"
#include "PictureCommands.h"
#include "ProgramBeside.h"

namespace {

std::vector<std::string> argumentsOf(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

// One line on stderr, the program's name first.
int report(const std::string& message, int status) {
  std::fprintf(stderr, "quillet: %s\n", message.c_str());
  return status;
}

// Help, version, render, sheet and import: no application object, so no display is needed.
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
    case Command::Import: {
      std::string summary, message;
      const int status = quillet::runImportCommand(args, summary, message);
      if (status == quillet::kExitDone) std::printf("%s\n", summary.c_str());
      if (status != quillet::kExitDone) report(message, status);
      return status;
    }
    default: {
      std::string message;
      const int status = quillet::runPictureCommand(args, message);
      if (status != quillet::kExitDone) return report(message, status);
      if (const std::string hint = quillet::renderHint(args); !hint.empty()) report(hint, status);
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
  return report(quillet::runProgramBeside("quillet-editor", argc > 0 ? argv[0] : "quillet",
                                          argumentsOf(argc, argv)),
                quillet::kExitFileError);
}
