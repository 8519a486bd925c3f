#pragma once
// The priority bits of a converted map taken from a second picture: the cells a game draws in
// front of its sprites painted in any colour but black.
#include <span>
#include <vector>

#include "core/Types.h"

namespace quillet {

// Sets the priority bit of each entry of `map` (cols x rows, row-major) whose 8 x 8 cell of the
// width x height `mask` holds a pixel other than black (0x0000); the other entries keep theirs.
// False, with `map` unchanged, when the mask is not cols * 8 x rows * 8 pixels.
bool setPriorityFromMask(std::vector<MapEntry>& map, int cols, int rows, int width, int height,
                         std::span<const Color16> mask);

}  // namespace quillet
