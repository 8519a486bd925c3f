/*
 * Forks a child that runs a save through a table of system calls which count as they go, and kills
 * that child at the chosen count. Each entry of the table counts a kill point and then hands its
 * arguments to the real call. The table and counters are set after the fork, so the parent's own
 * saves are not affected.
 */
#include "support/KilledSaves.h"

#include <csignal>
#include <cstddef>

#include <sys/wait.h>
#include <unistd.h>

#include "storage/SaveCalls.h"

namespace quillet::test {
namespace {

// Only ever set in the child, which ends with its save.
int gKillAt = 0;
int gPassed = 0;

void pass() {
  if (++gPassed == gKillAt) ::raise(SIGKILL);
}

const SaveCalls kKillingCalls = {
    [](const char* path, int flags, mode_t mode) {
      pass();
      return systemSaveCalls().open(path, flags, mode);
    },
    [](int fd, const void* bytes, std::size_t size) {
      pass();
      // The second point of a write: if the first write has 100 bytes, point 1 ends the child
      // before any is written, point 2 after asking for 50.
      if (size > 1 && ++gPassed == gKillAt) {
        [[maybe_unused]] const ssize_t n = systemSaveCalls().write(fd, bytes, size / 2);
        ::raise(SIGKILL);
      }
      return systemSaveCalls().write(fd, bytes, size);
    },
    [](int fd) {
      pass();
      return systemSaveCalls().fsync(fd);
    },
    [](int fd, off_t length) {
      pass();
      return systemSaveCalls().ftruncate(fd, length);
    },
    [](int fromFolder, const char* from, int toFolder, const char* to, int flags) {
      pass();
      return systemSaveCalls().linkat(fromFolder, from, toFolder, to, flags);
    },
    [](const char* from, const char* to) {
      pass();
      return systemSaveCalls().rename(from, to);
    },
    [](const char* path) {
      pass();
      return systemSaveCalls().unlink(path);
    },
};

}  // namespace

int statusOfSaveKilledAt(int point, const std::function<void()>& save) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    gKillAt = point;
    gPassed = 0;
    setSaveCalls(kKillingCalls);
    // A save that returns ends in _exit, so the child runs none of the exit handlers it inherited
    // from the test process.
    save();
    ::_exit(0);
  }
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  return status;
}

}  // namespace quillet::test
