#include "engine/codecs/FindCompressed.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/codecs/GbaLz77.h"

namespace quillet::codecs {

namespace {

constexpr std::size_t kProgressStep = 1 << 16;
constexpr std::uint32_t kInvalid = std::numeric_limits<std::uint32_t>::max();

bool plausible(const FindOptions& options, std::size_t produced) {
  return produced >= options.minOutput && produced <= kMaxDecompressed &&
         (options.tileBytes == 0 || produced % options.tileBytes == 0);
}

// Calls the progress callback every kProgressStep steps; false once it asked to stop.
bool keepGoing(const FindOptions& options, std::size_t step, double fraction) {
  if (!options.progress || step % kProgressStep != 0) return true;
  return options.progress(fraction);
}

}  // namespace

std::vector<FoundStream> findLzStreams(const LzFormat& format, std::span<const std::uint8_t> rom,
                                       const FindOptions& options) {
  // From the end down, for the commands read from each position on to their end code: the bytes
  // they output, the output they need written before them, and where they end. A stream from
  // offset s is the chain of its commands, which joins the chain of every later command it
  // reaches, so each position is read once.
  const std::size_t n = rom.size();
  const std::size_t limit = std::min(format.maxOutput, kMaxDecompressed);
  std::vector<std::uint32_t> produced(n + 1, kInvalid), needs(n + 1, 0), end(n + 1, 0);
  for (std::size_t p = n; p-- > 0;) {
    if (!keepGoing(options, n - 1 - p, 0.5 * (n - p) / n)) return {};
    const LzStep step = lzStep(format, rom, p);
    if (step.status == LzStep::End) {
      produced[p] = 0;
      end[p] = static_cast<std::uint32_t>(step.next);
      continue;
    }
    if (step.status != LzStep::Command || produced[step.next] == kInvalid) continue;
    const std::size_t total = std::size_t{produced[step.next]} + step.length;
    const std::size_t later = needs[step.next] > step.length ? needs[step.next] - step.length : 0;
    const std::size_t need = std::max(lzStepNeeds(format, step), later);
    if (total > limit || need > limit) continue;
    produced[p] = static_cast<std::uint32_t>(total);
    needs[p] = static_cast<std::uint32_t>(need);
    end[p] = end[step.next];
  }

  std::vector<FoundStream> found;
  for (std::size_t s = 0; s < n; ++s) {
    if (!keepGoing(options, s, 0.5 + 0.5 * s / n)) break;
    if (produced[s] != kInvalid && needs[s] == 0 && plausible(options, produced[s]))
      found.push_back({s, end[s] - s, produced[s]});
  }
  return found;
}

std::vector<FoundStream> findGbaLz77Streams(std::span<const std::uint8_t> rom,
                                            const FindOptions& options) {
  // Only a tag byte with a plausible size in the header is worth decoding.
  std::vector<FoundStream> found;
  const std::size_t n = rom.size();
  for (std::size_t s = 0; s + 4 <= n; ++s) {
    if (!keepGoing(options, s, static_cast<double>(s) / n)) break;
    if (rom[s] != 0x10) continue;
    const std::size_t size = rom[s + 1] | rom[s + 2] << 8 | rom[s + 3] << 16;
    if (!plausible(options, size)) continue;
    const Decompressed d = decompressGbaLz77(rom.subspan(s));
    if (d.ok()) found.push_back({s, d.used, d.bytes.size()});
  }
  return found;
}

std::vector<FoundStream> findNesRleStreams(std::span<const std::uint8_t> rom,
                                           const FindOptions& options) {
  // Every byte can be a tag, and a stream is read by its tag's occurrences alone: the bytes
  // between two are literals. So for each position q, taken as a tag-and-count pair of a stream
  // whose tag is rom[q], the output from q on and where it ends follow from those at the next
  // occurrence of the same value, which is shared by all the streams with that tag.
  const std::size_t n = rom.size();
  std::vector<std::uint32_t> nextSame(n, static_cast<std::uint32_t>(n));
  std::array<std::uint32_t, 256> seen;
  seen.fill(static_cast<std::uint32_t>(n));
  for (std::size_t p = n; p-- > 0;) {
    nextSame[p] = seen[rom[p]];
    seen[rom[p]] = static_cast<std::uint32_t>(p);
  }
  // The first occurrence of rom[q] at q + 2 or later.
  auto afterPair = [&](std::size_t q) -> std::size_t {
    std::size_t o = nextSame[q];
    if (o == q + 1) o = nextSame[o];
    return o;
  };
  std::vector<std::uint32_t> produced(n + 1, kInvalid), end(n + 1, 0);
  for (std::size_t q = n; q-- > 0;) {
    if (!keepGoing(options, n - 1 - q, 0.5 * (n - q) / n)) return {};
    if (q + 1 >= n) continue;
    const std::uint8_t count = rom[q + 1];
    if (count == 0) {
      produced[q] = 0;
      end[q] = static_cast<std::uint32_t>(q + 2);
      continue;
    }
    const std::size_t o = afterPair(q);
    if (o >= n || produced[o] == kInvalid) continue;
    const std::size_t total = count + (o - q - 2) + std::size_t{produced[o]};
    if (total > kMaxDecompressed) continue;
    produced[q] = static_cast<std::uint32_t>(total);
    end[q] = end[o];
  }
  std::vector<FoundStream> found;
  for (std::size_t s = 0; s + 1 < n; ++s) {
    if (!keepGoing(options, s, 0.5 + 0.5 * s / n)) break;
    const std::size_t first = nextSame[s];
    // The stream's first tag must follow a literal: a repeat before one repeats nothing.
    if (first >= n || first == s + 1 || produced[first] == kInvalid) continue;
    const std::size_t total = (first - s - 1) + std::size_t{produced[first]};
    if (plausible(options, total)) found.push_back({s, end[first] - s, total});
  }
  return found;
}

}  // namespace quillet::codecs
