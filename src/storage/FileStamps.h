#pragma once
// Stamps of files (core/FileStamp.h): taking them, and telling from one whether the file still
// holds the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "core/FileStamp.h"
#include "storage/FileReplace.h"

namespace quillet {

// A 64-bit hash of `size` bytes (FNV-1a): tells content apart, not meant against tampering.
// Short texts only (it names the save copies of files, so it must stay the same across
// versions); a file's bytes take stampHash.
std::uint64_t contentHash(const void* bytes, std::size_t size);

// The 64-bit hash a stamp keeps of a file's bytes (XXH3): tells content apart at memory speed,
// not meant against tampering. Stamps live in memory only, so it may change between versions.
std::uint64_t stampHash(const void* bytes, std::size_t size);

// The stamp of the open regular file `fd`, named `path`, whose content is `bytes`. `before` is
// its status when reading began: a file that changed while it was read counts as recent.
FileStamp stampOf(const std::string& path, const struct stat& now, const struct stat& before,
                  const void* bytes, std::size_t size);

// The stamp of the file `path` just written with `bytes`; an unknown one when it cannot be seen.
FileStamp stampOfWritten(const std::string& path, const void* bytes, std::size_t size);
// The same for a file written in pieces (replaceFileParts, storage/FileReplace.h).
FileStamp stampOfWrittenParts(const std::string& path, const std::vector<BytePart>& parts);

enum class DiskState {
  Unchanged,  // the same bytes (also a file written anew with the same bytes)
  Changed,    // other bytes
  Gone,       // no regular file there now: nothing to overwrite
};
// The state of the file `stamp.path` against the stamp. Size, times and inode decide where they
// can; where they cannot (they differ but the size does not, or the stamp is recent) the
// bytes are read and hashed. An unknown stamp counts as Unchanged.
DiskState diskStateOf(const FileStamp& stamp);

// True when a save to `target` overwrites the file of `stamp`: the same file as its path leads
// to, or the very file (inode) it stamped.
bool savesOverStampedFile(const std::string& target, const FileStamp& stamp);

}  // namespace quillet
