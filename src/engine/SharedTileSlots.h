#pragma once
// Which index each colour takes in each subpalette, and which subpalette each cell uses, chosen
// so that cells of the same shape in different subpalettes come out as the same tile.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/SubpalettePacking.h"

namespace quillet {

struct SlotChoice {
  // The subpalettes as given, then any spare ones opened for colourings (see below).
  std::vector<ColourSet> subpalettes;
  // [subpalette][colour number]: the index of the colour in that subpalette, 1..capacity; 0 for
  // colour 0 and for colours the subpalette does not hold.
  std::vector<std::array<std::uint8_t, 256>> slotOf;
  std::vector<std::uint8_t> cellPalette;  // by cell
};

// `cellNumbers` holds 64 colour numbers per cell (row-major pixels, number 0 is colour 0, which
// keeps index 0 everywhere), `cellSets` each cell's numbers other than 0, and `subpalettes`
// sets of at most `capacity` numbers such that every cell's set lies in one of them. Two cells
// share a tile when their indices are equal, under a flip where `flips` allows: the cells are
// grouped by shape (their pixels numbered by first appearance, the least of the flipped forms),
// and the shapes with the most colourings first get, colouring by colouring, the same index for
// the colours at the same place of the shape, where no colour given an index already stands in
// the way. A colouring that fits no group of its shape so goes, while fewer than
// `maxSubpalettes` are in use, into a spare subpalette of its own colours at the indices of the
// shape's first group (one shape in many colours, text say, then is one tile). Every cell goes
// to a subpalette that holds its colours; the indices left over go to the colours in their order.
SlotChoice chooseSharedSlots(std::span<const std::uint8_t> cellNumbers,
                             const std::vector<ColourSet>& cellSets,
                             const std::vector<ColourSet>& subpalettes, int capacity, bool flips,
                             int maxSubpalettes = 0);

}  // namespace quillet
