#include "storage/FileReplace.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "storage/Descriptor.h"
#include "storage/SaveCalls.h"
#include "storage/SaveCopy.h"

namespace quillet {
namespace {

// Marks the temporary files of our saves: "." + name + marker + pid + "-" + count.
constexpr std::string_view kTemporaryMarker = ".quillet-save-";

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameInFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links so that the file they end at is saved and the links stay links.
// A dangling link gives the path it points to, so that the save creates that file.
std::string resolveLinks(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(current.c_str(), target, sizeof target - 1);
    if (n < 0) return current;
    const std::string next(target, static_cast<std::size_t>(n));
    current = (!next.empty() && next[0] == '/') ? next : folderOf(current) + "/" + next;
  }
  return current;
}

std::size_t totalSize(const std::vector<BytePart>& parts) {
  std::size_t size = 0;
  for (const BytePart& part : parts) size += part.size;
  return size;
}

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = saveCalls().write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool writeAll(int fd, const std::vector<BytePart>& parts) {
  for (const BytePart& part : parts) {
    if (!writeAll(fd, part.data, part.size)) return false;
  }
  return true;
}

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

std::string temporaryPrefix(const std::string& name) {
  return "." + name + std::string(kTemporaryMarker);
}

// The process id in the name makes it unique among processes, the count within this one.
std::string temporaryName(const std::string& name) {
  static unsigned long count = 0;
  return temporaryPrefix(name) + std::to_string(::getpid()) + "-" + std::to_string(++count);
}

// The process that made the temporary file `rest` (the part after the prefix), or 0.
pid_t temporaryOwner(std::string_view rest) {
  pid_t pid = 0;
  const char* end = rest.data() + rest.size();
  const auto [afterPid, pidError] = std::from_chars(rest.data(), end, pid);
  if (pidError != std::errc() || pid <= 0 || afterPid == end || *afterPid != '-') return 0;
  unsigned long count = 0;
  const auto [afterCount, countError] = std::from_chars(afterPid + 1, end, count);
  return countError == std::errc() && afterCount == end ? pid : 0;
}

// Removes the temporary files that killed saves of `name` left in `folder`: ours (same user,
// our marker) whose process no longer runs.
void removeStaleTemporaries(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const std::string prefix = temporaryPrefix(name);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view entryName(entry->d_name);
    if (!entryName.starts_with(prefix)) continue;
    const pid_t pid = temporaryOwner(entryName.substr(prefix.size()));
    if (pid == 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
      continue;
    }
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

struct Temporary {
  Descriptor fd;
  std::string path;  // empty while the file has no name

  void discard() {
    fd.close();
    if (!path.empty()) saveCalls().unlink(path.c_str());
  }
};

Temporary createTemporary(const std::string& folder, const std::string& name, TemporaryFile kind) {
#ifdef O_TMPFILE
  if (kind == TemporaryFile::UnnamedWherePossible) {
    Descriptor fd(saveCalls().open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (fd.valid()) return {std::move(fd), {}};
    // Not every filesystem has unnamed files; a named one may still work there.
  }
#endif
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = folder + "/" + temporaryName(name);
    Descriptor fd(
        saveCalls().open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.valid()) return {std::move(fd), std::move(path)};
    if (errno != EEXIST) break;  // one left by an earlier process with our id: take the next
  }
  return {};
}

// Gives an unnamed temporary file a name beside the target, just before it is renamed over it.
bool nameTemporary(Temporary& temp, const std::string& folder, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(temp.fd.get());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = folder + "/" + temporaryName(name);
    // Through /proc for any user; without /proc, AT_EMPTY_PATH (which needs privileges).
    if (saveCalls().linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) ==
            0 ||
        (errno != EEXIST &&
         saveCalls().linkat(temp.fd.get(), "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0)) {
      temp.path = std::move(path);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Gives the temporary file the owner, group and permissions the saved file must have. False
// when they cannot be given exactly (the saver may not give a file away, or not to that group).
bool takeAttributes(int fd, const struct stat* old) {
  if (!old) return ::fchmod(fd, newFileMode()) == 0;
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  if ((now.st_uid != old->st_uid || now.st_gid != old->st_gid) &&
      ::fchown(fd, old->st_uid, old->st_gid) != 0) {
    return false;
  }
  // After the owner: a change of owner clears the set-id bits.
  if (::fchmod(fd, old->st_mode & 07777) != 0 || ::fstat(fd, &now) != 0) return false;
  return now.st_uid == old->st_uid && now.st_gid == old->st_gid &&
         (now.st_mode & 07777) == (old->st_mode & 07777);
}

// An access control list would not carry over to a new file.
bool hasAccessList(int fd) {
  return ::fgetxattr(fd, "system.posix_acl_access", nullptr, 0) >= 0;
}

void syncFolder(const std::string& folder) {
  // Makes the rename itself durable; the new content is already safe, so errors are ignored.
  Descriptor dir(saveCalls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (dir.valid()) saveCalls().fsync(dir.get());
}

enum class Outcome { Replaced, Failed, NotPossible };

Outcome replaceByRename(const std::string& target, const struct stat* old,
                        const std::vector<BytePart>& parts, TemporaryFile kind) {
  const std::string folder = folderOf(target);
  const std::string name = nameInFolder(target);
  Temporary temp = createTemporary(folder, name, kind);
  if (!temp.fd.valid()) return Outcome::NotPossible;
  // Written before the attributes are set: a write by a non-root saver clears set-id bits.
  if (!writeAll(temp.fd.get(), parts)) {
    temp.discard();
    return Outcome::Failed;
  }
  if (!takeAttributes(temp.fd.get(), old)) {
    temp.discard();
    return Outcome::NotPossible;
  }
  if (saveCalls().fsync(temp.fd.get()) != 0) {
    temp.discard();
    return Outcome::Failed;
  }
  if (temp.path.empty() && !nameTemporary(temp, folder, name)) {
    temp.discard();
    return Outcome::NotPossible;
  }
  if (!temp.fd.close()) {
    temp.discard();
    return Outcome::Failed;
  }
  if (saveCalls().rename(temp.path.c_str(), target.c_str()) != 0) {
    // A sticky folder lets only the owner replace the file; it can still be written in place.
    const bool refused = errno == EPERM || errno == EACCES;
    temp.discard();
    return refused ? Outcome::NotPossible : Outcome::Failed;
  }
  syncFolder(folder);
  return Outcome::Replaced;
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Copies the first `length` bytes of the open file `from` (the room reserved for the new bytes
// may follow them) into a temporary file that becomes `copy` once it is written and flushed, so
// that a copy that exists is always whole.
bool writeCopy(int from, off_t length, const std::string& copy) {
  const std::string folder = folderOf(copy);
  const std::string name = nameInFolder(copy);
  removeStaleTemporaries(folder, name);
  Temporary temp = createTemporary(folder, name, TemporaryFile::UnnamedWherePossible);
  if (!temp.fd.valid()) return false;
  bool ok = true;
  std::uint8_t chunk[65536];
  for (off_t at = 0; ok && at < length;) {
    const auto want = static_cast<std::size_t>(std::min<off_t>(sizeof chunk, length - at));
    const ssize_t n = ::pread(from, chunk, want, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;  // shorter than it was: not the old content
      break;
    }
    ok = writeAll(temp.fd.get(), chunk, static_cast<std::size_t>(n));
    at += n;
  }
  ok = ok && saveCalls().fsync(temp.fd.get()) == 0;
  ok = ok && (!temp.path.empty() || nameTemporary(temp, folder, name));
  ok = ok && temp.fd.close() && saveCalls().rename(temp.path.c_str(), copy.c_str()) == 0;
  if (!ok) {
    temp.discard();
    return false;
  }
  syncFolder(folder);
  return true;
}

// Whether a copy of the old bytes is there already, left by an earlier save.
bool hasCopy(const SaveCopyPlaces& places) {
  return isRegularFile(places.beside) || (!places.cached.empty() && isRegularFile(places.cached));
}

// Keeps a copy of the old bytes of `target` (open as `fd`) before it is written in place: beside
// it where its folder allows, else in the cache folder. Where neither takes one the save goes on
// without it, as it would have before. A copy an earlier save left is kept as it is: the file
// may be torn since, the copy is not.
void keepOldCopy(const std::string& target, int fd, off_t length, const SaveCopyPlaces& places) {
  if (hasCopy(places)) return;
  Descriptor from(
      ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat mine {};
  struct stat read {};
  if (!from.valid() || ::fstat(fd, &mine) != 0 || ::fstat(from.get(), &read) != 0 ||
      mine.st_dev != read.st_dev || mine.st_ino != read.st_ino) {
    return;
  }
  if (writeCopy(from.get(), length, places.beside)) return;
  if (makeSaveCopyFolder(places)) writeCopy(from.get(), length, places.cached);
}

// Removes the copies of the old bytes once the new ones are safe on disk.
void removeCopies(const std::optional<SaveCopyPlaces>& places) {
  if (!places) return;
  for (const std::string* copy : {&places->beside, &places->cached}) {
    if (!copy->empty() && isRegularFile(*copy)) saveCalls().unlink(copy->c_str());
  }
}

// Overwrites the open file `fd` with the new bytes. The room is reserved before the first old
// byte is overwritten, so that a full disk or a size limit fails the save with the file intact;
// then a copy of the old bytes is kept until the new ones are flushed, so that a save killed
// half-way leaves the old content where it can be restored from.
bool writeInPlace(const std::string& target, Descriptor fd, const struct stat& old,
                  const std::vector<BytePart>& parts, const std::optional<SaveCopyPlaces>& places) {
  const std::size_t size = totalSize(parts);
  // Before the room is reserved: that may already add zeros to the old bytes.
  const bool hadCopy = places && hasCopy(*places);
  if (places) keepOldCopy(target, fd.get(), old.st_size, *places);
  if (static_cast<std::uintmax_t>(size) > static_cast<std::uintmax_t>(old.st_size)) {
    const int reserved = ::posix_fallocate(fd.get(), 0, static_cast<off_t>(size));
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
      struct stat now {};
      if (::fstat(fd.get(), &now) == 0 && now.st_size > old.st_size) {
        [[maybe_unused]] const int cut = saveCalls().ftruncate(fd.get(), old.st_size);
      }
      // The file is as it was: a copy made for this save only is no longer needed.
      if (!hadCopy) removeCopies(places);
      return false;
    }
  }
  bool ok = writeAll(fd.get(), parts);
  ok = ok && saveCalls().ftruncate(fd.get(), static_cast<off_t>(size)) == 0;
  ok = ok && saveCalls().fsync(fd.get()) == 0;
  ok = fd.close() && ok;
  if (ok) removeCopies(places);
  return ok;
}

// A new file where no temporary file can be made (a name too long for one): written directly,
// and removed again when that fails, since nothing of the user's was there.
bool createFile(const std::string& target, const std::vector<BytePart>& parts) {
  Descriptor fd(saveCalls().open(
      target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
  if (!fd.valid()) return false;
  bool ok = writeAll(fd.get(), parts) && saveCalls().fsync(fd.get()) == 0;
  ok = fd.close() && ok;
  if (!ok) saveCalls().unlink(target.c_str());
  return ok;
}

enum class Existing { File, Missing, Refused };

// Opens the file to be saved for writing, without blocking and without following a link.
// Anything but a regular file the saver may write is refused.
Existing openExisting(const std::string& target, Descriptor& fd, struct stat& st) {
  if (::lstat(target.c_str(), &st) != 0) {
    return errno == ENOENT ? Existing::Missing : Existing::Refused;
  }
  if (!S_ISREG(st.st_mode)) return Existing::Refused;
  const int flags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  fd = Descriptor(saveCalls().open(target.c_str(), flags, 0));
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Existing::Refused;
  return Existing::File;
}

}  // namespace

bool replaceFileContent(const std::string& path, const void* data, std::size_t size,
                        TemporaryFile temporary) {
  if (data == nullptr && size > 0) return false;
  return replaceFileParts(path, {{static_cast<const std::uint8_t*>(data), size}}, temporary);
}

bool replaceFileParts(const std::string& path, const std::vector<BytePart>& parts,
                      TemporaryFile temporary) {
  if (path.empty()) return false;
  for (const BytePart& part : parts) {
    if (part.data == nullptr && part.size > 0) return false;
  }
  const std::string target = resolveLinks(path);

  Descriptor fd;
  struct stat old {};
  const Existing existing = openExisting(target, fd, old);
  if (existing == Existing::Refused) return false;
  removeStaleTemporaries(folderOf(target), nameInFolder(target));
  // Where a save that wrote the file in place keeps the old bytes (and one that did not finish
  // left them): a save that finishes leaves no copy behind.
  const std::optional<SaveCopyPlaces> places =
      existing == Existing::File ? saveCopyPlaces(target) : std::nullopt;

  // A rename would cut the other hard links off the new content and drop an access list.
  const bool renameKeepsTheFile =
      existing == Existing::Missing || (old.st_nlink == 1 && !hasAccessList(fd.get()));
  if (renameKeepsTheFile) {
    const Outcome outcome =
        replaceByRename(target, existing == Existing::File ? &old : nullptr, parts, temporary);
    if (outcome == Outcome::Replaced) removeCopies(places);
    if (outcome != Outcome::NotPossible) return outcome == Outcome::Replaced;
  }
  if (existing == Existing::File) {
    return writeInPlace(target, std::move(fd), old, parts, places);
  }
  return createFile(target, parts);
}

}  // namespace quillet
