#pragma once
// The map window's keys and mouse actions over the map, beside those of its menus.
#include <vector>

#include "platform/InputRows.h"

namespace quillet {

const std::vector<InputRow>& mapWindowInputs();

// The area of the rows that make the map's tooltip.
inline constexpr char kMapArea[] = "Map window";

}  // namespace quillet
