#pragma once
// Subpalette indices given by a fixed order of each subpalette's colours: the same index pattern
// drawn in two subpalettes whose colours lie in the same order is then one tile.
#include <span>
#include <vector>

#include "core/Types.h"
#include "engine/SharedTileSlots.h"

namespace quillet {

enum class ColourOrder {
  HueThenLightness,  // by hue (greys first), then dark to light, then by colour value
  FirstUse,          // in order of the colour numbers, which follow first appearance
};

// `subpalettes` holds sets of colour numbers (colours[number] is the colour; number 0 keeps index
// 0 everywhere); each takes its colours at indices 1, 2, ... in `order`. Every cell goes to the
// first subpalette that holds its set.
SlotChoice orderedSlots(const std::vector<ColourSet>& subpalettes,
                        const std::vector<ColourSet>& cellSets, std::span<const Color16> colours,
                        ColourOrder order);

}  // namespace quillet
