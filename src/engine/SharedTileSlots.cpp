#include "engine/SharedTileSlots.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace quillet {
namespace {

using Pattern = std::array<std::uint8_t, 64>;
using Sequence = std::vector<std::uint8_t>;  // the colour number of each label 1, 2, ...

// Groups tried for each colouring of a shape before it starts a group of its own.
constexpr std::size_t kMaxGroupsTried = 16;

struct PatternHash {
  std::size_t operator()(const Pattern& p) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 64; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, p.data() + i, sizeof word);
      h = (h ^ word) * 0x100000001B3ull;
      h ^= h >> 31;
    }
    return static_cast<std::size_t>(h);
  }
};

// A cell's pixels flipped, numbered by first appearance (colour 0 stays 0), with the colours
// of the numbers. `label` is all 0 before and after.
void numberedForm(const std::uint8_t* cell, bool flipX, bool flipY, Pattern& pattern,
                  Sequence& sequence, std::array<std::uint8_t, 256>& label) {
  sequence.clear();
  for (int y = 0; y < 8; ++y) {
    const std::uint8_t* row = cell + (flipY ? 7 - y : y) * 8;
    for (int x = 0; x < 8; ++x) {
      const std::uint8_t number = row[flipX ? 7 - x : x];
      if (number != 0 && label[number] == 0) {
        sequence.push_back(number);
        label[number] = static_cast<std::uint8_t>(sequence.size());
      }
      pattern[y * 8 + x] = label[number];
    }
  }
  for (std::uint8_t number : sequence) label[number] = 0;
}

// One colouring of a shape: the cells of that shape with the same colours in the same places.
struct Colouring {
  std::vector<Sequence> forms;  // one per flip giving the shape, the least first
  ColourSet colours;
  int cells = 0;
  int subpalette = -1;
};

// Indices given so far, with a log to take back the ones of a failed attempt.
class Slots {
 public:
  Slots(int subpalettes, int capacity)
      : capacity_(capacity), slotOf_(subpalettes), owner_(subpalettes) {}

  // Gives the colours of `b` in subpalette pb the indices of the colours of `a` in pa, place by
  // place; false, with nothing changed, when an index given already stands in the way.
  bool unify(int pa, const Sequence& a, int pb, const Sequence& b) {
    log_.clear();
    for (std::size_t k = 0; k < a.size(); ++k) {
      if (!unifyOne(pa, a[k], pb, b[k])) {
        for (const auto& [p, number] : log_) {
          owner_[p][slotOf_[p][number]] = 0;
          slotOf_[p][number] = 0;
        }
        return false;
      }
    }
    return true;
  }

  // The colours without an index take the lowest free ones, in their order.
  SlotChoice finish(const std::vector<ColourSet>& subpalettes) {
    for (std::size_t p = 0; p < subpalettes.size(); ++p) {
      int next = 1;
      for (int number = 1; number < 256; ++number) {
        if (!subpalettes[p].test(number) || slotOf_[p][number] != 0) continue;
        while (owner_[p][next] != 0) ++next;
        give(static_cast<int>(p), number, next);
      }
    }
    SlotChoice choice;
    choice.slotOf = slotOf_;
    return choice;
  }

 private:
  bool unifyOne(int pa, int a, int pb, int b) {
    if (pa == pb) return a == b;
    const int sa = slotOf_[pa][a], sb = slotOf_[pb][b];
    if (sa != 0 && sb != 0) return sa == sb;
    if (sa != 0) return owner_[pb][sa] == 0 && give(pb, b, sa);
    if (sb != 0) return owner_[pa][sb] == 0 && give(pa, a, sb);
    for (int s = 1; s <= capacity_; ++s) {
      if (owner_[pa][s] == 0 && owner_[pb][s] == 0) return give(pa, a, s) && give(pb, b, s);
    }
    return false;
  }
  bool give(int p, int number, int slot) {
    slotOf_[p][number] = static_cast<std::uint8_t>(slot);
    owner_[p][slot] = static_cast<std::uint8_t>(number);
    log_.emplace_back(p, number);
    return true;
  }

  int capacity_;
  std::vector<std::array<std::uint8_t, 256>> slotOf_;
  std::vector<std::array<std::uint8_t, 256>> owner_;  // [subpalette][index]: number, 0 free
  std::vector<std::pair<int, int>> log_;
};

}  // namespace

SlotChoice chooseSharedSlots(std::span<const std::uint8_t> cellNumbers,
                             const std::vector<ColourSet>& cellSets,
                             const std::vector<ColourSet>& subpalettes, int capacity, bool flips) {
  const std::vector<ColourSet> bins = subpalettes.empty() ? std::vector<ColourSet>(1) : subpalettes;
  const std::size_t cells = cellSets.size();

  // Shapes and their colourings, each cell naming its colouring.
  std::unordered_map<Pattern, int, PatternHash> shapeOf;
  std::unordered_map<std::string, int> colouringOf;
  std::vector<std::vector<int>> shapes;  // colourings of each shape
  std::vector<Colouring> colourings;
  std::vector<int> cellColouring(cells);
  const int flipCount = flips ? 4 : 1;
  Pattern pattern, least;
  Sequence sequence;
  std::array<std::uint8_t, 256> label{};
  std::vector<Sequence> forms;
  for (std::size_t cell = 0; cell < cells; ++cell) {
    const std::uint8_t* numbers = cellNumbers.data() + cell * 64;
    forms.clear();
    for (int f = 0; f < flipCount; ++f) {
      numberedForm(numbers, f & 1, f & 2, pattern, sequence, label);
      if (f == 0 || pattern < least) {
        least = pattern;
        forms.clear();
      }
      if (pattern == least) forms.push_back(sequence);
    }
    std::sort(forms.begin(), forms.end());
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    const auto [shape, newShape] = shapeOf.emplace(least, static_cast<int>(shapes.size()));
    if (newShape) shapes.emplace_back();
    std::string key(reinterpret_cast<const char*>(&shape->second), sizeof(int));
    key.append(forms.front().begin(), forms.front().end());
    const auto [found, newColouring] =
        colouringOf.emplace(std::move(key), static_cast<int>(colourings.size()));
    if (newColouring) {
      shapes[shape->second].push_back(found->second);
      colourings.push_back({forms, cellSets[cell], 0, -1});
    }
    ++colourings[found->second].cells;
    cellColouring[cell] = found->second;
  }

  // The subpalettes that hold each colouring's colours.
  const auto holding = [&](const Colouring& c) {
    std::vector<int> out;
    for (std::size_t p = 0; p < bins.size(); ++p) {
      if ((c.colours & ~bins[p]).none()) out.push_back(static_cast<int>(p));
    }
    return out;
  };

  std::vector<int> order(shapes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return shapes[a].size() > shapes[b].size(); });
  Slots slots(static_cast<int>(bins.size()), capacity);
  for (int shape : order) {
    std::vector<int>& members = shapes[shape];
    if (members.size() < 2) break;
    std::stable_sort(members.begin(), members.end(),
                     [&](int a, int b) { return colourings[a].cells > colourings[b].cells; });
    std::vector<int> groups;  // the first colouring of each group of colourings sharing a tile
    for (int m : members) {
      Colouring& c = colourings[m];
      const std::vector<int> places = holding(c);
      for (std::size_t g = 0; g < groups.size() && g < kMaxGroupsTried && c.subpalette < 0; ++g) {
        const Colouring& first = colourings[groups[g]];
        for (const Sequence& form : c.forms) {
          for (int p : places) {
            if (slots.unify(first.subpalette, first.forms.front(), p, form)) {
              c.subpalette = p;
              break;
            }
          }
          if (c.subpalette >= 0) break;
        }
      }
      if (c.subpalette < 0) {
        c.subpalette = places.front();
        groups.push_back(m);
      }
    }
  }

  SlotChoice choice = slots.finish(bins);
  choice.cellPalette.resize(cells);
  for (std::size_t cell = 0; cell < cells; ++cell) {
    Colouring& c = colourings[cellColouring[cell]];
    if (c.subpalette < 0) c.subpalette = holding(c).front();
    choice.cellPalette[cell] = static_cast<std::uint8_t>(c.subpalette);
  }
  return choice;
}

}  // namespace quillet
