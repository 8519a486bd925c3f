#include "support/NamedPipe.h"

#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet::test {

NamedPipe::NamedPipe(std::string path, std::chrono::milliseconds patience)
    : path_(std::move(path)) {
  if (::mkfifo(path_.c_str(), 0666) != 0) throw std::runtime_error("mkfifo failed: " + path_);
  watcher_ = std::thread([this, patience] { watch(patience); });
}

NamedPipe::~NamedPipe() {
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  done_.notify_all();
  watcher_.join();
}

bool NamedPipe::hadToRelease() const {
  std::lock_guard lock(mutex_);
  return released_;
}

void NamedPipe::watch(std::chrono::milliseconds patience) {
  std::unique_lock lock(mutex_);
  if (done_.wait_for(lock, patience, [this] { return finished_; })) return;
  released_ = true;
  // Until the test ends: a reader blocked in open() goes on once a writer opens (and sees the
  // end of the data when it closes), a blocked writer once a reader opens.
  while (!done_.wait_for(lock, std::chrono::milliseconds(20), [this] { return finished_; })) {
    const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
    if (reader >= 0) ::close(reader);
  }
}

}  // namespace quillet::test
