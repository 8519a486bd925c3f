#include "engine/SubpalettePacking.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

namespace quillet {
namespace {

// Steps of the exhaustive search before it settles for the best answer it has.
constexpr long kSearchBudget = 200000;
// The most subpalettes the greedy pass tries to do without.
constexpr std::size_t kMaxPruned = 64;
// The most recently opened subpalettes a set is tried in once there are more: a picture that
// needs so many is refused anyway, and trying them all would cost the square of the cells.
constexpr std::size_t kGreedyWindow = 32;

int colourCount(const ColourSet& s) {
  return static_cast<int>(s.count());
}
bool contains(const ColourSet& outer, const ColourSet& inner) {
  return (inner & ~outer).none();
}

// The sets that no other set contains, largest first (equal sizes in input order): only they
// decide the packing, since a subpalette holding a set holds all of its subsets.
std::vector<ColourSet> maximalSets(const std::vector<ColourSet>& sets) {
  std::vector<ColourSet> distinct;
  std::unordered_set<ColourSet> seen;
  for (const ColourSet& s : sets) {
    if (s.any() && seen.insert(s).second) distinct.push_back(s);
  }
  std::stable_sort(distinct.begin(), distinct.end(), [](const ColourSet& a, const ColourSet& b) {
    return colourCount(a) > colourCount(b);
  });
  // A set can only lie in a larger kept one that holds its rarest colour: the kept sets are
  // listed by colour, largest first, so that the lists stay short where sets overlap little.
  std::vector<ColourSet> kept;
  std::vector<std::vector<int>> keptWith(256);
  for (const ColourSet& s : distinct) {
    const std::vector<int>* shortest = nullptr;
    for (std::size_t c = 0; c < s.size(); ++c) {
      if (s.test(c) && (!shortest || keptWith[c].size() < shortest->size()))
        shortest = &keptWith[c];
    }
    const bool covered = std::any_of(shortest->begin(), shortest->end(),
                                     [&](int k) { return contains(kept[k], s); });
    if (covered) continue;
    for (std::size_t c = 0; c < s.size(); ++c) {
      if (s.test(c)) keptWith[c].push_back(static_cast<int>(kept.size()));
    }
    kept.push_back(s);
  }
  return kept;
}

// Subpalettes being built, with their sizes; a size below 0 marks one dropped.
struct Bins {
  std::vector<ColourSet> colours;
  std::vector<int> sizes;

  // The subpalette that needs the fewest new colours for s, or -1 when none has room.
  int fewestNewColours(const ColourSet& s, int capacity) const {
    int best = -1, bestNew = INT_MAX;
    const std::size_t first = colours.size() > kGreedyWindow ? colours.size() - kGreedyWindow : 0;
    for (std::size_t b = first; b < colours.size(); ++b) {
      if (sizes[b] < 0) continue;
      const ColourSet missing = s & ~colours[b];
      if (missing.none()) return static_cast<int>(b);  // held already: costs nothing
      const int added = colourCount(missing);
      if (added < bestNew && sizes[b] + added <= capacity) {
        best = static_cast<int>(b);
        bestNew = added;
      }
    }
    return best;
  }
  void merge(int b, const ColourSet& s) {
    colours[b] |= s;
    sizes[b] = colourCount(colours[b]);
  }
};

std::vector<ColourSet> greedyPacking(const std::vector<ColourSet>& sets, int capacity) {
  Bins bins;
  std::vector<int> owner(sets.size());  // the subpalette serving each set
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const int b = bins.fewestNewColours(sets[i], capacity);
    if (b >= 0) {
      bins.merge(b, sets[i]);
      owner[i] = b;
    } else {
      owner[i] = static_cast<int>(bins.colours.size());
      bins.colours.push_back(sets[i]);
      bins.sizes.push_back(colourCount(sets[i]));
    }
  }
  // A subpalette is redundant when the sets it serves fit into the others: try each, smallest
  // first. Merging only adds colours, so the other sets stay where they are. Far more
  // subpalettes than any map can use are not worth the time: the answer is a refusal anyway.
  if (bins.colours.size() <= kMaxPruned) {
    std::vector<int> bySize(bins.colours.size());
    for (std::size_t b = 0; b < bySize.size(); ++b) bySize[b] = static_cast<int>(b);
    std::stable_sort(bySize.begin(), bySize.end(),
                     [&](int a, int b) { return bins.sizes[a] < bins.sizes[b]; });
    for (int drop : bySize) {
      Bins trial = bins;
      std::vector<int> moved = owner;
      trial.sizes[drop] = -1;
      bool fits = true;
      for (std::size_t i = 0; i < sets.size() && fits; ++i) {
        if (owner[i] != drop) continue;
        const int b = trial.fewestNewColours(sets[i], capacity);
        fits = b >= 0;
        if (fits) {
          trial.merge(b, sets[i]);
          moved[i] = b;
        }
      }
      if (fits) {
        bins = std::move(trial);
        owner = std::move(moved);
      }
    }
  }
  std::vector<ColourSet> kept;
  for (std::size_t b = 0; b < bins.colours.size(); ++b) {
    if (bins.sizes[b] >= 0) kept.push_back(bins.colours[b]);
  }
  return kept;
}

// Depth-first search for a packing into at most `target` subpalettes: each set in turn goes
// into one of the open subpalettes or opens the next one.
class ExactSearch {
 public:
  ExactSearch(const std::vector<ColourSet>& sets, int capacity) : sets_(sets), capacity_(capacity) {
    // rest_[i]: every colour of sets i and later, to stop early when they cannot fit.
    rest_.assign(sets.size() + 1, ColourSet{});
    for (std::size_t i = sets.size(); i-- > 0;) rest_[i] = rest_[i + 1] | sets[i];
  }

  bool find(int target) {
    target_ = target;
    bins_.clear();
    return place(0);
  }
  bool exhausted() const { return budget_ < 0; }
  const std::vector<ColourSet>& found() const { return bins_; }

 private:
  bool place(std::size_t i) {
    if (--budget_ < 0) return false;
    if (i == sets_.size()) return true;
    const ColourSet& s = sets_[i];
    ColourSet held;
    int used = 0;
    for (const ColourSet& b : bins_) {
      if (contains(b, s)) return place(i + 1);  // costs nothing, so no other choice can be better
      held |= b;
      used += colourCount(b);
    }
    const int room = target_ * capacity_ - used;
    if (colourCount(rest_[i] & ~held) > room) return false;
    // By index: deeper steps open subpalettes, which may move the list.
    for (std::size_t b = 0; b < bins_.size(); ++b) {
      if (colourCount(bins_[b] | s) > capacity_) continue;
      const ColourSet before = bins_[b];
      bins_[b] |= s;
      if (place(i + 1)) return true;
      bins_[b] = before;
      if (exhausted()) return false;
    }
    if (static_cast<int>(bins_.size()) < target_) {
      bins_.push_back(s);
      if (place(i + 1)) return true;
      bins_.pop_back();
    }
    return false;
  }

  const std::vector<ColourSet>& sets_;
  const int capacity_;
  std::vector<ColourSet> rest_;
  std::vector<ColourSet> bins_;
  int target_ = 0;
  long budget_ = kSearchBudget;
};

}  // namespace

SubpalettePacking packSubpalettes(const std::vector<ColourSet>& sets, int capacity, int maxCount) {
  const std::vector<ColourSet> maximal = maximalSets(sets);
  if (maximal.empty()) return {{}, true};
  if (capacity <= 0 || colourCount(maximal.front()) > capacity) return {};

  SubpalettePacking result{greedyPacking(maximal, capacity), false};
  ColourSet all;
  for (const ColourSet& s : maximal) all |= s;
  const int lowest = std::max(1, (colourCount(all) + capacity - 1) / capacity);
  const int tryUpTo = std::min(static_cast<int>(result.subpalettes.size()) - 1, maxCount);

  // The first target that works is the fewest, as long as no search before it gave up.
  ExactSearch search(maximal, capacity);
  for (int target = lowest; target <= tryUpTo; ++target) {
    if (search.find(target)) {
      result.subpalettes = search.found();
      break;
    }
    if (search.exhausted()) return result;
  }
  result.provenFewest = true;
  return result;
}

}  // namespace quillet
