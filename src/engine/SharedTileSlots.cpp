#include "engine/SharedTileSlots.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

#include "engine/TileKeyTable.h"

namespace quillet {
namespace {

// Groups tried for each colouring of a shape before it starts a group of its own.
constexpr std::size_t kMaxGroupsTried = 16;

// A cell's colours other than colour 0, each with the places it takes (bits y * 8 + x) as each
// flip shows them.
struct CellColours {
  int count = 0;
  std::array<std::uint8_t, 64> numbers;
  std::array<std::array<std::uint64_t, 65>, 4> places;  // [flip]; the last for colour 0, unused
};

// A cell as one flip reads it: its colours other than 0 in order of first appearance (labels 1,
// 2, ...), with their places as the flip shows them. Its pattern, the label at each place (0 for
// colour 0), is what makes the shape.
struct Form {
  int length = 0;
  std::array<std::uint8_t, 64> colours;
  std::array<std::uint64_t, 64> places;
};

// The numbers in `set`, ascending, at most 64 (a cell's pixels).
int numbersIn(const ColourSet& set, std::uint8_t* out) {
  static const ColourSet kWord(~0ull);
  int count = 0;
  for (int w = 0; w < 4; ++w) {
    for (std::uint64_t bits = ((set >> (64 * w)) & kWord).to_ullong(); bits && count < 64;
         bits &= bits - 1) {
      out[count++] = static_cast<std::uint8_t>(64 * w + std::countr_zero(bits));
    }
  }
  return count;
}

// The bits of each byte in the opposite order: each row of places mirrored.
std::uint64_t reversedBitsOfBytes(std::uint64_t v) {
  v = ((v >> 1) & 0x5555555555555555ull) | ((v & 0x5555555555555555ull) << 1);
  v = ((v >> 2) & 0x3333333333333333ull) | ((v & 0x3333333333333333ull) << 2);
  return ((v >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((v & 0x0F0F0F0F0F0F0F0Full) << 4);
}

// Sorts a cell's pixels into the places of its colours; `slot` is scratch of 256 entries.
void gatherColours(const std::uint8_t* pixels, const ColourSet& set, CellColours& cell,
                   std::array<std::uint8_t, 256>& slot) {
  cell.count = numbersIn(set, cell.numbers.data());
  std::array<std::uint64_t, 65>& places = cell.places[0];
  slot[0] = 64;
  for (int j = 0; j < cell.count; ++j) {
    slot[cell.numbers[j]] = static_cast<std::uint8_t>(j);
    places[j] = 0;
  }
  for (int i = 0; i < 64; ++i) places[slot[pixels[i]]] |= std::uint64_t{1} << i;
  for (int j = 0; j < cell.count; ++j) {
    cell.places[1][j] = reversedBitsOfBytes(places[j]);
    cell.places[2][j] = reversedBytes(places[j]);
    cell.places[3][j] = reversedBytes(cell.places[1][j]);
  }
}

void readForm(const CellColours& cell, int f, Form& form) {
  const std::array<std::uint64_t, 65>& places = cell.places[f];
  std::array<std::uint8_t, 64> byFirstPlace;
  std::uint64_t firstPlaces = 0;
  for (int j = 0; j < cell.count; ++j) {
    firstPlaces |= places[j] & (0 - places[j]);
    byFirstPlace[std::countr_zero(places[j]) & 63] = static_cast<std::uint8_t>(j);
  }
  form.length = 0;
  for (; firstPlaces != 0; firstPlaces &= firstPlaces - 1) {
    const int j = byFirstPlace[std::countr_zero(firstPlaces)];
    form.colours[form.length] = cell.numbers[j];
    form.places[form.length++] = places[j];
  }
}

int labelAt(const Form& form, int place) {
  for (int l = 0; l < form.length; ++l) {
    if ((form.places[l] >> place) & 1) return l + 1;
  }
  return 0;
}

// The order of two forms' patterns of one cell, place by place: below, equal or above 0.
int comparePatterns(const Form& a, const Form& b) {
  std::uint64_t differ = 0;
  for (int l = 0; l < a.length; ++l) differ |= a.places[l] ^ b.places[l];
  if (differ == 0) return 0;
  const int place = std::countr_zero(differ);
  return labelAt(a, place) - labelAt(b, place);
}

// The labels of `pixels`, the cell as the form's flip shows it; `label` is scratch of 256.
TileKey patternOf(const Form& form, const TileKey& pixels, std::array<std::uint8_t, 256>& label) {
  label[0] = 0;
  for (int l = 0; l < form.length; ++l) label[form.colours[l]] = static_cast<std::uint8_t>(l + 1);
  TileKey pattern;
  for (int i = 0; i < 64; ++i) pattern[i] = label[pixels[i]];
  return pattern;
}

bool colourOrderLess(const Form& a, const Form& b) {
  return std::memcmp(a.colours.data(), b.colours.data(), a.length) < 0;
}

// One colouring of a shape: the cells of that shape with the same colours in the same places.
// Its forms, one per flip giving the shape (the least first), lie in a shared array of colour
// numbers, `length` each.
struct Colouring {
  int shape = 0;
  int firstForm = 0;
  int formCount = 0;
  int length = 0;
  ColourSet colours;
  int cells = 0;
  int subpalette = -1;
};

// Indices given so far, with a log to take back the ones of a failed attempt.
class Slots {
 public:
  Slots(int subpalettes, int capacity)
      : capacity_(capacity), slotOf_(subpalettes), owner_(subpalettes) {}

  // One more subpalette, with no index given yet.
  void addSubpalette() {
    slotOf_.emplace_back();
    owner_.emplace_back();
  }

  // Gives the colours of `b` in subpalette pb the indices of the colours of `a` in pa, place by
  // place; false, with nothing changed, when an index given already stands in the way.
  bool unify(int pa, const std::uint8_t* a, int pb, const std::uint8_t* b, int length) {
    log_.clear();
    for (int k = 0; k < length; ++k) {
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
                             const std::vector<ColourSet>& subpalettes, int capacity, bool flips,
                             int maxSubpalettes) {
  std::vector<ColourSet> bins = subpalettes.empty() ? std::vector<ColourSet>(1) : subpalettes;
  const std::size_t cells = cellSets.size();

  // Shapes and their colourings, numbered in order of first appearance, each cell naming its
  // colouring. A colouring is known by the cell's pixels under the flip of its first form.
  TileKeyTable shapeNumbers(cells), colouringNumbers(cells);
  std::vector<int> shapeSizes;  // colourings of each shape
  std::vector<Colouring> colourings;
  std::vector<std::uint8_t> formColours;
  std::vector<int> cellColouring(cells);
  const int flipCount = flips ? 4 : 1;
  std::array<std::uint8_t, 256> slot{};
  CellColours colours;
  Form forms[4];
  // A cell whose colour numbers repeat an earlier cell's has its colouring: screens repeat
  // cells (blank ones, sky, text) far more often than they flip them.
  TileKeyTable cellKeys(cells);
  std::vector<int> colouringOfKey;
  for (std::size_t cell = 0; cell < cells; ++cell) {
    const std::uint8_t* numbers = cellNumbers.data() + cell * 64;
    TileKey cellKey;
    std::memcpy(cellKey.data(), numbers, cellKey.size());
    bool newCell = false;
    const int key = cellKeys.insert(cellKey, newCell);
    if (!newCell) {
      ++colourings[colouringOfKey[key]].cells;
      cellColouring[cell] = colouringOfKey[key];
      continue;
    }
    gatherColours(numbers, cellSets[cell], colours, slot);
    // The flips giving the least pattern, then in the order of their colours, none twice.
    int least = 0, same[4] = {0}, sameCount = 1;
    readForm(colours, 0, forms[0]);
    for (int f = 1; f < flipCount; ++f) {
      readForm(colours, f, forms[f]);
      const int order = comparePatterns(forms[f], forms[least]);
      if (order < 0) {
        least = f;
        sameCount = 0;
      }
      if (order <= 0) same[sameCount++] = f;
    }
    for (int k = 1; k < sameCount; ++k) {  // at most four: sorted by insertion
      for (int j = k; j > 0 && colourOrderLess(forms[same[j]], forms[same[j - 1]]); --j) {
        std::swap(same[j], same[j - 1]);
      }
    }
    int distinct = 1;
    for (int k = 1; k < sameCount; ++k) {
      if (colourOrderLess(forms[same[distinct - 1]], forms[same[k]])) same[distinct++] = same[k];
    }

    bool added = false;
    const TileKey pixels = flippedKey(numbers, same[0]);
    const int shape = shapeNumbers.insert(patternOf(forms[least], pixels, slot), added);
    if (added) shapeSizes.push_back(0);
    const int colouring = colouringNumbers.insert(pixels, added);
    if (added) {
      const int length = forms[least].length;
      colourings.push_back(
          {shape, static_cast<int>(formColours.size()), distinct, length, cellSets[cell], 0, -1});
      for (int k = 0; k < distinct; ++k) {
        const auto& colours = forms[same[k]].colours;
        formColours.insert(formColours.end(), colours.begin(), colours.begin() + length);
      }
      ++shapeSizes[shape];
    }
    ++colourings[colouring].cells;
    cellColouring[cell] = colouring;
    colouringOfKey.push_back(colouring);
  }

  // The subpalettes that hold a colouring's colours.
  std::vector<int> places;
  const auto findPlaces = [&](const Colouring& c) {
    places.clear();
    for (std::size_t p = 0; p < bins.size(); ++p) {
      if ((c.colours & ~bins[p]).none()) places.push_back(static_cast<int>(p));
    }
  };
  const auto form = [&](const Colouring& c, int k) {
    return formColours.data() + c.firstForm + static_cast<std::size_t>(k) * c.length;
  };

  // The colourings of shapes of two or more, the shapes with the most colourings first, each
  // shape's colourings those of the most cells first (ties in order of appearance).
  std::vector<int> shapeOrder(shapeSizes.size());
  for (std::size_t i = 0; i < shapeOrder.size(); ++i) shapeOrder[i] = static_cast<int>(i);
  std::stable_sort(shapeOrder.begin(), shapeOrder.end(),
                   [&](int a, int b) { return shapeSizes[a] > shapeSizes[b]; });
  std::vector<int> rank(shapeSizes.size());
  for (std::size_t r = 0; r < shapeOrder.size(); ++r) rank[shapeOrder[r]] = static_cast<int>(r);
  std::vector<int> order;
  for (std::size_t m = 0; m < colourings.size(); ++m) {
    if (shapeSizes[colourings[m].shape] >= 2) order.push_back(static_cast<int>(m));
  }
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    const Colouring &ca = colourings[a], &cb = colourings[b];
    if (ca.shape != cb.shape) return rank[ca.shape] < rank[cb.shape];
    if (ca.cells != cb.cells) return ca.cells > cb.cells;
    return a < b;
  });

  // Each colouring of the order joins a group of its shape where the indices allow, or starts
  // one. `spreadable`: the colour sets that may open a spare subpalette of their own (one each)
  // when they join no group; `lost` gets the colour set of every colouring that joined none
  // although its shape had a group.
  const std::vector<ColourSet> given = bins;
  const auto placeColourings = [&](const std::vector<ColourSet>& spreadable,
                                   std::vector<ColourSet>* lost) {
    bins = given;
    for (Colouring& c : colourings) c.subpalette = -1;
    std::vector<std::pair<ColourSet, int>> opened;  // a spreadable set and its subpalette
    Slots slots(static_cast<int>(bins.size()), capacity);
    std::vector<int> groups;  // the first colouring of each group of colourings sharing a tile
    for (std::size_t i = 0; i < order.size(); ++i) {
      const int m = order[i];
      Colouring& c = colourings[m];
      if (i == 0 || colourings[order[i - 1]].shape != c.shape) groups.clear();
      findPlaces(c);
      for (std::size_t g = 0; g < groups.size() && g < kMaxGroupsTried && c.subpalette < 0; ++g) {
        const Colouring& first = colourings[groups[g]];
        for (int k = 0; k < c.formCount && c.subpalette < 0; ++k) {
          for (int p : places) {
            if (slots.unify(first.subpalette, form(first, 0), p, form(c, k), c.length)) {
              c.subpalette = p;
              break;
            }
          }
        }
      }
      if (c.subpalette < 0 && lost && !groups.empty()) lost->push_back(c.colours);
      if (c.subpalette < 0 &&
          std::find(spreadable.begin(), spreadable.end(), c.colours) != spreadable.end()) {
        // The set's own subpalette, opened the first time it is wanted while there is room.
        // Every index is free in a new one: the colouring joins its shape's first group there,
        // or starts a group there, so that the set's colours sit at the same indices in every
        // shape.
        auto own = std::find_if(opened.begin(), opened.end(),
                                [&](const auto& o) { return o.first == c.colours; });
        if (own == opened.end() && static_cast<int>(bins.size()) < maxSubpalettes) {
          bins.push_back(c.colours);
          slots.addSubpalette();
          opened.emplace_back(c.colours, static_cast<int>(bins.size()) - 1);
          own = opened.end() - 1;
          if (!groups.empty()) {
            const Colouring& first = colourings[groups.front()];
            if (slots.unify(first.subpalette, form(first, 0), own->second, form(c, 0), c.length)) {
              c.subpalette = own->second;
            }
          }
        }
        if (c.subpalette < 0 && own != opened.end()) {
          c.subpalette = own->second;
          groups.push_back(m);
        }
      }
      if (c.subpalette < 0) {
        c.subpalette = places.front();
        groups.push_back(m);
      }
    }
    return slots;
  };
  // A first pass tells which colour sets lose a tile most often; the spare subpalettes go to
  // those that lose two or more, most first, in a second pass.
  const int spare = maxSubpalettes - static_cast<int>(bins.size());
  std::vector<ColourSet> lost;
  Slots slots = placeColourings({}, spare > 0 ? &lost : nullptr);
  if (!lost.empty()) {
    std::unordered_map<ColourSet, int> losses;
    for (const ColourSet& set : lost) ++losses[set];
    std::vector<std::pair<int, ColourSet>> ranked;
    for (const ColourSet& set : lost) {
      const auto found = losses.find(set);
      if (found->second >= 2) ranked.emplace_back(found->second, set);
      found->second = 0;  // each set once, in the order first lost
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    if (static_cast<int>(ranked.size()) > spare) ranked.resize(spare);
    std::vector<ColourSet> spreadable;
    for (const auto& entry : ranked) spreadable.push_back(entry.second);
    if (!spreadable.empty()) slots = placeColourings(spreadable, nullptr);
  }

  SlotChoice choice = slots.finish(bins);
  choice.subpalettes = bins;
  choice.cellPalette.resize(cells);
  for (std::size_t cell = 0; cell < cells; ++cell) {
    Colouring& c = colourings[cellColouring[cell]];
    if (c.subpalette < 0) {
      findPlaces(c);
      c.subpalette = places.front();
    }
    choice.cellPalette[cell] = static_cast<std::uint8_t>(c.subpalette);
  }
  return choice;
}

}  // namespace quillet
