/*
 * Numbers the colours of each subpalette by sorting them, then assigns the cells to subpalettes.
 * hueKey supplies the sort key for the hue order; the slots depend on a subpalette's own colours
 * alone, not on the cells that use it.
 */
#include "engine/OrderedSlots.h"

#include <algorithm>
#include <tuple>

namespace quillet {
namespace {

// The colour's hue on a wheel of 1536 steps (256 between primary and secondary colours), -1 for a
// grey, and its lightness as max + min of the 8-bit channels. Integer arithmetic: the same order
// on every machine.
std::tuple<int, int, int> hueKey(Color16 c) {
  const int r = ((c >> 11) & 31) * 255 / 31, g = ((c >> 5) & 63) * 255 / 63,
            b = (c & 31) * 255 / 31;
  const int high = std::max({r, g, b}), low = std::min({r, g, b}), span = high - low;
  int hue = -1;
  if (span > 0) {
    if (high == r) {
      // Blue above green makes the difference negative, and adding 1536 brings it back onto the
      // wheel: full red and blue without green gives -256 + 1536 = 1280.
      hue = ((g - b) * 256 / span + 1536) % 1536;
    } else if (high == g) {
      hue = 512 + (b - r) * 256 / span;
    } else {
      hue = 1024 + (r - g) * 256 / span;
    }
  }
  // The colour value comes last so that different colours of equal hue and lightness still sort in
  // a fixed order.
  return {hue, high + low, c};
}

}  // namespace

SlotChoice orderedSlots(const std::vector<ColourSet>& subpalettes,
                        const std::vector<ColourSet>& cellSets, std::span<const Color16> colours,
                        ColourOrder order) {
  SlotChoice choice;
  // An empty list becomes one empty subpalette, so palette 0 exists for the cells.
  choice.subpalettes = subpalettes.empty() ? std::vector<ColourSet>(1) : subpalettes;
  choice.slotOf.assign(choice.subpalettes.size(), {});
  std::vector<int> numbers;
  for (std::size_t p = 0; p < choice.subpalettes.size(); ++p) {
    numbers.clear();
    // Numbers are gathered in ascending order, which already is the FirstUse order.
    for (int number = 1; number < 256; ++number) {
      if (choice.subpalettes[p].test(number)) numbers.push_back(number);
    }
    if (order == ColourOrder::HueThenLightness) {
      std::sort(numbers.begin(), numbers.end(),
                [&](int a, int b) { return hueKey(colours[a]) < hueKey(colours[b]); });
    }
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      // Sorted numbers 7, 3 get slots 1 and 2; slot 0 stays with number 0.
      choice.slotOf[p][numbers[k]] = static_cast<std::uint8_t>(k + 1);
    }
  }
  choice.cellPalette.assign(cellSets.size(), 0);
  for (std::size_t cell = 0; cell < cellSets.size(); ++cell) {
    for (std::size_t p = 0; p < choice.subpalettes.size(); ++p) {
      // No colour of the cell may be missing from the subpalette; a cell that fits none keeps
      // palette 0.
      if ((cellSets[cell] & ~choice.subpalettes[p]).none()) {
        choice.cellPalette[cell] = static_cast<std::uint8_t>(p);
        break;
      }
    }
  }
  return choice;
}

}  // namespace quillet
