#include "files/FileIO.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/Descriptor.h"
#include "files/FileReplace.h"

namespace quillet {

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path, std::size_t cap,
                                                       std::size_t offset) {
  // Only regular files are read. Looking before opening keeps a device from being opened at
  // all; the open does not block, so a pipe put in the file's place meanwhile cannot hang the
  // editor either, and the look at the open file refuses it.
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;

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
  return replaceFileContent(path, data, size, TemporaryFile::UnnamedWherePossible);
}

std::string fileNamePart(const std::string& path) {
  const std::size_t sep = path.find_last_of("/\\:");
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

}  // namespace quillet
