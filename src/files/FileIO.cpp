#include "files/FileIO.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {
namespace {

// Closes a descriptor when the scope ends, unless it was released.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and reports whether the close succeeded (a delayed write error shows here).
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Follows symbolic links so that the file they end at is replaced and the links stay links.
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

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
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

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path, std::size_t cap,
                                                       std::size_t offset) {
  // Without blocking, so that opening a pipe that nobody writes to cannot hang; anything but
  // a regular file (a directory, a pipe, a device) is refused once it is open.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.valid()) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;

  std::vector<std::uint8_t> bytes;
  const auto length = static_cast<std::size_t>(st.st_size);
  bytes.reserve(length > offset ? std::min(length - offset, cap) : 0);
  if (offset > 0 && ::lseek(fd.get(), static_cast<off_t>(offset), SEEK_SET) < 0) {
    return std::nullopt;
  }
  // Read in chunks until the cap or the end: the size measured above is only a hint, the file
  // may change while it is read.
  std::uint8_t chunk[65536];
  while (bytes.size() < cap) {
    const std::size_t want = std::min(sizeof chunk, cap - bytes.size());
    const ssize_t n = ::read(fd.get(), chunk, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

bool writeFileReplacing(const std::string& path, const void* data, std::size_t size) {
  if (path.empty()) return false;
  const std::string target = resolveLinks(path);

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    // Replacing a device, pipe or folder by a regular file would be wrong; only files are saved.
    if (!S_ISREG(old.st_mode)) return false;
    // A file we may not write stays as it is, just as a plain open for writing would refuse.
    Descriptor probe(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!probe.valid()) return false;
  }

  const std::size_t slash = target.rfind('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string tempPath = folderOf(target) + "/." + name + ".XXXXXX";
  Descriptor fd(::mkostemp(tempPath.data(), O_CLOEXEC));
  if (!fd.valid()) return false;

  const mode_t mode = exists ? (old.st_mode & 07777) : newFileMode();
  bool ok = writeAll(fd.get(), static_cast<const std::uint8_t*>(data), size);
  if (ok && exists) {
    // Keep the owner where we may (as root); a failure only means the saver owns the new file.
    [[maybe_unused]] const int chowned = ::fchown(fd.get(), old.st_uid, old.st_gid);
  }
  ok = ok && ::fchmod(fd.get(), mode) == 0;
  ok = ok && ::fsync(fd.get()) == 0;
  ok = fd.close() && ok;
  ok = ok && ::rename(tempPath.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(tempPath.c_str());
    return false;
  }
  // Make the rename itself durable; the new content is already safe, so errors are ignored.
  Descriptor folder(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid()) ::fsync(folder.get());
  return true;
}

std::string fileNamePart(const std::string& path) {
  const std::size_t sep = path.find_last_of("/\\:");
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

}  // namespace quillet
