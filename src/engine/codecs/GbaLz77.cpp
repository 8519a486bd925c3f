#include "engine/codecs/GbaLz77.h"

#include <algorithm>
#include <limits>

#include "engine/codecs/LongestMatches.h"

namespace quillet::codecs {

namespace {

constexpr std::size_t kHeaderBytes = 4;
constexpr std::uint32_t kShortest = 3;
constexpr std::uint32_t kLongest = 18;
constexpr std::size_t kWindow = 4096;
constexpr std::size_t kNearest = 2;  // no copy from 1 byte back

// For every position, the longest match of 3-18 bytes whose source is 2 to 4096 bytes back.
// Matches are so short that each length can be asked on its own: the positions that share
// their first n bytes are a run of the suffix array cut where the common prefix drops below n,
// and a sweep in text order remembers the last of each run seen far enough back.
std::vector<Match> windowMatches(std::span<const std::uint8_t> data) {
  const std::size_t n = data.size();
  std::vector<Match> result(n);
  if (n < kShortest + kNearest) return result;
  std::vector<std::uint32_t> text(data.begin(), data.end());
  text.push_back(256);
  const std::vector<std::uint32_t> sa = suffixArray(text, 257);
  const std::vector<std::uint16_t> lcp = adjacentCommonPrefixes(text, sa, kLongest);
  std::vector<std::uint32_t> group(text.size());
  std::vector<std::int64_t> lastSeen;
  for (std::uint32_t length = kShortest; length <= kLongest; ++length) {
    std::uint32_t groups = 0;
    for (std::size_t r = 0; r < sa.size(); ++r) {
      if (r > 0 && lcp[r] < length) ++groups;
      group[sa[r]] = groups;
    }
    lastSeen.assign(groups + 1, -1);
    for (std::size_t i = 0; i + length <= n; ++i) {
      if (i >= kNearest) lastSeen[group[i - kNearest]] = static_cast<std::int64_t>(i - kNearest);
      const std::int64_t s = lastSeen[group[i]];
      if (s >= 0 && i - static_cast<std::size_t>(s) <= kWindow)
        result[i] = {length, static_cast<std::uint32_t>(s)};
    }
  }
  return result;
}

}  // namespace

Decompressed decompressGbaLz77(std::span<const std::uint8_t> input) {
  if (input.size() < kHeaderBytes) return refused(DecodeError::Truncated, input.size());
  if (input[0] != 0x10) return refused(DecodeError::BadHeader, 1);
  const std::size_t total = input[1] | input[2] << 8 | input[3] << 16;
  if (total > kMaxDecompressed) return refused(DecodeError::TooLarge, kHeaderBytes);
  Decompressed result;
  result.bytes.resize(total);
  std::uint8_t* out = result.bytes.data();
  std::size_t at = kHeaderBytes, cur = 0;
  const std::size_t size = input.size();
  while (cur < total) {
    if (at >= size) return refused(DecodeError::Truncated, size);
    const std::uint8_t flags = input[at++];
    for (int bit = 7; bit >= 0 && cur < total; --bit) {
      if (!(flags >> bit & 1)) {
        if (at >= size) return refused(DecodeError::Truncated, size);
        out[cur++] = input[at++];
        continue;
      }
      if (size - at < 2) return refused(DecodeError::Truncated, size);
      const std::size_t length = (input[at] >> 4) + kShortest;
      const std::size_t distance = ((input[at] & 0x0F) << 8 | input[at + 1]) + 1;
      at += 2;
      if (distance > cur) return refused(DecodeError::ReferenceBeforeStart, at);
      if (length > total - cur) return refused(DecodeError::TooLarge, at);
      // One byte at a time: a copy from fewer bytes back than its length repeats a pattern.
      for (std::size_t k = 0; k < length; ++k, ++cur) out[cur] = out[cur - distance];
    }
  }
  result.used = at;
  return result;
}

std::optional<std::vector<std::uint8_t>> compressGbaLz77(std::span<const std::uint8_t> data) {
  const std::size_t n = data.size();
  if (n > kMaxDecompressed) return std::nullopt;
  const std::vector<Match> matches = windowMatches(data);

  // best[i * 8 + t]: the fewest bytes for data[i..] when t tokens of the current group are
  // used; a token that starts a group pays for its flag byte.
  constexpr int kGroup = 8;
  std::vector<std::uint32_t> best((n + 1) * kGroup, 0);
  std::vector<std::uint8_t> taken((n + 1) * kGroup, 1);  // bytes the chosen token covers
  for (std::size_t i = n; i-- > 0;) {
    const Match& m = matches[i];
    for (int t = 0; t < kGroup; ++t) {
      const std::uint32_t flag = t == 0 ? 1 : 0;
      const int next = (t + 1) % kGroup;
      std::uint32_t cost = flag + 1 + best[(i + 1) * kGroup + next];
      std::uint8_t length = 1;
      for (std::uint32_t l = kShortest; l <= m.length; ++l) {
        const std::uint32_t c = flag + 2 + best[(i + l) * kGroup + next];
        if (c < cost) {
          cost = c;
          length = static_cast<std::uint8_t>(l);
        }
      }
      best[i * kGroup + t] = cost;
      taken[i * kGroup + t] = length;
    }
  }

  std::vector<std::uint8_t> out{0x10, static_cast<std::uint8_t>(n & 0xFF),
                                static_cast<std::uint8_t>(n >> 8 & 0xFF),
                                static_cast<std::uint8_t>(n >> 16 & 0xFF)};
  out.reserve(kHeaderBytes + best[0] + 3);
  std::size_t flagAt = 0;
  int t = 0;
  for (std::size_t i = 0; i < n;) {
    if (t == 0) {
      flagAt = out.size();
      out.push_back(0);
    }
    const std::uint8_t length = taken[i * kGroup + t];
    if (length == 1) {
      out.push_back(data[i]);
    } else {
      out[flagAt] |= static_cast<std::uint8_t>(0x80 >> t);
      const std::size_t distance = i - matches[i].source - 1;
      out.push_back(static_cast<std::uint8_t>((length - kShortest) << 4 | distance >> 8));
      out.push_back(static_cast<std::uint8_t>(distance & 0xFF));
    }
    i += length;
    t = (t + 1) % kGroup;
  }
  out.resize((out.size() + 3) / 4 * 4, 0);
  return out;
}

}  // namespace quillet::codecs
