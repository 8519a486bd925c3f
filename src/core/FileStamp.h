#pragma once
// What tells whether a file on disk still holds the bytes the editor read from it or last wrote
// to it: taken when it was read or written, compared before a save overwrites it.
#include <cstdint>
#include <string>

namespace quillet {

struct FileStamp {
  bool known = false;  // false for what no file gave (nothing read yet, tiles made in the editor)
  std::string path;    // the file as it was named
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // modification time, nanoseconds since 1970
  std::int64_t changedNs = 0;   // status change time, which no program can set back
  // The times were too close to the moment of the stamp to tell a later change within the same
  // tick of the filesystem's clock: only the hash can.
  bool recent = false;
  std::uint64_t hash = 0;  // stampHash of the bytes (storage/FileStamps.h)
};

}  // namespace quillet
