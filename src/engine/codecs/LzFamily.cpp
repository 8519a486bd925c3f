/*
 * Decodes, measures and writes streams of LZ commands, with a table of eight commands supplying
 * what differs between formats. Decoding reads one command at a time, checks its source against
 * the output so far, and appends the bytes it yields until the end mark. Compression works from
 * the last position to the first: it gathers runs and longest matches, finds the cheapest way to
 * write each suffix, then walks forward through the recorded choices to emit them. Both directions
 * apply the same size limit and header layout, so a change to one form must be made on both sides.
 */
#include "engine/codecs/LzFamily.h"

#include <algorithm>
#include <limits>

#include "engine/codecs/SuffixMinimum.h"

namespace quillet::codecs {

namespace {

// Built at compile time, so a bit-reversed copy costs one lookup per byte.
constexpr std::array<std::uint8_t, 256> kReversed = [] {
  std::array<std::uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = reverseBits(static_cast<std::uint8_t>(b));
  return table;
}();

// `at` is the first payload byte. It matters only for NearOrAbsoluteBig, whose top bit selects the
// operand size.
std::size_t payloadBytes(const LzCommand& c, std::uint32_t count,
                         std::span<const std::uint8_t> input, std::size_t at) {
  switch (c.op) {
    case LzOp::Direct:
      return count;
    case LzOp::ByteFill:
    case LzOp::IncreasingFill:
      return 1;
    case LzOp::WordFill:
    case LzOp::WordPairFill:
      return 2;
    case LzOp::ZeroFill:
      return 0;
    case LzOp::Copy:
      break;
  }
  switch (c.address) {
    case LzAddress::BackByte:
      return 1;
    case LzAddress::NearOrAbsoluteBig:
      // With no byte left to inspect this answers 2, which the caller's size check then turns into
      // Truncated.
      return at < input.size() && (input[at] & 0x80) ? 1 : 2;
    default:
      return 2;
  }
}

}  // namespace

// Parses without running: only the input's bounds are checked here, and whether a source has been
// written is left to lzDecompress or lzStepNeeds. On Truncated, `next` stays 0, so look at the
// status before using it.
LzStep lzStep(const LzFormat& format, std::span<const std::uint8_t> input, std::size_t at) {
  LzStep step;
  const std::size_t size = input.size();
  if (at >= size) {
    step.status = LzStep::Truncated;
    return step;
  }
  const std::uint8_t h = input[at];
  // Must come before the long form test, because FF also has 7 in its top three bits and would
  // otherwise be read as a long command 7.
  if (h == 0xFF) {
    step.status = LzStep::End;
    step.next = at + 1;
    return step;
  }
  std::size_t p = at + 1;
  std::uint32_t count;
  // Short form: 43h is command 2 with count 3 + 1 = 4.
  if ((h >> 5) != 7) {
    step.command = static_cast<std::uint8_t>(h >> 5);
    count = (h & 0x1Fu) + 1;
  } else {
    if (p >= size) {
      step.status = LzStep::Truncated;
      return step;
    }
    // Long form: E5h 10h is command 1 with count 110h + 1 = 273.
    step.command = static_cast<std::uint8_t>((h >> 2) & 7);
    count = ((h & 3u) << 8 | input[p]) + 1;
    ++p;
  }
  const LzCommand& c = format.commands[step.command];
  // From here on the length is in output bytes, so a pair fill's count is doubled and can reach
  // 2048.
  step.length = c.op == LzOp::WordPairFill ? 2 * count : count;
  step.payload = p;
  const std::size_t bytes = payloadBytes(c, count, input, p);
  // p is at most size here, so the subtraction cannot wrap. Passing this check is also what keeps
  // the operand reads below inside the input.
  if (bytes > size - p) {
    step.status = LzStep::Truncated;
    return step;
  }
  step.next = p + bytes;
  if (c.op != LzOp::Copy) return step;
  switch (c.address) {
    case LzAddress::AbsoluteLittle:
      step.address = input[p] | input[p + 1] << 8;
      break;
    case LzAddress::AbsoluteBig:
      step.address = input[p] << 8 | input[p + 1];
      break;
    case LzAddress::BackByte:
      step.relative = true;
      step.address = input[p];
      // A distance of 0 would name the byte about to be written. `next` is already set, so the
      // decoder can still report where the command ended.
      if (step.address == 0) step.status = LzStep::BadReference;
      break;
    case LzAddress::NearOrAbsoluteBig:
      if (input[p] & 0x80) {
        step.relative = true;
        // The added one makes 80h mean 1 byte back and FFh 128 back, so this form has no zero
        // distance to refuse.
        step.address = (input[p] & 0x7Fu) + 1;
      } else {
        step.address = input[p] << 8 | input[p + 1];
      }
      break;
  }
  return step;
}

std::size_t lzStepNeeds(const LzFormat& format, const LzStep& step) {
  const LzCommand& c = format.commands[step.command];
  if (c.op != LzOp::Copy) return 0;
  // Half the type's range, which leaves room to add an offset without wrapping at once.
  constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max() / 2;
  if (step.status == LzStep::BadReference) return kNever;
  const bool backward = c.kind == CopyKind::Backward;
  // A backward copy also needs the bytes below its source: distance 3 and length 5 need 7 bytes,
  // reading offsets 4 down to 0. The other kinds need only the first source byte, since they may
  // go on to read what they write.
  if (step.relative) return backward ? std::size_t{step.address} + step.length - 1 : step.address;
  // Reading down from an absolute address passes the output's start however much is written, so no
  // amount of output is enough.
  if (backward && step.address + 1 < step.length) return kNever;
  return std::size_t{step.address} + 1;
}

// Runs steps until the end mark and reports in `used` how much input that took, so bytes after the
// mark are ignored. Every step that is run moves `at` forward, so the loop ends; any failure
// returns a refusal in place of the partial output.
Decompressed lzDecompress(const LzFormat& format, std::span<const std::uint8_t> input) {
  Decompressed result;
  std::vector<std::uint8_t>& out = result.bytes;
  const std::size_t limit = std::min(format.maxOutput, kMaxDecompressed);
  out.reserve(std::min<std::size_t>(limit, 0x10000));
  std::size_t at = 0;
  for (;;) {
    const LzStep step = lzStep(format, input, at);
    if (step.status == LzStep::End) {
      result.used = step.next;
      return result;
    }
    if (step.status == LzStep::Truncated) return refused(DecodeError::Truncated, input.size());
    if (step.status == LzStep::BadReference)
      return refused(DecodeError::ReferenceNotWritten, step.next);
    const std::size_t cur = out.size();
    const std::size_t n = step.length;
    // The output never exceeds the limit, so limit - cur cannot wrap.
    if (n > limit - cur) return refused(DecodeError::TooLarge, step.next);
    const LzCommand& c = format.commands[step.command];
    std::size_t source = 0;
    if (c.op == LzOp::Copy) {
      if (step.relative) {
        // A distance equal to cur is allowed and reads from offset 0.
        if (step.address > cur) return refused(DecodeError::ReferenceBeforeStart, step.next);
        source = cur - step.address;
      } else {
        if (step.address >= cur) return refused(DecodeError::ReferenceNotWritten, step.next);
        source = step.address;
      }
      // Only source + 1 bytes lie at or below the source, so a longer backward copy would index
      // below 0.
      if (c.kind == CopyKind::Backward && source + 1 < n)
        return refused(DecodeError::ReferenceBeforeStart, step.next);
    }
    out.resize(cur + n);
    // Taken after the resize, which may move the storage.
    std::uint8_t* base = out.data();
    std::uint8_t* o = base + cur;
    const std::uint8_t* payload = input.data() + step.payload;
    switch (c.op) {
      case LzOp::Direct:
        std::copy(payload, payload + n, o);
        break;
      case LzOp::ByteFill:
        std::fill(o, o + n, payload[0]);
        break;
      case LzOp::WordFill:
      case LzOp::WordPairFill:
        // An odd length stops on the first byte of the pair: 3 gives a b a.
        for (std::size_t k = 0; k < n; ++k) o[k] = payload[k & 1];
        break;
      case LzOp::IncreasingFill:
        for (std::size_t k = 0; k < n; ++k) o[k] = static_cast<std::uint8_t>(payload[0] + k);
        break;
      case LzOp::ZeroFill:
        std::fill(o, o + n, 0);
        break;
      case LzOp::Copy:
        // One byte at a time: a source that overlaps what it writes repeats a pattern.
        switch (c.kind) {
          case CopyKind::Forward:
            // A block copy is right only if the whole source precedes cur. With source = cur - 1
            // and n = 4, each byte read after the first is one this loop has just written.
            if (source + n <= cur) {
              std::copy(base + source, base + source + n, o);
            } else {
              for (std::size_t k = 0; k < n; ++k) o[k] = base[source + k];
            }
            break;
          case CopyKind::BitReversed:
            for (std::size_t k = 0; k < n; ++k) o[k] = kReversed[base[source + k]];
            break;
          case CopyKind::Inverted:
            for (std::size_t k = 0; k < n; ++k) o[k] = base[source + k] ^ 0xFF;
            break;
          case CopyKind::Backward:
            // Reads move away from the bytes being written, so this kind never overlaps its own
            // output.
            for (std::size_t k = 0; k < n; ++k) o[k] = base[source - k];
            break;
        }
        break;
    }
    at = step.next;
  }
}

namespace {

// One way to write a copy: a command with the address form it uses and the longest match of
// its kind at each position.
struct CopyForm {
  std::uint8_t command;
  bool relative;
  std::uint32_t operandBytes;
  std::size_t matches;  // which of the longest matches
};

// The first command of the cheapest encoding from a position. The length is in output bytes even
// for pair fills, and the source is an absolute position even when it will be written as a
// distance.
struct Choice {
  std::uint8_t command = 0;
  bool relative = false;
  std::uint32_t length = 0;
  std::uint32_t source = 0;
};

constexpr std::uint32_t kShortCount = 32;

// count runs from 1 to 1024, but command 7 must stay within 300h: that count gives FE FF, and one
// more would make the header FF, the end mark. Command 7 takes the long form even for a count of
// 1, as FC 00.
void writeHeader(std::vector<std::uint8_t>& out, std::uint8_t command, std::uint32_t count) {
  const std::uint32_t l = count - 1;
  if (count <= kShortCount && command != 7) {
    out.push_back(static_cast<std::uint8_t>(command << 5 | l));
  } else {
    out.push_back(static_cast<std::uint8_t>(0xE0 | command << 2 | l >> 8));
    out.push_back(static_cast<std::uint8_t>(l & 0xFF));
  }
}

}  // namespace

// Needs a written Direct command in the table, so that every position has some choice of nonzero
// length. Empty data gives just the end mark.
std::optional<std::vector<std::uint8_t>> lzCompress(const LzFormat& format,
                                                    std::span<const std::uint8_t> data) {
  const std::size_t n = data.size();
  if (n > std::min(format.maxOutput, kMaxDecompressed)) return std::nullopt;

  // The longest match of every copy kind and address form the commands have.
  constexpr int lastCommand = 7;
  std::vector<MatchForm> matchForms;
  std::vector<CopyForm> forms;
  for (int cmd = 0; cmd <= lastCommand; ++cmd) {
    const LzCommand& c = format.commands[cmd];
    if (!c.written || c.op != LzOp::Copy) continue;
    const auto command = static_cast<std::uint8_t>(cmd);
    if (c.address != LzAddress::BackByte) {
      // The index is taken before the matching push below, so the two pushes must stay in this
      // order.
      forms.push_back({command, false, 2, matchForms.size()});
      matchForms.push_back({c.kind, 0});
    }
    if (c.address == LzAddress::BackByte || c.address == LzAddress::NearOrAbsoluteBig) {
      // NearOrAbsoluteBig gets a second, cheaper form here. Its unlimited form is already listed,
      // which lets longestMatches reuse that result wherever the source is near enough.
      forms.push_back({command, true, 1, matchForms.size()});
      matchForms.push_back({c.kind, c.address == LzAddress::BackByte ? 255u : 128u});
    }
  }
  const auto matches = longestMatches(data, matchForms, 1024);

  // Runs from each position: equal bytes, an alternating pair, and rising bytes.
  std::vector<std::uint32_t> byteRun(n + 1, 0), wordRun(n + 1, 0), risingRun(n + 1, 0);
  std::uint32_t alternate = 0;
  for (std::size_t i = n; i-- > 0;) {
    byteRun[i] = i + 1 < n && data[i + 1] == data[i] ? byteRun[i + 1] + 1 : 1;
    risingRun[i] = i + 1 < n && data[i + 1] == static_cast<std::uint8_t>(data[i] + 1)
                       ? risingRun[i + 1] + 1
                       : 1;
    // Counts consecutive positions equal to the one two later, and the run is two more than that.
    // For A B A B C the runs are 4, 3, 2, 2, 1, the last one clipped by the end of the data.
    alternate = i + 2 < n && data[i] == data[i + 2] ? alternate + 1 : 0;
    wordRun[i] = static_cast<std::uint32_t>(std::min<std::size_t>(n - i, alternate + 2));
  }

  // best[i]: the fewest bytes that write data[i..]; the tables hold best[j] by position, and
  // best[j] + j for the literals, whose cost grows with their length.
  SuffixMinimum byPosition(n + 1, 1, 1024);
  SuffixMinimum literals(n + 1, 1, 1024);
  // Steps by two, because a pair fill can only end an even number of bytes after its start.
  SuffixMinimum pairs(n + 1, 2, 1024);
  std::vector<std::uint32_t> best(n + 1, 0);
  std::vector<Choice> choice(n + 1);
  // Nothing left to write costs 0. The end mark is left out, being the same for every parse.
  byPosition.set(n, costKey(0, n));
  literals.set(n, costKey(static_cast<std::uint32_t>(n), n));
  pairs.set(n, costKey(0, n));

  for (std::size_t i = n; i-- > 0;) {
    std::uint32_t bestCost = std::numeric_limits<std::uint32_t>::max();
    Choice chosen;
    auto consider = [&](std::uint32_t cost, std::size_t end, std::uint8_t command, bool relative,
                        std::uint32_t source) {
      // Strictly less, so on a tie the candidate considered first stays.
      if (cost < bestCost) {
        bestCost = cost;
        chosen = {command, relative, static_cast<std::uint32_t>(end - i), source};
      }
    };
    const std::size_t left = n - i;
    // A command whose every length up to maxBytes costs its header and `payload` bytes.
    auto tryLengths = [&](std::uint8_t command, std::size_t maxBytes, std::uint32_t payload,
                          bool relative, std::uint32_t source) {
      const LzCommand& c = format.commands[command];
      const std::size_t most = std::min<std::size_t>({maxBytes, c.maxCount, left});
      // Up to `payload` bytes, direct bytes cost no more.
      if (most <= payload) return;
      if (command == 7) {  // only the long form has it
        // Any prefix of a run or match is itself valid, so every end from i + 1 to i + most is a
        // candidate, and the cheapest remainder decides.
        const std::uint64_t k = byPosition.least(i + 1, most);
        consider(keyCost(k) + 2 + payload, keyPosition(k), command, relative, source);
        return;
      }
      const std::uint64_t k = byPosition.least(i + 1, std::min<std::size_t>(most, kShortCount));
      consider(keyCost(k) + 1 + payload, keyPosition(k), command, relative, source);
      if (most > kShortCount) {
        // Lengths above 32 pay one more header byte, so they are asked about separately: with most
        // = 40, the short form covers ends i + 1 to i + 32 and the long form the 8 after them.
        const std::uint64_t l = byPosition.least(i + kShortCount + 1, most - kShortCount);
        consider(keyCost(l) + 2 + payload, keyPosition(l), command, relative, source);
      }
    };

    for (int cmd = 0; cmd <= lastCommand; ++cmd) {
      const LzCommand& c = format.commands[cmd];
      if (!c.written) continue;
      const auto command = static_cast<std::uint8_t>(cmd);
      switch (c.op) {
        case LzOp::Direct: {
          const std::size_t most = std::min<std::size_t>(c.maxCount, left);
          const auto base = static_cast<std::uint32_t>(i);
          const std::uint64_t k = literals.least(i + 1, std::min<std::size_t>(most, kShortCount));
          // Taking i off the key leaves the literal's length plus the cost of the rest: from i =
          // 10 to 14 with best[14] = 6, 20 - 10 + 1 = 11, that is 1 header, 4 bytes and 6.
          consider(keyCost(k) - base + 1, keyPosition(k), command, false, 0);
          if (most > kShortCount) {
            const std::uint64_t l = literals.least(i + kShortCount + 1, most - kShortCount);
            consider(keyCost(l) - base + 2, keyPosition(l), command, false, 0);
          }
          break;
        }
        case LzOp::ByteFill:
          tryLengths(command, byteRun[i], 1, false, 0);
          break;
        case LzOp::WordFill:
          tryLengths(command, wordRun[i], 2, false, 0);
          break;
        case LzOp::IncreasingFill:
          tryLengths(command, risingRun[i], 1, false, 0);
          break;
        case LzOp::ZeroFill:
          if (data[i] == 0) tryLengths(command, byteRun[i], 0, false, 0);
          break;
        case LzOp::WordPairFill: {
          // Counted in pairs, so a run of one byte gives 0 and is skipped.
          const std::size_t most = std::min<std::size_t>(c.maxCount, wordRun[i] / 2);
          if (most == 0) break;
          const std::uint64_t k = pairs.least(i + 2, std::min<std::size_t>(most, kShortCount));
          consider(keyCost(k) + 3, keyPosition(k), command, false, 0);
          if (most > kShortCount) {
            // The first end beyond 32 pairs is i + 66.
            const std::uint64_t l = pairs.least(i + 2 * kShortCount + 2, most - kShortCount);
            consider(keyCost(l) + 4, keyPosition(l), command, false, 0);
          }
          break;
        }
        // Handled in the loop below, since one copy command may have two address forms.
        case LzOp::Copy:
          break;
      }
    }
    for (const CopyForm& form : forms) {
      const Match& m = matches[form.matches][i];
      if (m.length > 0)
        tryLengths(form.command, m.length, form.operandBytes, form.relative, m.source);
    }

    best[i] = bestCost;
    choice[i] = chosen;
    // The tables are updated only after the choice is made, as every candidate for i ends at a
    // later position.
    byPosition.set(i, costKey(bestCost, i));
    literals.set(i, costKey(bestCost + static_cast<std::uint32_t>(i), i));
    pairs.set(i, costKey(bestCost, i));
  }

  std::vector<std::uint8_t> out;
  out.reserve(best[0] + 1);
  for (std::size_t i = 0; i < n;) {
    const Choice& c = choice[i];
    const LzCommand& command = format.commands[c.command];
    writeHeader(out, c.command, command.op == LzOp::WordPairFill ? c.length / 2 : c.length);
    switch (command.op) {
      case LzOp::Direct:
        out.insert(out.end(), data.begin() + i, data.begin() + i + c.length);
        break;
      case LzOp::ByteFill:
      case LzOp::IncreasingFill:
        out.push_back(data[i]);
        break;
      case LzOp::WordFill:
      case LzOp::WordPairFill:
        out.push_back(data[i]);
        // A one-byte fill never uses its second byte, so 0 stands there and data[i + 1] is not
        // read.
        out.push_back(c.length > 1 ? data[i + 1] : 0);
        break;
      case LzOp::ZeroFill:
        break;
      case LzOp::Copy: {
        const std::uint32_t s = c.source;
        // At least 1, since a source precedes its position, and within the reach asked for
        // whenever the relative form was chosen.
        const auto back = static_cast<std::uint32_t>(i - s);
        switch (command.address) {
          case LzAddress::AbsoluteLittle:
            out.push_back(static_cast<std::uint8_t>(s & 0xFF));
            out.push_back(static_cast<std::uint8_t>(s >> 8));
            break;
          case LzAddress::AbsoluteBig:
            out.push_back(static_cast<std::uint8_t>(s >> 8));
            out.push_back(static_cast<std::uint8_t>(s & 0xFF));
            break;
          case LzAddress::BackByte:
            out.push_back(static_cast<std::uint8_t>(back));
            break;
          case LzAddress::NearOrAbsoluteBig:
            if (c.relative) {
              out.push_back(static_cast<std::uint8_t>(0x80 | (back - 1)));
            } else {
              // The top bit must be clear or the decoder takes the near form, so a format with
              // this address has to keep its sources below 8000h through maxOutput.
              out.push_back(static_cast<std::uint8_t>(s >> 8));
              out.push_back(static_cast<std::uint8_t>(s & 0xFF));
            }
            break;
        }
        break;
      }
    }
    i += c.length;
  }
  out.push_back(0xFF);
  return out;
}

}  // namespace quillet::codecs
