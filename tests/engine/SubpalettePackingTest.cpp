#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "engine/SubpalettePacking.h"

namespace quillet {
namespace {

ColourSet colours(std::initializer_list<int> numbers) {
  ColourSet s;
  for (int n : numbers) s.set(n);
  return s;
}

void expectValidPacking(const std::vector<ColourSet>& sets, const SubpalettePacking& packing,
                        int capacity) {
  for (const ColourSet& p : packing.subpalettes) EXPECT_LE(static_cast<int>(p.count()), capacity);
  for (const ColourSet& s : sets) {
    const bool held = std::any_of(packing.subpalettes.begin(), packing.subpalettes.end(),
                                  [&](const ColourSet& p) { return (s & ~p).none(); });
    EXPECT_TRUE(held) << "set " << s.to_string().substr(256 - 16) << " in no subpalette";
  }
}

// The fewest subpalettes by trying every way of grouping the sets.
int fewestByTrial(const std::vector<ColourSet>& sets, int capacity) {
  int best = static_cast<int>(sets.size());
  std::vector<ColourSet> groups;
  std::function<void(std::size_t)> assign = [&](std::size_t i) {
    if (static_cast<int>(groups.size()) >= best) return;
    if (i == sets.size()) {
      best = static_cast<int>(groups.size());
      return;
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (static_cast<int>((groups[g] | sets[i]).count()) > capacity) continue;
      const ColourSet before = groups[g];
      groups[g] |= sets[i];
      assign(i + 1);
      groups[g] = before;
    }
    groups.push_back(sets[i]);
    assign(i + 1);
    groups.pop_back();
  };
  assign(0);
  return best;
}

// Small random cases where the colours overlap between cells in every way, against trying
// every grouping.
TEST(PackSubpalettes, FindsTheFewestOnSmallOverlappingCases) {
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    const int capacity = 2 + static_cast<int>(random() % 3);
    const int colourRange = capacity + 2 + static_cast<int>(random() % 6);
    std::vector<ColourSet> sets(4 + random() % 7);
    for (ColourSet& s : sets) {
      const int size = 1 + static_cast<int>(random() % capacity);
      while (static_cast<int>(s.count()) < size) s.set(1 + random() % colourRange);
    }
    const SubpalettePacking packing = packSubpalettes(sets, capacity, 8);
    SCOPED_TRACE("round " + std::to_string(round));
    expectValidPacking(sets, packing, capacity);
    EXPECT_TRUE(packing.provenFewest);
    EXPECT_EQ(static_cast<int>(packing.subpalettes.size()), fewestByTrial(sets, capacity));
  }
}

// Cases the greedy pass alone gets wrong, and their fewest subpalettes.
TEST(PackSubpalettes, BeatsTheGreedyPassWhereItFallsShort) {
  const struct {
    const char* name;
    std::vector<ColourSet> sets;
    int capacity;
    std::size_t fewest;
  } cases[] = {
      // Largest first, fewest new colours: {1, 8} joins {4, 8} and the rest then needs five;
      // four do ({2, 5, 7}, {6, 7, 9}, {1, 6, 8}, {4, 7, 8}).
      {"a set joins the wrong subpalette",
       {colours({1, 8}), colours({5}), colours({4, 8}), colours({7, 8}), colours({4}),
        colours({2, 5, 7}), colours({6, 7, 9}), colours({1, 6})},
       3,
       4},
      // Two subpalettes filled to their last colour: {1, 3, 9, 10, 11} and {4, 5, 8, 9, 11}.
      {"every subpalette full",
       {colours({3, 9}), colours({10}), colours({9, 10, 11}), colours({4, 5}),
        colours({4, 8, 9, 11}), colours({1, 10})},
       5,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SubpalettePacking packing = packSubpalettes(c.sets, c.capacity, 8);
    expectValidPacking(c.sets, packing, c.capacity);
    EXPECT_EQ(packing.subpalettes.size(), c.fewest);
    EXPECT_TRUE(packing.provenFewest);
  }
}

// Eight groups of 15 colours that share the first five, each group's colours as 15 overlapping
// runs of five (around a circle): each group fills one subpalette to its last colour. Six
// subpalettes would hold the colours, so the exact search tries and runs out of steps: the
// greedy pass's answer stands, and it must fill subpalettes too.
TEST(PackSubpalettes, FillsSubpalettesToTheLastColourAlsoWhenTheSearchGivesUp) {
  std::vector<ColourSet> sets;
  for (int g = 0; g < 8; ++g) {
    int groupColours[15];
    for (int i = 0; i < 15; ++i) groupColours[i] = i < 5 ? 1 + i : 6 + g * 10 + (i - 5);
    for (int i = 0; i < 15; ++i) {
      ColourSet run;
      for (int j = 0; j < 5; ++j) run.set(groupColours[(i + j) % 15]);
      sets.push_back(run);
    }
  }
  const SubpalettePacking packing = packSubpalettes(sets, 15, 8);
  expectValidPacking(sets, packing, 15);
  EXPECT_FALSE(packing.provenFewest);
  EXPECT_EQ(packing.subpalettes.size(), 8u);
  for (const ColourSet& p : packing.subpalettes) EXPECT_EQ(p.count(), 15u);
}

TEST(PackSubpalettes, SubsetsAndRepeatsShareTheirSubpalette) {
  const std::vector<ColourSet> sets = {colours({1, 2}),    colours({1, 2, 3}), colours({3}),
                                       colours({1, 2, 3}), colours({}),        colours({4, 5})};
  const SubpalettePacking packing = packSubpalettes(sets, 3, 8);
  expectValidPacking(sets, packing, 3);
  EXPECT_EQ(packing.subpalettes.size(), 2u);
}

TEST(PackSubpalettes, OnlyEmptySetsNeedNoSubpalette) {
  const SubpalettePacking packing = packSubpalettes({ColourSet{}, ColourSet{}}, 15, 8);
  EXPECT_TRUE(packing.subpalettes.empty());
  EXPECT_TRUE(packing.provenFewest);
}

// Nine full subpalettes that share nothing: the answer says nine, and that eight cannot do.
TEST(PackSubpalettes, ReportsWhenMoreThanTheMaximumAreNeeded) {
  std::vector<ColourSet> sets(9);
  for (int p = 0; p < 9; ++p) {
    for (int c = 0; c < 15; ++c) sets[p].set(1 + p * 15 + c);
  }
  const SubpalettePacking packing = packSubpalettes(sets, 15, 8);
  expectValidPacking(sets, packing, 15);
  EXPECT_EQ(packing.subpalettes.size(), 9u);
  EXPECT_TRUE(packing.provenFewest);
}

}  // namespace
}  // namespace quillet
