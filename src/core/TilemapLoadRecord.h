#pragma once
// What opening a tilemap file read, kept so that a save can give the file back as it was.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/FileStamp.h"

namespace quillet {

struct TilemapLoadRecord {
  bool loaded = false;     // false until a tilemap file is opened
  std::size_t length = 0;  // the file's length when it was opened
  std::uint16_t rows = 0;  // the size opening gave the map
  std::uint16_t cols = 0;
  // The file's bytes past the first 12800 (the entry buffer's), empty for shorter files.
  std::vector<std::uint8_t> pastBuffer;
  // The file on disk as it was read or last written: a save asks before it overwrites bytes
  // something else put there since (those past the map among them).
  FileStamp stamp;
};

}  // namespace quillet
