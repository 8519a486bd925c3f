#pragma once
// The shape a map file's length suggests: the sizes SNES and Mode 7 converters write.
#include <cstddef>
#include <optional>

#include "formats/MapLayout.h"

namespace quillet {

// 1792 bytes: 32 x 28 (a 224-line screen); 1920: 32 x 30; 2048: one 32 x 32 screen; 4096:
// 64 x 32 in screens; 8192: 64 x 64 in screens; 16384: a Mode 7 map of 128 x 128 one-byte
// entries. Nothing for another length. The tile base is 0.
std::optional<MapLayout> layoutForFileLength(std::size_t bytes);

}  // namespace quillet
