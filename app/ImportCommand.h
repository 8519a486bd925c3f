#pragma once
// `quillet import`: a picture converted into tiles, a tilemap and a palette as File > "Import
// picture as tiles and map..." converts it, the three written as files, without a window.
#include <string>

namespace quillet {

struct Arguments;

// Runs an import command. On success `summary` gets the line for stdout (tiles, subpalettes,
// cells); on failure `message` gets one line (without the program's name) and its status is
// returned: an output that is the picture, or two outputs that are one file, are bad arguments
// refused before anything is read or written; a picture that cannot be read or converted, or an
// output that cannot be written, is a file error.
int runImportCommand(const Arguments& args, std::string& summary, std::string& message);

}  // namespace quillet
