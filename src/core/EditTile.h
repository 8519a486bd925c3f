#pragma once
// The Tile Editor's tile as one value: its 64 colours and the colour index each pixel is
// written back with.
#include <array>
#include <cstdint>

#include "core/Types.h"

namespace quillet {

struct EditTile {
  std::array<Color16, 64> pixels{};
  std::array<std::uint8_t, 64> indices{};
  bool operator==(const EditTile&) const = default;
};

}  // namespace quillet
