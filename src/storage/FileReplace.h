#pragma once
// Saving the whole content of a file so that a failed save keeps the old content where it can,
// and the file stays what it was: its other hard links, its owner, group and permissions, and
// the symbolic links that lead to it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillet {

// Which temporary file a replace by rename uses. Unnamed: a file without a name in the target's
// folder that gets one only to be renamed over the target, so that a save killed while it writes
// leaves nothing behind (filesystems without unnamed files get a named one). Named: always a
// named hidden file beside the target; removed again by a later save once its process is gone.
enum class TemporaryFile { UnnamedWherePossible, Named };

// Replaces the content of `path` with `size` bytes.
//
// A file that only this name leads to, that the saver can give the same owner, group and
// permissions, and whose folder takes a temporary file, is replaced atomically: the bytes go to
// a temporary file that is renamed over it once written and flushed. Otherwise (a read-only
// folder, more hard links, another owner, an access control list) the file is overwritten in
// place, the room for the new bytes reserved first and a copy of the old bytes kept until the
// new ones are flushed (storage/SaveCopy.h). Symbolic links are followed to the file they
// lead to. Pipes, devices and folders are refused, as is an existing file the saver may not
// write. A save that succeeds removes the copy an earlier one left. False on any failure.
bool replaceFileContent(const std::string& path, const void* data, std::size_t size,
                        TemporaryFile temporary);

// A piece of a file's new content; the pieces are written one after another, so a large file
// with a small part changed needs no whole copy put together first.
struct BytePart {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};
// replaceFileContent with the pieces of `parts` in order as the new content.
bool replaceFileParts(const std::string& path, const std::vector<BytePart>& parts,
                      TemporaryFile temporary);

}  // namespace quillet
