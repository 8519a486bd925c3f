/*
 * Keeps a list of absolute paths, newest first, and beside it the nametable choices of those
 * listed files that have them. Paths go through absolutePath before they are stored or compared,
 * so both containers share one spelling as their key. A path that is removed or pushed out takes
 * its choices with it.
 */
#include "formats/RecentFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace quillet {

std::string absolutePath(const std::string& path) {
  if (path.empty()) return {};
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // Without a working directory a relative path stays as it is.
  if (error) return std::filesystem::path(path).lexically_normal().string();
  return absolute.lexically_normal().string();
}

RecentFiles::RecentFiles(const std::vector<Kept>& kept) {
  // Oldest first, so that each add puts the next newer one above it.
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    if (it->nametable) {
      addNametable(it->path, *it->nametable);
    } else {
      add(it->path);
    }
  }
}

void RecentFiles::add(const std::string& path) {
  const std::string absolute = absolutePath(path);
  if (absolute.empty()) return;
  // Also forgets older nametable choices, so a file added again this way reopens by its kind.
  remove(absolute);
  paths_.insert(paths_.begin(), absolute);
  // With eight files listed, a ninth drops the last path and then any choices whose path is gone.
  if (paths_.size() > kCapacity) {
    paths_.resize(kCapacity);
    std::erase_if(nametables_, [&](const auto& entry) {
      return std::find(paths_.begin(), paths_.end(), entry.first) == paths_.end();
    });
  }
}

void RecentFiles::addNametable(const std::string& path, const NametableChoices& choices) {
  add(path);
  const std::string absolute = absolutePath(path);
  if (!absolute.empty()) nametables_.emplace_back(absolute, choices);
}

std::optional<NametableChoices> RecentFiles::nametableOf(const std::string& path) const {
  const std::string absolute = absolutePath(path);
  for (const auto& [listed, choices] : nametables_) {
    if (listed == absolute) return choices;
  }
  return std::nullopt;
}

void RecentFiles::remove(const std::string& path) {
  // A copy is compared, since the caller may pass an element of paths_, which the erase would
  // change.
  const std::string absolute = absolutePath(path);
  paths_.erase(std::remove(paths_.begin(), paths_.end(), absolute), paths_.end());
  std::erase_if(nametables_, [&](const auto& entry) { return entry.first == absolute; });
}

}  // namespace quillet
