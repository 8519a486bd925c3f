#pragma once
// Reading files in one piece and replacing them safely.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/FileStamp.h"

namespace quillet {

// The bytes of `path` from `offset` on, at most `cap` of them. Nothing when the file cannot be
// opened for reading (missing, unreadable) or is no regular file (a folder, a named pipe, a
// device): those are refused at once, never waited for. A file shorter than offset + cap gives
// fewer bytes; that is no error.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path, std::size_t cap,
                                                       std::size_t offset = 0);

// The outcome of reading a whole file.
enum class ReadStatus {
  Ok,
  Unreadable,   // missing, not readable, or no regular file (a folder, a pipe, a device)
  TooLarge,     // longer than the limit the caller set
  OutOfMemory,  // its bytes cannot be held
};
struct FileRead {
  ReadStatus status = ReadStatus::Unreadable;
  std::vector<std::uint8_t> bytes;  // the whole file when status is Ok, else empty
  FileStamp stamp;                  // of the file as read, when status is Ok
};

// The whole of `path`, opened as readFileBytes opens it. A file whose size is over `limit` is
// refused before any of it is read or any memory is taken for it; one that grows past the limit
// while it is read is refused too.
FileRead readWholeFile(const std::string& path, std::size_t limit);

// The length of the regular file `path` now; nothing when it is missing or no regular file.
std::optional<std::uint64_t> regularFileLength(const std::string& path);

// Whether `a` and `b` name one file: the same device and inode when both exist, else the same
// path once made absolute with its links and "." and ".." resolved. A command that writes one
// file from others refuses an output that is one of its inputs.
bool sameFile(const std::string& a, const std::string& b);

// Writes `size` bytes as the whole new content of `path`, by replaceFileContent (FileReplace.h):
// atomically where that keeps the file as it is, in place otherwise. An existing file that
// cannot be opened for writing is left untouched and the save fails. False on any failure.
bool writeFileReplacing(const std::string& path, const void* data, std::size_t size);

// The file-name part of a path: the text after its last '/', '\\' or ':'.
std::string fileNamePart(const std::string& path);
// The extension of the file-name part (from its last dot on) in lower case; empty without one.
std::string lowerExtension(const std::string& path);

}  // namespace quillet
