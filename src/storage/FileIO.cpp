#include "storage/FileIO.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/Descriptor.h"
#include "storage/FileReplace.h"
#include "storage/FileStamps.h"

namespace quillet {

namespace {

// Opens a regular file for reading and gives its status in `st`; an invalid descriptor for
// anything else. Looking before opening keeps a device from being opened at all; the open does
// not block, so a pipe put in the file's place meanwhile cannot hang the editor either, and the
// look at the open file refuses it.
Descriptor openRegularFile(const std::string& path, struct stat& st) {
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return fd;
}

// Reads up to `room` bytes into `into`, fewer only where the file ends; the count read, or
// nothing on a read error.
std::optional<std::size_t> readInto(int fd, std::uint8_t* into, std::size_t room) {
  std::size_t got = 0;
  while (got < room) {
    const ssize_t n = ::read(fd, into + got, room - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path, std::size_t cap,
                                                       std::size_t offset) {
  // Only regular files are read.
  struct stat st {};
  Descriptor fd = openRegularFile(path, st);
  if (!fd.valid()) return std::nullopt;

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

FileRead readWholeFile(const std::string& path, std::size_t limit) {
  FileRead result;
  struct stat st {};
  Descriptor fd = openRegularFile(path, st);
  if (!fd.valid()) return result;
  // The size on record decides before anything is read: a huge (or sparse) file costs nothing.
  const auto length = static_cast<std::uint64_t>(st.st_size);
  if (length > limit) {
    result.status = ReadStatus::TooLarge;
    return result;
  }
  std::vector<std::uint8_t> bytes;
  try {
    // One byte more than the size on record tells a file that grew meanwhile.
    bytes.resize(static_cast<std::size_t>(length) + 1);
  } catch (const std::bad_alloc&) {
    result.status = ReadStatus::OutOfMemory;
    return result;
  }
  std::optional<std::size_t> got = readInto(fd.get(), bytes.data(), bytes.size());
  if (!got) return result;
  if (*got == bytes.size()) {
    // Longer than it was when looked at: read on in chunks, up to one byte past the limit.
    std::uint8_t chunk[65536];
    while (bytes.size() <= limit) {
      const std::size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
      const std::optional<std::size_t> more = readInto(fd.get(), chunk, want);
      if (!more) return result;
      if (*more == 0) break;
      try {
        bytes.insert(bytes.end(), chunk, chunk + *more);
      } catch (const std::bad_alloc&) {
        result.status = ReadStatus::OutOfMemory;
        return result;
      }
    }
    if (bytes.size() > limit) {
      result.status = ReadStatus::TooLarge;
      return result;
    }
    got = bytes.size();
  }
  bytes.resize(*got);
  struct stat after {};
  if (::fstat(fd.get(), &after) != 0) return result;
  result.stamp = stampOf(path, after, st, bytes.data(), bytes.size());
  result.status = ReadStatus::Ok;
  result.bytes = std::move(bytes);
  return result;
}

std::optional<std::uint64_t> regularFileLength(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool sameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  struct stat sa {};
  struct stat sb {};
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0) {
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
  std::error_code ea, eb;
  const std::filesystem::path ra = std::filesystem::weakly_canonical(a, ea);
  const std::filesystem::path rb = std::filesystem::weakly_canonical(b, eb);
  return !ea && !eb && ra == rb;
}

bool writeFileReplacing(const std::string& path, const void* data, std::size_t size) {
  return replaceFileContent(path, data, size, TemporaryFile::UnnamedWherePossible);
}

std::string fileNamePart(const std::string& path) {
  const std::size_t sep = path.find_last_of("/\\:");
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string lowerExtension(const std::string& path) {
  const std::string name = fileNamePart(path);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  std::string extension = name.substr(dot);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

}  // namespace quillet
