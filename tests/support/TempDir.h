#pragma once
// A fresh directory under the system's temporary folder, removed with everything in it.
#include <cstdint>
#include <string>
#include <vector>

namespace quillet::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const;
  // Writes `bytes` to `name` and returns its full path.
  std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

 private:
  std::string path_;
};

// Writes `bytes` as the whole file `path`.
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

std::vector<std::uint8_t> readAll(const std::string& path);

}  // namespace quillet::test
