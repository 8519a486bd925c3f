#pragma once
// The files opened last, of any kind, most recent first, for File > "Recent files".
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/NesNametable.h"

namespace quillet {

class RecentFiles {
 public:
  static constexpr std::size_t kCapacity = 8;

  RecentFiles() = default;
  // One entry of a kept list: a path, and how it reopens when it is a nametable.
  struct Kept {
    std::string path;
    std::optional<NametableChoices> nametable;
  };
  // A list as it was kept, most recent first: made absolute, empty and repeated entries
  // dropped, cut to kCapacity.
  explicit RecentFiles(const std::vector<Kept>& kept);

  // A file just opened or saved under a new name goes to the top; the same file (by absolute
  // path) already listed moves there, and the oldest falls off past kCapacity. It reopens by
  // the kind its name says.
  void add(const std::string& path);
  // The same for a nametable file: it reopens as a nametable with `choices`.
  void addNametable(const std::string& path, const NametableChoices& choices);
  // How a listed file reopens when it is a nametable; nothing for a file opened by its kind.
  std::optional<NametableChoices> nametableOf(const std::string& path) const;
  // Opening a listed file failed: it leaves the list. A file that merely no longer exists stays
  // listed until then.
  void remove(const std::string& path);

  // Absolute paths, most recent first.
  const std::vector<std::string>& paths() const { return paths_; }

 private:
  std::vector<std::string> paths_;
  // The listed nametables, by absolute path.
  std::vector<std::pair<std::string, NametableChoices>> nametables_;
};

// `path` made absolute against the working directory, with "." and ".." folded lexically
// (symbolic links are not followed); empty for an empty path.
std::string absolutePath(const std::string& path);

}  // namespace quillet
