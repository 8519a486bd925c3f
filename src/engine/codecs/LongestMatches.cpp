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
    auto it = std::lower_bound(entries.begin(), entries.end(), position,
                               [](const Entry& e, std::uint32_t p) { return e.key < p; });
    return it == entries.begin() ? nullptr : &*(it - 1);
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
                                               std::span<const CopyKind> kinds,
                                               std::uint32_t maxLength) {
  const std::size_t n = data.size();
  std::vector<std::vector<Match>> result(kinds.size(), std::vector<Match>(n));
  if (n == 0 || kinds.empty()) return result;
  maxLength = std::min<std::uint32_t>(maxLength, 0xFFFF);

  // The text: the input, then for each kind other than Forward the bytes its copies read, in
  // the order they are read; each part closed by a separator of its own, so no common prefix
  // runs from one part into the next.
  std::vector<std::uint32_t> text(data.begin(), data.end());
  text.push_back(256);
  std::vector<int> partKind;  // kind index of each part after the input
  for (std::size_t v = 0; v < kinds.size(); ++v) {
    if (kinds[v] == CopyKind::Forward) continue;
    for (std::size_t m = 0; m < n; ++m) {
      const std::uint8_t b = kinds[v] == CopyKind::Backward ? data[n - 1 - m] : data[m];
      text.push_back(transformed(kinds[v], b));
    }
    text.push_back(257 + static_cast<std::uint32_t>(partKind.size()));
    partKind.push_back(static_cast<int>(v));
  }
  const std::uint32_t alphabet = 257 + static_cast<std::uint32_t>(partKind.size());
  const std::vector<std::uint32_t> sa = suffixArray(text, alphabet);
  const std::size_t total = text.size();

  const LcpMinimum common(adjacentCommonPrefixes(text, sa, static_cast<std::uint16_t>(maxLength)));

  int forward = -1;
  for (std::size_t v = 0; v < kinds.size(); ++v)
    if (kinds[v] == CopyKind::Forward) forward = static_cast<int>(v);

  // Where each suffix of the text starts: its kind and the source position it stands for, or
  // a query of the input (kind -1); separators stand for nothing (kind -2).
  auto classify = [&](std::uint32_t z, int& kind, std::uint32_t& key) {
    if (z < n) {
      kind = -1;
      key = z;
      return;
    }
    if (z == n) {
      kind = -2;
      return;
    }
    const std::size_t part = (z - n - 1) / (n + 1);
    const std::size_t m = (z - n - 1) % (n + 1);
    if (m == n) {
      kind = -2;
      return;
    }
    kind = partKind[part];
    key = kinds[kind] == CopyKind::Backward ? static_cast<std::uint32_t>(n - 1 - m)
                                            : static_cast<std::uint32_t>(m);
  };

  std::vector<SourceStack> stacks(kinds.size());
  auto sweep = [&](bool upwards) {
    for (auto& s : stacks) s.entries.clear();
    for (std::size_t step = 0; step < total; ++step) {
      const std::uint32_t r = static_cast<std::uint32_t>(upwards ? step : total - 1 - step);
      int kind;
      std::uint32_t key = 0;
      classify(sa[r], kind, key);
      if (kind == -2) continue;
      if (kind >= 0) {
        stacks[kind].push(r, key);
        continue;
      }
      for (std::size_t v = 0; v < kinds.size(); ++v) {
        const Entry* e = stacks[v].nearestBelow(key);
        if (!e) continue;
        const std::uint32_t length =
            upwards ? common.between(e->rank, r) : common.between(r, e->rank);
        Match& best = result[v][key];
        if (length > best.length) best = {length, e->key};
      }
      if (forward >= 0) stacks[forward].push(r, key);
    }
  };
  sweep(true);
  sweep(false);
  return result;
}

std::vector<Match> nearMatches(std::span<const std::uint8_t> data, CopyKind kind,
                               std::uint32_t window, std::uint32_t maxLength) {
  const std::size_t n = data.size();
  std::vector<Match> result(n);
  std::vector<std::int64_t> previous(n, -1);  // the last earlier position of the same value
  std::array<std::int64_t, 256> last;
  last.fill(-1);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t limit = std::min<std::size_t>(maxLength, n - i);
    const std::uint8_t wanted = transformed(kind, data[i]);  // each transform is its own inverse
    Match best;
    for (std::int64_t s = last[wanted]; s >= 0 && i - s <= window; s = previous[s]) {
      const std::size_t source = static_cast<std::size_t>(s);
      std::size_t length = 1;
      if (kind == CopyKind::Backward) {
        const std::size_t reach = std::min(limit, source + 1);
        while (length < reach && data[source - length] == data[i + length]) ++length;
      } else {
        while (length < limit && transformed(kind, data[source + length]) == data[i + length])
          ++length;
      }
      if (length > best.length)
        best = {static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(source)};
      if (length == limit) break;
    }
    result[i] = best;
    previous[i] = last[data[i]];
    last[data[i]] = static_cast<std::int64_t>(i);
  }
  return result;
}

}  // namespace quillet::codecs
