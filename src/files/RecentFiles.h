#pragma once
// The files opened last, of any kind, most recent first, for File > "Recent files".
#include <cstddef>
#include <string>
#include <vector>

namespace quillet {

class RecentFiles {
 public:
  static constexpr std::size_t kCapacity = 8;

  RecentFiles() = default;
  // A list as it was kept: made absolute, empty and repeated entries dropped, cut to kCapacity.
  explicit RecentFiles(const std::vector<std::string>& paths);

  // A file just opened or saved under a new name goes to the top; the same file (by absolute
  // path) already listed moves there, and the oldest falls off past kCapacity.
  void add(const std::string& path);
  // Opening a listed file failed: it leaves the list. A file that merely no longer exists stays
  // listed until then.
  void remove(const std::string& path);

  // Absolute paths, most recent first.
  const std::vector<std::string>& paths() const { return paths_; }

 private:
  std::vector<std::string> paths_;
};

// `path` made absolute against the working directory, with "." and ".." folded lexically
// (symbolic links are not followed); empty for an empty path.
std::string absolutePath(const std::string& path);

}  // namespace quillet
