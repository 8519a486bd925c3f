#pragma once
// Reading files in one piece and replacing them safely.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillet {

// The bytes of `path` from `offset` on, at most `cap` of them. Nothing when the file cannot be
// opened for reading (missing, unreadable) or is no regular file (a directory, a pipe, a
// device). A file shorter than offset + cap gives
// fewer bytes; that is no error.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path, std::size_t cap,
                                                       std::size_t offset = 0);

// Writes `size` bytes as the whole new content of `path`. The bytes go to a temporary file in
// the same folder that is renamed over the target only once everything was written and flushed,
// so a failed save never destroys the old file. An existing file that cannot be opened for
// writing is left untouched and the save fails. False on any failure.
bool writeFileReplacing(const std::string& path, const void* data, std::size_t size);

// The file-name part of a path: the text after its last '/', '\\' or ':'.
std::string fileNamePart(const std::string& path);

}  // namespace quillet
