#pragma once
// The system calls by which a save puts bytes on disk, behind one table: what a crash or a kill
// leaves depends on their order, and tests watch that order, or make single calls fail, by
// putting a table of their own in place.
#include <cstddef>

#include <sys/types.h>

namespace quillet {

struct SaveCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* bytes, std::size_t size);
  int (*fsync)(int fd);
  int (*ftruncate)(int fd, off_t length);
  int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
};

// The calls of the system itself.
SaveCalls systemSaveCalls();

// The table the saves use: systemSaveCalls() unless another was put in place.
const SaveCalls& saveCalls();
void setSaveCalls(const SaveCalls& calls);

}  // namespace quillet
