/*
 * Works out the two places where a save's copy of the old bytes can lie, makes the folder for the
 * cached one, and finds and restores a copy left behind. Both names come from the resolved path,
 * so a file reached through different symbolic links has the same places. Restoring writes the
 * file first and removes the copy only after that succeeded.
 */
#include "storage/SaveCopy.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

#include "storage/FileIO.h"
#include "storage/FileStamps.h"

namespace quillet {
namespace {

constexpr const char* kCopySuffix = ".quillet-before-save";
// Room for the hash and the suffix within a name of 255 bytes.
constexpr std::size_t kCachedNameBytes = 160;

// A relative value is passed over, as it would name another folder whenever the working directory
// changes. An empty result means there is no cached place.
std::string cacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return std::string(cache) + "/quillet/before-save";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/quillet/before-save";
  return {};
}

// lstat does not follow links, so a symbolic link under the copy's name is not taken for a copy.
bool readableFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         ::access(path.c_str(), R_OK) == 0;
}

}  // namespace

std::optional<SaveCopyPlaces> saveCopyPlaces(const std::string& path) {
  char real[PATH_MAX];
  if (path.empty() || ::realpath(path.c_str(), real) == nullptr) return std::nullopt;
  const std::string file(real);
  const std::size_t slash = file.rfind('/');
  const std::string name = file.substr(slash + 1);
  SaveCopyPlaces places;
  places.beside = file + kCopySuffix;
  const std::string cache = cacheFolder();
  if (!cache.empty()) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(contentHash(file.data(), file.size())));
    // The longest name is 160 + 1 + 16 + 20 = 197 bytes. The hash covers the whole path, which
    // keeps files of the same name in different folders apart.
    places.cached = cache + "/" + name.substr(0, kCachedNameBytes) + "-" + hash + kCopySuffix;
  }
  return places;
}

bool makeSaveCopyFolder(const SaveCopyPlaces& places) {
  if (places.cached.empty()) return false;
  const std::string folder = places.cached.substr(0, places.cached.rfind('/'));
  // Each missing folder on the way, from the cache folder's own parent on.
  for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
    const std::string part = at == std::string::npos ? folder : folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (at == std::string::npos) break;
  }
  // mkdir also reports EEXIST for something that is not a folder, so the type is checked at the
  // end.
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> leftoverSaveCopy(const std::string& path) {
  const std::optional<SaveCopyPlaces> places = saveCopyPlaces(path);
  if (!places) return std::nullopt;
  if (readableFile(places->beside)) return places->beside;
  if (!places->cached.empty() && readableFile(places->cached)) return places->cached;
  return std::nullopt;
}

bool restoreFromSaveCopy(const std::string& path, const std::string& copy) {
  const FileRead read = readWholeFile(copy, std::numeric_limits<std::size_t>::max() / 2);
  if (read.status != ReadStatus::Ok) return false;
  // A save that finishes removes the copies of the file it wrote; one found elsewhere goes too.
  if (!writeFileReplacing(path, read.bytes.data(), read.bytes.size())) return false;
  ::unlink(copy.c_str());
  return true;
}

}  // namespace quillet
