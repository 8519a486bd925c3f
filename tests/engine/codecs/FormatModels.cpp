/*
 * Models the formats twice over: as decoders that rebuild the output command by command, and as
 * counters that add up what a stream would cost without writing it. The LZ counters take their
 * commands from shared tables of copies and fills, and measure copies with the byte rule that the
 * LZ decoder applies too, so a length counted here is one that the decoder reads back. The
 * shortest lengths are worked out from the end of the data to its start, the greedy ones from
 * start to end. The RLE encoder and the tile generator stand apart from these.
 */
#include "FormatModels.h"

#include <algorithm>
#include <array>
#include <limits>
#include <random>

namespace quillet::test {

namespace {

// Bit 0 goes to bit 7, bit 1 to bit 6 and so on: 0x01 gives 0x80, and 0x0F gives 0xF0.
std::uint8_t reversed(std::uint8_t b) {
  std::uint8_t r = 0;
  for (int bit = 0; bit < 8; ++bit)
    if (b & (1 << bit)) r |= static_cast<std::uint8_t>(0x80 >> bit);
  return r;
}

// A quarter of the largest value, so that adding a header, an operand and a length to it cannot
// wrap round to a small cost.
constexpr std::size_t kInfinity = std::numeric_limits<std::size_t>::max() / 4;

// One byte holds a five-bit count less one, so up to 32; two bytes hold ten bits, so up to 1024.
// `longOnly` is for a command whose number 7 would, in the short form, be the mark of the long
// form itself.
std::size_t header(std::size_t count, bool longOnly = false) {
  return longOnly || count > 32 ? 2 : 1;
}

// What a copy of `kind` from source s writes as its k-th byte, as the input must hold it;
// nothing past the output's start.
enum class Kind { Forward, Reversed, Inverted, Backward };
// Only the backward kind has an end of its own. For the others the caller keeps s + k inside the
// data, which holds while s lies before the position being written.
std::optional<std::uint8_t> copied(const Bytes& data, Kind kind, std::size_t s, std::size_t k) {
  switch (kind) {
    case Kind::Forward:
      return data[s + k];
    case Kind::Reversed:
      return reversed(data[s + k]);
    case Kind::Inverted:
      return static_cast<std::uint8_t>(data[s + k] ^ 0xFF);
    case Kind::Backward:
      // From s = 2 a backward copy gives bytes 2, 1 and 0; its fourth byte (k = 3) does not exist.
      if (k > s) return std::nullopt;
      return data[s - k];
  }
  return std::nullopt;
}

// The source may run into the bytes being matched, since a decoder has written those by the time
// it reads them. In a run of zeros a copy from i - 1 therefore matches to the end of the run.
std::size_t matchLength(const Bytes& data, Kind kind, std::size_t s, std::size_t i,
                        std::size_t most) {
  std::size_t k = 0;
  // With s before i, this bound on i + k keeps s + k inside the data as well.
  while (k < most && i + k < data.size()) {
    const auto b = copied(data, kind, s, k);
    if (!b || *b != data[i + k]) break;
    ++k;
  }
  return k;
}

// The copies a format has: their kind, and the cost of the operand from source s at position
// i (kInfinity where that form cannot reach); `longOnly` for LC_LZ5's relative XOR copy.
struct CopyModel {
  Kind kind;
  std::size_t operand;  // bytes after the header
  std::size_t reach;    // farthest distance back, 0 for any
  bool longOnly = false;
  // The most that the ten-bit count of a long header can give.
  std::size_t maxLength = 1024;
};

// A format may list one kind twice, with a short operand of limited reach and a long one without a
// limit. The counters try both, as the nearer source can save a byte.
std::vector<CopyModel> copiesOf(LzModel model) {
  switch (model) {
    case LzModel::Lz1:
    case LzModel::Lz2:
      return {{Kind::Forward, 2, 0}};
    case LzModel::Lz3:
      return {{Kind::Forward, 1, 128}, {Kind::Forward, 2, 0},    {Kind::Reversed, 1, 128},
              {Kind::Reversed, 2, 0},  {Kind::Backward, 1, 128}, {Kind::Backward, 2, 0}};
    case LzModel::Lz5:
      // The relative XOR copy stops at 0x300 bytes: a longer one has 3 in the top two bits of its
      // count, which makes its first header byte 0xFF, the end code.
      return {{Kind::Forward, 2, 0},
              {Kind::Forward, 1, 255},
              {Kind::Inverted, 2, 0},
              {Kind::Inverted, 1, 255, true, 0x300}};
    case LzModel::Hal:
      return {{Kind::Forward, 2, 0}, {Kind::Reversed, 2, 0}, {Kind::Backward, 2, 0}};
  }
  return {};
}

// Runs that one fill command can write from position i, with its payload bytes; `pairs` when
// its lengths count pairs of bytes.
struct FillRun {
  // Counts output bytes even for pairs: a pair fill of 10 bytes has a count of 5 in its header.
  std::size_t bytes;
  std::size_t payload;
  bool pairs = false;
};

// Gives the longest run of each fill; the callers may use shorter parts of it. A run can be 0
// bytes long, so they check the length before using one.
std::vector<FillRun> fillsAt(LzModel model, const Bytes& data, std::size_t i) {
  const std::size_t n = data.size();
  auto run = [&](auto same) {
    std::size_t k = 0;
    while (i + k < n && same(k)) ++k;
    return k;
  };
  std::vector<FillRun> fills;
  fills.push_back({run([&](std::size_t k) { return data[i + k] == data[i]; }), 1});
  // Each byte is compared with the first or second of the run by its parity, so two bytes always
  // pass as a pair, and the last byte of the data alone gives 1.
  const std::size_t word = run([&](std::size_t k) { return data[i + k] == data[i + k % 2]; });
  if (model == LzModel::Hal) {
    // Rounded down to whole pairs: a run of 7 bytes offers 6, and a single last byte offers 0.
    fills.push_back({word / 2 * 2, 2, true});
    fills.push_back(
        {run([&](std::size_t k) { return data[i + k] == static_cast<std::uint8_t>(data[i] + k); }),
         1});
  } else {
    fills.push_back({word, 2});
    if (model == LzModel::Lz3)
      fills.push_back({run([&](std::size_t k) { return data[i + k] == 0; }), 0});
    else
      fills.push_back({run([&](std::size_t k) {
                         // The cast makes the rising run wrap, so 0xFE, 0xFF, 0x00 is one run.
                         return data[i + k] == static_cast<std::uint8_t>(data[i] + k);
                       }),
                       1});
  }
  return fills;
}

}  // namespace

// Each round reads a header, checks the command and the room left, then reads operands and writes.
// Every read is preceded by `has`, so a cut stream gives nothing instead of reading past the
// input.
std::optional<ModelOutput> modelDecodeLz(LzModel model, const Bytes& s) {
  const std::size_t limit = model == LzModel::Lz3 ? 0x8000 : 0x10000;
  ModelOutput result;
  Bytes& out = result.bytes;
  std::size_t i = 0;
  auto has = [&](std::size_t k) { return i + k <= s.size(); };
  for (;;) {
    if (!has(1)) return std::nullopt;
    const std::uint8_t h = s[i++];
    // Tested before the long form, as 0xFF also has the top three bits set.
    if (h == 0xFF) break;
    int cmd;
    std::size_t n;
    if (h >> 5 == 7) {
      if (!has(1)) return std::nullopt;
      cmd = h >> 2 & 7;
      // For example E4 20 is command 1 with a count of 0x20 + 1 = 33, the first length that the
      // short form cannot hold.
      n = ((h & 3) << 8 | s[i++]) + 1;
    } else {
      cmd = h >> 5;
      n = (h & 0x1F) + 1;
    }
    if ((model == LzModel::Lz1 || model == LzModel::Lz2) && cmd >= 5) return std::nullopt;
    if ((model == LzModel::Lz3 || model == LzModel::Hal) && cmd == 7) return std::nullopt;
    // HAL's command 2 counts pairs, so the limit has to be checked against twice the count.
    const std::size_t produce = model == LzModel::Hal && cmd == 2 ? 2 * n : n;
    if (out.size() + produce > limit) return std::nullopt;
    if (cmd == 0) {
      if (!has(n)) return std::nullopt;
      out.insert(out.end(), s.begin() + i, s.begin() + i + n);
      i += n;
      continue;
    }
    if (cmd == 1 || (cmd == 3 && model != LzModel::Lz3)) {
      if (!has(1)) return std::nullopt;
      const std::uint8_t b = s[i++];
      for (std::size_t k = 0; k < n; ++k)
        out.push_back(cmd == 1 ? b : static_cast<std::uint8_t>(b + k));
      continue;
    }
    if (cmd == 2) {
      if (!has(2)) return std::nullopt;
      const std::uint8_t a = s[i], b = s[i + 1];
      i += 2;
      // An odd count ends on the first byte of the pair.
      for (std::size_t k = 0; k < produce; ++k) out.push_back(k % 2 ? b : a);
      continue;
    }
    if (cmd == 3) {  // LC_LZ3's zero fill
      out.insert(out.end(), n, 0);
      continue;
    }
    // Copies: find the source and the kind.
    const std::size_t cur = out.size();
    std::size_t source;
    Kind kind = Kind::Forward;
    if (model == LzModel::Lz3) {
      if (!has(1)) return std::nullopt;
      const std::uint8_t p = s[i++];
      // The top bit tells the operand's form: 0x80 is 1 byte back and 0xFF is 128 back, while 12
      // 34 is position 0x1234 from the start of the output.
      if (p & 0x80) {
        if ((p & 0x7F) + 1u > cur) return std::nullopt;
        source = cur - (p & 0x7F) - 1;
      } else {
        if (!has(1)) return std::nullopt;
        source = p << 8 | s[i++];
      }
      kind = cmd == 4 ? Kind::Forward : cmd == 5 ? Kind::Reversed : Kind::Backward;
    } else if (model == LzModel::Lz5 && cmd >= 6) {
      if (!has(1)) return std::nullopt;
      const std::uint8_t d = s[i++];
      // A distance of 0 would point at the byte about to be written.
      if (d == 0 || d > cur) return std::nullopt;
      source = cur - d;
      kind = cmd == 6 ? Kind::Forward : Kind::Inverted;
    } else {
      if (!has(2)) return std::nullopt;
      const bool little = model == LzModel::Lz1 || model == LzModel::Lz5;
      // The same operand 34 12 is position 0x1234 in LC_LZ1 and LC_LZ5, but 0x3412 in LC_LZ2 and
      // HAL.
      source = little ? (s[i] | s[i + 1] << 8) : (s[i] << 8 | s[i + 1]);
      i += 2;
      if (model == LzModel::Lz5 && cmd == 5) kind = Kind::Inverted;
      if (model == LzModel::Hal && cmd == 5) kind = Kind::Reversed;
      if (model == LzModel::Hal && cmd == 6) kind = Kind::Backward;
    }
    // Only the first source byte has to exist already. Each byte written makes one more readable,
    // so a forward copy may be longer than its distance.
    if (source >= cur) return std::nullopt;
    // A backward copy of n bytes needs n - 1 bytes before its source. This check is what lets the
    // loop below use the result of `copied` without testing it.
    if (kind == Kind::Backward && source + 1 < n) return std::nullopt;
    for (std::size_t k = 0; k < n; ++k) {
      const std::uint8_t b = *copied(out, kind, source, k);
      out.push_back(b);
    }
  }
  result.used = i;
  return result;
}

// The output size in the header ends the stream, as there is no end code. `used` stops after the
// last token and leaves out any padding.
std::optional<ModelOutput> modelDecodeGba(const Bytes& s) {
  if (s.size() < 4 || s[0] != 0x10) return std::nullopt;
  const std::size_t size = s[1] | s[2] << 8 | s[3] << 16;
  ModelOutput result;
  Bytes& out = result.bytes;
  std::size_t i = 4;
  while (out.size() < size) {
    if (i >= s.size()) return std::nullopt;
    const std::uint8_t flags = s[i++];
    // The size can be reached in the middle of a group; the flags left over then stand for
    // nothing.
    for (int t = 0; t < 8 && out.size() < size; ++t) {
      if (flags & (0x80 >> t)) {
        if (i + 2 > s.size()) return std::nullopt;
        const std::size_t n = (s[i] >> 4) + 3;
        // The operand 30 01 is a copy of 3 + 3 = 6 bytes from 1 + 1 = 2 back.
        const std::size_t d = ((s[i] & 0x0F) << 8 | s[i + 1]) + 1;
        i += 2;
        if (d == 1 || d > out.size() || out.size() + n > size) return std::nullopt;
        for (std::size_t k = 0; k < n; ++k) {
          // The output grows with each byte, so a fixed distance from its end moves the source on
          // by one each time.
          const std::uint8_t b = out[out.size() - d];
          out.push_back(b);
        }
      } else {
        if (i >= s.size()) return std::nullopt;
        out.push_back(s[i++]);
      }
    }
  }
  result.used = i;
  return result;
}

// The first byte names the tag. After it, a tag and a count repeat the last byte that many more
// times, so 41, tag, 04 gives five bytes of 41.
std::optional<ModelOutput> modelDecodeNesRle(const Bytes& s) {
  if (s.empty()) return std::nullopt;
  const std::uint8_t tag = s[0];
  ModelOutput result;
  std::size_t i = 1;
  for (;;) {
    if (i >= s.size()) return std::nullopt;
    const std::uint8_t b = s[i++];
    if (b != tag) {
      result.bytes.push_back(b);
      continue;
    }
    if (i >= s.size()) return std::nullopt;
    const std::uint8_t c = s[i++];
    // A count of 0 is the end code, not an empty run.
    if (c == 0) break;
    if (result.bytes.empty()) return std::nullopt;
    result.bytes.insert(result.bytes.end(), c, result.bytes.back());
  }
  result.used = i;
  return result;
}

// best[i] is the least number of bytes that encode data[i..] without the end code. Going backwards
// means that every best[i + len] is final when it is read.
std::size_t bruteForceShortestLz(LzModel model, const Bytes& data) {
  const std::size_t n = data.size();
  const auto copies = copiesOf(model);
  std::vector<std::size_t> best(n + 1, kInfinity);
  best[n] = 0;
  for (std::size_t i = n; i-- > 0;) {
    std::size_t b = kInfinity;
    // Literals reach every position, so best[i] is always finite even where no fill or copy fits.
    for (std::size_t len = 1; len <= std::min<std::size_t>(1024, n - i); ++len)
      b = std::min(b, header(len) + len + best[i + len]);
    for (const FillRun& fill : fillsAt(model, data, i)) {
      const std::size_t step = fill.pairs ? 2 : 1;
      for (std::size_t len = step; len <= std::min<std::size_t>(fill.bytes, 1024 * step);
           len += step)
        b = std::min(b, header(len / step) + fill.payload + best[i + len]);
    }
    for (std::size_t s = 0; s < i; ++s) {
      for (const CopyModel& c : copies) {
        if (c.reach != 0 && i - s > c.reach) continue;
        const std::size_t most = matchLength(data, c.kind, s, i, c.maxLength);
        // Shorter copies are tried too, because stopping early can let a cheaper command start
        // sooner.
        for (std::size_t len = 1; len <= most; ++len)
          b = std::min(b, header(len, c.longOnly) + c.operand + best[i + len]);
      }
    }
    best[i] = b;
  }
  // One more byte for the end code.
  return best[0] + 1;
}

// Literals wait in `pending` until a command is taken, so that neighbours share one header.
// `total` starts at 1 for the end code.
std::size_t greedyLengthLz(LzModel model, const Bytes& data) {
  const std::size_t n = data.size();
  const auto copies = copiesOf(model);
  std::size_t total = 1, pending = 0;
  // Splits at the longest count: 1100 literals cost 2 + 1024 and then 2 + 76 bytes.
  auto flush = [&] {
    while (pending > 0) {
      const std::size_t len = std::min<std::size_t>(pending, 1024);
      total += header(len) + len;
      pending -= len;
    }
  };
  for (std::size_t i = 0; i < n;) {
    std::size_t bestLength = 0, bestCost = 0;
    auto offer = [&](std::size_t len, std::size_t cost) {
      // A command must cost less than the bytes it covers; among those the longest wins, and the
      // cheaper of two equally long.
      if (cost < len && (len > bestLength || (len == bestLength && cost < bestCost))) {
        bestLength = len;
        bestCost = cost;
      }
    };
    for (const FillRun& fill : fillsAt(model, data, i)) {
      const std::size_t step = fill.pairs ? 2 : 1;
      const std::size_t len = std::min<std::size_t>(fill.bytes, 1024 * step);
      if (len >= step) offer(len, header(len / step) + fill.payload);
    }
    for (std::size_t s = 0; s < i; ++s)
      for (const CopyModel& c : copies) {
        if (c.reach != 0 && i - s > c.reach) continue;
        const std::size_t len = matchLength(data, c.kind, s, i, c.maxLength);
        if (len > 0) offer(len, header(len, c.longOnly) + c.operand);
      }
    if (bestLength == 0) {
      ++pending;
      ++i;
      continue;
    }
    flush();
    total += bestCost;
    i += bestLength;
  }
  // Literals at the end of the data have no command after them to flush them.
  flush();
  return total;
}

namespace {

// The longest copy of at most 18 bytes from 2 to 4096 bytes back.
std::size_t gbaMatch(const Bytes& data, std::size_t i) {
  std::size_t longest = 0;
  for (std::size_t d = 2; d <= std::min<std::size_t>(4096, i); ++d)
    longest = std::max(longest, matchLength(data, Kind::Forward, i - d, i, 18));
  // A copy token stores its length less 3 in four bits, so shorter matches cannot be written.
  return longest >= 3 ? longest : 0;
}

}  // namespace

std::size_t bruteForceShortestGba(const Bytes& data) {
  const std::size_t n = data.size();
  // best[i][t]: the bytes for data[i..] with t tokens of the current group used.
  std::vector<std::array<std::size_t, 8>> best(n + 1);
  // Ending costs nothing at any t, as the flag byte of a group begun is already paid for.
  best[n].fill(0);
  for (std::size_t i = n; i-- > 0;) {
    const std::size_t longest = gbaMatch(data, i);
    for (int t = 0; t < 8; ++t) {
      // The first token of a group pays for its flag byte: nine literals cost 9 + 2 bytes after
      // the header.
      const std::size_t flag = t == 0 ? 1 : 0;
      std::size_t b = flag + 1 + best[i + 1][(t + 1) % 8];
      for (std::size_t len = 3; len <= longest; ++len)
        b = std::min(b, flag + 2 + best[i + len][(t + 1) % 8]);
      best[i][t] = b;
    }
  }
  return 4 + best[0][0];
}

std::size_t greedyLengthGba(const Bytes& data) {
  std::size_t tokens = 0, bytes = 0;
  for (std::size_t i = 0; i < data.size(); ++tokens) {
    const std::size_t len = gbaMatch(data, i);
    bytes += len ? 2 : 1;
    i += len ? len : 1;
  }
  // Flag bytes are the tokens divided by eight, rounded up.
  return 4 + (tokens + 7) / 8 + bytes;
}

Bytes nesScreenToolRle(const Bytes& data) {
  std::array<bool, 256> present{};
  for (std::uint8_t b : data) present[b] = true;
  // The tag is the smallest value that the data lacks, so the data must leave at least one of the
  // 256 values unused.
  int tag = 0;
  while (present[tag]) ++tag;
  Bytes out{static_cast<std::uint8_t>(tag)};
  // Two equal bytes are written out, as tag and count would make three bytes of them. Five become
  // the byte, the tag and 4.
  auto run = [&](std::uint8_t b, std::size_t r) {
    out.push_back(b);
    if (r == 2) out.push_back(b);
    if (r >= 3) {
      out.push_back(static_cast<std::uint8_t>(tag));
      out.push_back(static_cast<std::uint8_t>(r - 1));
    }
  };
  for (std::size_t i = 0; i < data.size();) {
    std::size_t r = 1;
    while (i + r < data.size() && data[i + r] == data[i] && r < 255) ++r;
    // The run that ends the data loses its last byte to a literal of its own.
    if (i + r == data.size() && r >= 2) {
      // A final run of 5 is written as a run of 4 (byte, tag, 3) and then the byte once more.
      run(data[i], r - 1);
      out.push_back(data[i]);
    } else {
      run(data[i], r);
    }
    i += r;
  }
  out.push_back(static_cast<std::uint8_t>(tag));
  out.push_back(0);
  return out;
}

// The engine's sequence is fixed by the C++ standard, so a seed gives the same tiles on every
// platform.
Bytes tileLikeBytes(std::size_t tiles, std::size_t tileBytes, unsigned seed) {
  std::mt19937 random(seed);
  const std::uint8_t rows[] = {0x00, 0xFF, 0x0F, 0xF0, 0x3C, 0x18, 0x7E, 0x81, 0x01, 0xC0};
  Bytes out;
  for (std::size_t t = 0; t < tiles; ++t) {
    const unsigned pick = random() % 8;
    // The first tile is blank whatever was drawn: the copies below need an earlier tile, and
    // `random() % t` needs t above 0.
    if (t == 0 || pick == 0) {
      out.insert(out.end(), tileBytes, 0);
    } else if (pick <= 2) {
      const std::size_t from = (random() % t) * tileBytes;
      for (std::size_t k = 0; k < tileBytes; ++k) out.push_back(out[from + k]);
    } else if (pick == 3) {
      const std::size_t from = (random() % t) * tileBytes;
      for (std::size_t k = 0; k < tileBytes; ++k) out.push_back(reversed(out[from + k]));
    } else if (pick == 4) {
      const std::size_t from = (random() % t) * tileBytes;
      for (std::size_t k = 0; k < tileBytes; ++k) out.push_back(out[from + tileBytes - 1 - k]);
    } else {
      // A draw of 5 keeps to the first three patterns, which makes tiles with more repeated bytes
      // than the full set does.
      for (std::size_t k = 0; k < tileBytes; ++k)
        out.push_back(rows[random() % (pick == 5 ? 3 : std::size(rows))]);
    }
  }
  return out;
}

}  // namespace quillet::test
