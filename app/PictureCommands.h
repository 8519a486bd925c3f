#pragma once
// `quillet render` and `quillet sheet`: the files read as the File menu reads them, the picture
// made as the PNG export makes it, all without Qt, a window or a display.
#include <string>
#include <vector>

namespace quillet {

struct Arguments;

// The exit statuses of the program.
constexpr int kExitDone = 0;
constexpr int kExitFileError = 1;
constexpr int kExitBadArguments = 2;

// A file a command reads: what it is ("tile file") and its path as given.
struct CommandInput {
  const char* what;
  std::string path;
};

// The line (without the program's name) of a file that could not be read or written: the
// catalogue's `message` (core/MessageCatalogue.h), after the quoted path unless it names the path.
std::string fileMessageLine(const std::string& path, const std::string& message);

// The line (without the program's name) that refuses `output` of `command` when it is the same
// file as one of `inputs` (sameFile in storage/FileIO.h): writing it would replace that input.
// Empty when it is none of them.
std::string outputOverInputError(const std::string& command, const std::string& output,
                                 const std::vector<CommandInput>& inputs);

// Runs a render or sheet command. On failure `message` gets one line (without the program's
// name) and its status is returned: an output that is one of the inputs is refused as a bad
// argument before anything is read or written, a file that cannot be read or written is a file
// error.
int runPictureCommand(const Arguments& args, std::string& message);

// The line (without the program's name) a render that worked adds on stderr when its map was
// most likely meant otherwise: a Mode 7 render without --entry-bytes of a file of a Mode 7 map's
// length (128 x 128 one-byte entries). Empty when there is nothing to say.
std::string renderHint(const Arguments& args);

}  // namespace quillet
