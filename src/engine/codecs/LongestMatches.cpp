#include "engine/codecs/LongestMatches.h"

#include <algorithm>
#include <array>
#include <bit>

namespace quillet::codecs {

std::vector<std::uint32_t> suffixArray(std::span<const std::uint32_t> text,
                                       std::uint32_t alphabet) {
  // Prefix doubling with counting sorts: after the round for k, suffixes are ordered by their
  // first 2k values.
  const std::size_t n = text.size();
  std::vector<std::uint32_t> sa(n), rank(n), other(n);
  if (n == 0) return sa;
  std::vector<std::uint32_t> count(std::max<std::size_t>(alphabet, n) + 1, 0);
  for (std::uint32_t v : text) ++count[v + 1];
  for (std::size_t v = 1; v < count.size(); ++v) count[v] += count[v - 1];
  for (std::size_t i = 0; i < n; ++i) sa[count[text[i]]++] = static_cast<std::uint32_t>(i);
  rank[sa[0]] = 0;
  for (std::size_t r = 1; r < n; ++r)
    rank[sa[r]] = rank[sa[r - 1]] + (text[sa[r]] != text[sa[r - 1]] ? 1 : 0);
  for (std::size_t k = 1; rank[sa[n - 1]] + 1 < n; k <<= 1) {
    // By the second half: the suffixes too short to have one come first.
    std::size_t p = 0;
    for (std::size_t i = n > k ? n - k : 0; i < n; ++i) other[p++] = static_cast<std::uint32_t>(i);
    for (std::size_t r = 0; r < n; ++r)
      if (sa[r] >= k) other[p++] = static_cast<std::uint32_t>(sa[r] - k);
    // Then stably by the first half.
    const std::size_t classes = rank[sa[n - 1]] + 1;
    std::fill(count.begin(), count.begin() + classes + 1, 0);
    for (std::size_t i = 0; i < n; ++i) ++count[rank[i] + 1];
    for (std::size_t c = 1; c <= classes; ++c) count[c] += count[c - 1];
    for (std::size_t q = 0; q < n; ++q) sa[count[rank[other[q]]]++] = other[q];
    auto second = [&](std::uint32_t i) { return i + k < n ? std::int64_t{rank[i + k]} : -1; };
    other[sa[0]] = 0;
    for (std::size_t r = 1; r < n; ++r) {
      const std::uint32_t a = sa[r - 1], b = sa[r];
      const bool same = rank[a] == rank[b] && second(a) == second(b);
      other[b] = other[a] + (same ? 0 : 1);
    }
    rank.swap(other);
  }
  return sa;
}

std::vector<std::uint16_t> adjacentCommonPrefixes(std::span<const std::uint32_t> text,
                                                  std::span<const std::uint32_t> sa,
                                                  std::uint16_t cap) {
  // Kasai's walk in text order: each suffix shares at least one less than the one before it.
  const std::size_t total = text.size();
  std::vector<std::uint32_t> rank(total);
  for (std::size_t r = 0; r < total; ++r) rank[sa[r]] = static_cast<std::uint32_t>(r);
  std::vector<std::uint16_t> lcp(total, 0);
  for (std::size_t i = 0, h = 0; i < total; ++i) {
    if (rank[i] == 0) {
      h = 0;
      continue;
    }
    const std::size_t j = sa[rank[i] - 1];
    while (i + h < total && j + h < total && text[i + h] == text[j + h]) ++h;
    lcp[rank[i]] = static_cast<std::uint16_t>(std::min<std::size_t>(h, cap));
    if (h > 0) --h;
  }
  return lcp;
}

namespace {

// Range minima of the adjacent common prefixes, each capped so that it fits 16 bits.
class LcpMinimum {
 public:
  LcpMinimum(std::vector<std::uint16_t> lcp) : n_(lcp.size()) {
    const int levels = std::bit_width(std::max<std::size_t>(n_, 1));
    table_.resize(static_cast<std::size_t>(levels) * n_);
    std::copy(lcp.begin(), lcp.end(), table_.begin());
    for (int k = 1; k < levels; ++k) {
      const std::size_t half = std::size_t{1} << (k - 1);
      const std::uint16_t* below = &table_[(k - 1) * n_];
      std::uint16_t* level = &table_[k * n_];
      for (std::size_t i = 0; i + 2 * half <= n_; ++i)
        level[i] = std::min(below[i], below[i + half]);
    }
  }
  // The common prefix of the suffixes at ranks a < b: the least adjacent one in (a, b].
  std::uint16_t between(std::size_t a, std::size_t b) const {
    const std::size_t count = b - a;
    const int k = std::bit_width(count) - 1;
    const std::uint16_t* level = &table_[k * n_];
    return std::min(level[a + 1], level[b + 1 - (std::size_t{1} << k)]);
  }

 private:
  std::size_t n_;
  std::vector<std::uint16_t> table_;
};

// The first of `count` rising values that is not below `value` (or the end), searched without
// branches: the searches here land anywhere, so a branch would be mispredicted half the time.
template <typename T, typename Key>
const T* firstNotBelow(const T* first, std::size_t count, std::uint32_t value, Key key) {
  if (count == 0) return first;
  const T* base = first;
  while (count > 1) {
    const std::size_t half = count / 2;
    base = key(base[half - 1]) < value ? base + half : base;
    count -= half;
  }
  return base + (key(*base) < value ? 1 : 0);
}

struct Entry {
  std::uint32_t rank;
  std::uint32_t key;  // the source position it stands for
};

// The sources seen so far in one direction of the sweep, keys rising to the top: a source
// with a key at least that of a newer one is never the nearest of those below a position.
struct SourceStack {
  std::vector<Entry> entries;

  void push(std::uint32_t rank, std::uint32_t key) {
    while (!entries.empty() && entries.back().key >= key) entries.pop_back();
    entries.push_back({rank, key});
  }
  // The nearest in rank with a key below `position`, or null.
  const Entry* nearestBelow(std::uint32_t position) const {
    const Entry* it = firstNotBelow(entries.data(), entries.size(), position,
                                    [](const Entry& e) { return e.key; });
    return it == entries.data() ? nullptr : it - 1;
  }
};

std::uint8_t transformed(CopyKind kind, std::uint8_t b) {
  switch (kind) {
    case CopyKind::BitReversed:
      return reverseBits(b);
    case CopyKind::Inverted:
      return static_cast<std::uint8_t>(b ^ 0xFF);
    default:
      return b;
  }
}

}  // namespace

std::vector<std::vector<Match>> longestMatches(std::span<const std::uint8_t> data,
                                               std::span<const MatchForm> forms,
                                               std::uint32_t maxLength) {
  const std::size_t n = data.size();
  std::vector<std::vector<Match>> result(forms.size(), std::vector<Match>(n));
  if (n == 0 || forms.empty()) return result;
  maxLength = std::min<std::uint32_t>(maxLength, 0xFFFF);

  // The text: the input, then for each kind other than Forward the bytes its copies read, in
  // the order they are read; each part closed by a separator of its own, so no common prefix
  // runs from one part into the next.
  std::vector<CopyKind> kinds;
  for (const MatchForm& f : forms)
    if (std::find(kinds.begin(), kinds.end(), f.kind) == kinds.end()) kinds.push_back(f.kind);
  std::vector<std::uint32_t> text(data.begin(), data.end());
  text.push_back(256);
  std::vector<std::size_t> partStart(kinds.size(), 0);  // where each kind's sources start
  std::uint32_t separator = 257;
  for (std::size_t v = 0; v < kinds.size(); ++v) {
    if (kinds[v] == CopyKind::Forward) continue;
    partStart[v] = text.size();
    for (std::size_t m = 0; m < n; ++m) {
      const std::uint8_t b = kinds[v] == CopyKind::Backward ? data[n - 1 - m] : data[m];
      text.push_back(transformed(kinds[v], b));
    }
    text.push_back(separator++);
  }
  const std::vector<std::uint32_t> sa = suffixArray(text, separator);
  const std::size_t total = text.size();
  std::vector<std::uint32_t> rank(total);
  for (std::size_t r = 0; r < total; ++r) rank[sa[r]] = static_cast<std::uint32_t>(r);
  const LcpMinimum common(adjacentCommonPrefixes(text, sa, static_cast<std::uint16_t>(maxLength)));
  auto lcp = [&](std::uint32_t a, std::uint32_t b) {
    return a < b ? common.between(a, b) : common.between(b, a);
  };

  // The suffix of the text that a source S of each kind stands for.
  auto sourceRank = [&](std::size_t v, std::size_t s) -> std::uint32_t {
    switch (kinds[v]) {
      case CopyKind::Forward:
        return rank[s];
      case CopyKind::Backward:
        return rank[partStart[v] + (n - 1 - s)];
      default:
        return rank[partStart[v] + s];
    }
  };

  for (std::size_t f = 0; f < forms.size(); ++f) {
    const std::size_t v = std::find(kinds.begin(), kinds.end(), forms[f].kind) - kinds.begin();
    std::vector<Match>& out = result[f];
    if (forms[f].reach == 0) {
      // Any earlier source: sweep the order both ways, keeping the sources met so far that are
      // not beaten by a nearer one with a smaller position.
      std::vector<std::int64_t> sourceAt(total, -1);
      for (std::size_t s = 0; s < n; ++s) sourceAt[sourceRank(v, s)] = static_cast<std::int64_t>(s);
      SourceStack stack;
      for (int direction = 0; direction < 2; ++direction) {
        stack.entries.clear();
        for (std::size_t step = 0; step < total; ++step) {
          const auto r = static_cast<std::uint32_t>(direction == 0 ? step : total - 1 - step);
          const std::uint32_t z = sa[r];
          if (z < n) {
            const Entry* e = stack.nearestBelow(z);
            if (e) {
              const std::uint32_t length = lcp(e->rank, r);
              if (length > out[z].length) out[z] = {length, e->key};
            }
          }
          if (sourceAt[r] >= 0) stack.push(r, static_cast<std::uint32_t>(sourceAt[r]));
        }
      }
      continue;
    }
    // Sources within reach: the window's ranks kept sorted as it slides along the input. Where
    // the longest match from any source lies within reach already, it is the answer.
    const std::size_t reach = forms[f].reach;
    const std::vector<Match>* anywhere = nullptr;
    for (std::size_t g = 0; g < f; ++g)
      if (forms[g].kind == forms[f].kind && forms[g].reach == 0) anywhere = &result[g];
    std::vector<std::uint32_t> sourceRanks(n), sourceOf(total, 0);
    for (std::size_t s = 0; s < n; ++s) {
      sourceRanks[s] = sourceRank(v, s);
      sourceOf[sourceRanks[s]] = static_cast<std::uint32_t>(s);
    }
    std::vector<std::uint32_t> window;  // ranks, rising
    const auto plain = [](std::uint32_t rank) { return rank; };
    window.reserve(reach + 1);
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0) {
        // The source that comes into reach takes the place of the one that leaves it: only the
        // ranks between the two move.
        const std::uint32_t added = sourceRanks[i - 1];
        const auto a = window.begin() +
                       (firstNotBelow(window.data(), window.size(), added, plain) - window.data());
        if (i <= reach) {
          window.insert(a, added);
        } else {
          const auto g = window.begin() + (firstNotBelow(window.data(), window.size(),
                                                         sourceRanks[i - reach - 1], plain) -
                                           window.data());
          if (a > g) {
            std::move(g + 1, a, g);
            *(a - 1) = added;
          } else {
            std::move_backward(a, g, g + 1);
            *a = added;
          }
        }
      }
      if (anywhere && (*anywhere)[i].length > 0 && i - (*anywhere)[i].source <= reach) {
        out[i] = (*anywhere)[i];
        continue;
      }
      const std::uint32_t r = rank[i];
      const auto above =
          window.begin() + (firstNotBelow(window.data(), window.size(), r, plain) - window.data());
      Match best;
      if (above != window.end()) best = {lcp(r, *above), sourceOf[*above]};
      if (above != window.begin()) {
        const std::uint32_t below = *(above - 1);
        const std::uint32_t length = lcp(below, r);
        if (length > best.length) best = {length, sourceOf[below]};
      }
      out[i] = best;
    }
  }
  return result;
}

}  // namespace quillet::codecs
