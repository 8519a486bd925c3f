/*
 * Keeps one process-wide table of function pointers for the system calls of a save, filled with
 * the system's own at first and replaced only as a whole. saveCalls returns a reference to it, so
 * a table set later also shows through references taken earlier.
 */
#include "storage/SaveCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace quillet {
namespace {

// Filled on the first call, so it is ready for static initialisers too.
SaveCalls& table() {
  static SaveCalls calls = systemSaveCalls();
  return calls;
}

}  // namespace

SaveCalls systemSaveCalls() {
  return {
      [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      [](int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); },
      [](int fd) { return ::fsync(fd); },
      [](int fd, off_t length) { return ::ftruncate(fd, length); },
      [](int fromFolder, const char* from, int toFolder, const char* to, int flags) {
        return ::linkat(fromFolder, from, toFolder, to, flags);
      },
      [](const char* from, const char* to) { return ::rename(from, to); },
      [](const char* path) { return ::unlink(path); },
  };
}

const SaveCalls& saveCalls() {
  return table();
}

void setSaveCalls(const SaveCalls& calls) {
  table() = calls;
}

}  // namespace quillet
