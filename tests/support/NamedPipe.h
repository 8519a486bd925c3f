#pragma once
// A named pipe for tests of code that must refuse one without waiting on it. Should a fault make
// that code block in opening the pipe, the pipe lets it go after `patience` (by opening and
// closing both ends), so the test fails on an empty or refused pipe instead of hanging.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace quillet::test {

class NamedPipe {
 public:
  explicit NamedPipe(std::string path,
                     std::chrono::milliseconds patience = std::chrono::milliseconds(5000));
  ~NamedPipe();
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  const std::string& path() const { return path_; }
  // True once the patience ran out while the test was still going: something waited on the pipe.
  bool hadToRelease() const;

 private:
  void watch(std::chrono::milliseconds patience);

  std::string path_;
  mutable std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  bool released_ = false;
  std::thread watcher_;
};

}  // namespace quillet::test
