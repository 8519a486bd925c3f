// The match finder the optimal parses stand on, against every source tried one by one.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "FormatModels.h"
#include "engine/codecs/LongestMatches.h"
#include "support/TestBytes.h"

namespace quillet::codecs {
namespace {

using test::Bytes;

// Goes bit by bit, so that it relies on nothing from the match finder under test.
std::uint8_t reversedByLoop(std::uint8_t b) {
  std::uint8_t r = 0;
  for (int bit = 0; bit < 8; ++bit)
    if (b >> bit & 1) r |= static_cast<std::uint8_t>(0x80 >> bit);
  return r;
}

// How many bytes from position i a copy of `kind` from source s gives right.
std::size_t lengthByLoop(const Bytes& data, CopyKind kind, std::size_t s, std::size_t i,
                         std::size_t most) {
  std::size_t k = 0;
  for (; k < most && i + k < data.size(); ++k) {
    std::uint8_t b = 0;
    switch (kind) {
      case CopyKind::Forward:
        b = data[s + k];
        break;
      case CopyKind::BitReversed:
        b = reversedByLoop(data[s + k]);
        break;
      case CopyKind::Inverted:
        b = static_cast<std::uint8_t>(~data[s + k]);
        break;
      case CopyKind::Backward:
        // A backward copy from s has s + 1 bytes at most, whatever `most` allows.
        if (k > s) return k;
        b = data[s - k];
        break;
    }
    if (b != data[i + k]) break;
  }
  return k;
}

// `values` takes that many from the front of the pool, so it must be 1 to 6. With 2 the data is
// only 00 and FF, each the inverse of the other, which gives long matches and many ties.
Bytes fewValues(std::size_t n, unsigned seed, unsigned values) {
  std::mt19937 random(seed);
  Bytes out(n);
  // Values whose bit-reversed and inverted forms are among them too.
  const std::uint8_t pool[] = {0x00, 0xFF, 0x0F, 0xF0, 0x81, 0x7E};
  for (auto& b : out) b = pool[random() % values];
  return out;
}

TEST(LongestMatches, FindTheLongestOfEverySourceWithinReach) {
  const CopyKind kinds[] = {CopyKind::Forward, CopyKind::BitReversed, CopyKind::Inverted,
                            CopyKind::Backward};
  const Bytes inputs[] = {fewValues(400, 1, 2), fewValues(400, 2, 6),
                          test::tileLikeBytes(24, 16, 3), Bytes(300, 0x00)};
  for (const Bytes& data : inputs) {
    // No input is longer than 400 bytes, so 1024 never cuts a match, while 7 cuts the long ones
    // and leaves many sources equally good.
    for (std::uint32_t maxLength : {1024u, 7u}) {
      std::vector<MatchForm> forms;
      for (CopyKind kind : kinds)
        for (std::uint32_t reach : {0u, 1u, 5u, 128u}) forms.push_back({kind, reach});
      // The result is indexed by form, in the order given, and then by position.
      const auto found = longestMatches(data, forms, maxLength);
      for (std::size_t f = 0; f < forms.size(); ++f) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(forms[f].kind)) + ", reach " +
                     std::to_string(forms[f].reach) + ", most " + std::to_string(maxLength));
        for (std::size_t i = 0; i < data.size(); ++i) {
          std::size_t longest = 0;
          // Reach 0 means any distance. With reach 5, position 10 looks at sources from 5 on and
          // position 3 at all from 0.
          const std::size_t first =
              forms[f].reach == 0 || i < forms[f].reach ? 0 : i - forms[f].reach;
          for (std::size_t s = first; s < i; ++s)
            longest = std::max(longest, lengthByLoop(data, forms[f].kind, s, i, maxLength));
          const Match m = found[f][i];
          ASSERT_EQ(m.length, longest) << "at " << i;
          // Without a match there is no source to check.
          if (m.length == 0) continue;
          ASSERT_LT(m.source, i);
          ASSERT_GE(m.source, first);
          // Several sources can share the longest length, so the one reported is measured again
          // and not compared with a particular one.
          ASSERT_EQ(lengthByLoop(data, forms[f].kind, m.source, i, maxLength), m.length);
        }
      }
    }
  }
}

TEST(SuffixArray, OrdersEverySuffix) {
  for (const Bytes& data : {fewValues(500, 4, 2), Bytes(64, 0x41), test::randomBytes(300, 5)}) {
    std::vector<std::uint32_t> text(data.begin(), data.end());
    // The end mark is above every byte value and occurs once, so no suffix is the start of another
    // and no two compare equal. For the 64 equal bytes the order is then simply 0, 1, 2 and so on.
    text.push_back(256);
    const auto sa = suffixArray(text, 257);
    ASSERT_EQ(sa.size(), text.size());
    // Each suffix must be strictly below the next. That orders the whole array and rules out an
    // entry listed twice.
    for (std::size_t r = 1; r < sa.size(); ++r)
      EXPECT_TRUE(std::lexicographical_compare(text.begin() + sa[r - 1], text.end(),
                                               text.begin() + sa[r], text.end()));
  }
}

}  // namespace
}  // namespace quillet::codecs
