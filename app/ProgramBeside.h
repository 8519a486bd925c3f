#pragma once
// The editor and the command program lie in one folder and hand a command line on to each
// other: the command program starts the editor's windows only when they are wanted, so a render
// or an import loads no window system.
#include <string>
#include <vector>

namespace quillet {

// Replaces this process by the program `name` of this program's folder, run with `arguments`
// and `shownName` as its own name (argv[0]). Returns only when that fails, with the line that
// says why.
std::string runProgramBeside(const std::string& name, const std::string& shownName,
                             const std::vector<std::string>& arguments);

}  // namespace quillet
