/*
 * Turns the running process into a sibling program: the executable's folder comes from
 * /proc/self/exe, the name is appended and execv takes over, so a return value is always an error
 * text.
 */
#include "ProgramBeside.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quillet {
namespace {

// This program's folder, from the link the system keeps to the running file.
std::string ownFolder() {
  std::string path(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  // readlink neither ends the text with a zero nor reports a cut, so a result that fills all 4096
  // bytes counts as failure.
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::string runProgramBeside(const std::string& name, const std::string& shownName,
                             const std::vector<std::string>& arguments) {
  const std::string folder = ownFolder();
  if (folder.empty()) return "cannot find the folder of this program to start " + name;
  const std::string program = folder + name;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(shownName.c_str()));
  // The pointers borrow the caller's strings, which outlive the execv call.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  return "cannot start '" + program + "': " + std::strerror(errno);
}

}  // namespace quillet
