#include "engine/SubpalettePacking.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

namespace quillet {
namespace {

// Steps of the exhaustive search before it settles for the best answer it has.
constexpr long kSearchBudget = 200000;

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
  std::vector<ColourSet> kept;
  for (const ColourSet& s : distinct) {
    const bool covered =
        std::any_of(kept.begin(), kept.end(), [&](const ColourSet& k) { return contains(k, s); });
    if (!covered) kept.push_back(s);
  }
  return kept;
}

// Puts s into the subpalette that already holds it, else into the one that needs the fewest new
// colours for it; false when none has room.
bool mergeIntoFewestNew(std::vector<ColourSet>& bins, const ColourSet& s, int capacity) {
  int best = -1, bestNew = INT_MAX;
  for (std::size_t b = 0; b < bins.size(); ++b) {
    const int merged = colourCount(bins[b] | s);
    const int added = merged - colourCount(bins[b]);
    if (merged <= capacity && added < bestNew) {
      best = static_cast<int>(b);
      bestNew = added;
    }
  }
  if (best < 0) return false;
  bins[best] |= s;
  return true;
}

std::vector<ColourSet> greedyPacking(const std::vector<ColourSet>& sets, int capacity) {
  std::vector<ColourSet> bins;
  for (const ColourSet& s : sets) {
    if (!mergeIntoFewestNew(bins, s, capacity)) bins.push_back(s);
  }
  // A subpalette is redundant when the sets it serves fit into the others: try each, smallest
  // first.
  for (std::size_t drop = bins.size(); drop-- > 0;) {
    std::vector<ColourSet> others = bins;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(drop));
    const bool fits = std::all_of(sets.begin(), sets.end(), [&](const ColourSet& s) {
      return mergeIntoFewestNew(others, s, capacity);
    });
    if (fits) bins = std::move(others);
  }
  return bins;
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
