#pragma once
// `quillet render` and `quillet sheet`: the files read as the File menu reads them, the picture
// made as the PNG export makes it, all without a window or a display.
#include <string>

namespace quillet {

struct Arguments;

// The exit statuses of the program.
constexpr int kExitDone = 0;
constexpr int kExitFileError = 1;
constexpr int kExitBadArguments = 2;

// Runs a render or sheet command. On failure `message` gets one line (without the program's
// name) and a file error's status is returned.
int runPictureCommand(const Arguments& args, std::string& message);

}  // namespace quillet
