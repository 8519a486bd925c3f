#pragma once
// Packs the colour sets of map cells into few subpalettes of a fixed number of colours, so that
// every cell can be drawn from one of them.
#include <bitset>
#include <vector>

namespace quillet {

// A set of colours named by small numbers 0..255 (the caller's own numbering).
using ColourSet = std::bitset<256>;

struct SubpalettePacking {
  std::vector<ColourSet> subpalettes;  // each of at most `capacity` colours
  // True when the search ran to its end: then no packing into fewer subpalettes exists (and,
  // when more than maxCount came out, none into maxCount or fewer).
  bool provenFewest = false;
};

// Subpalettes of at most `capacity` colours each such that every set in `sets` lies wholly in
// one of them, as few as it finds. A greedy pass (largest sets first, each merged into the
// subpalette that needs the fewest new colours) gives a first answer; an exhaustive search
// then looks for one with fewer subpalettes, down to the count the colours alone require and
// at most `maxCount`. The search gives up after a fixed amount of work, which only inputs far
// from real pictures reach (hundreds of overlapping cell colour sets): the greedy or the best
// answer found so far stands then, and provenFewest is false. Empty sets need no subpalette;
// no answer is given (an empty list) when a set has more than `capacity` colours.
SubpalettePacking packSubpalettes(const std::vector<ColourSet>& sets, int capacity, int maxCount);

}  // namespace quillet
