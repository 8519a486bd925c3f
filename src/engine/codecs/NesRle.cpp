/*
 * Packs and unpacks a byte stream in which one reserved value, the tag, introduces repeats. The
 * decoder takes the tag from the first byte and uses the end of its own output as the byte to
 * repeat. The encoder picks a tag that the data lacks, so no literal can be mistaken for a repeat
 * or for the end.
 */
#include "engine/codecs/NesRle.h"

#include <array>

namespace quillet::codecs {

Decompressed decompressNesRle(std::span<const std::uint8_t> input) {
  const std::size_t size = input.size();
  if (size == 0) return refused(DecodeError::Truncated, 0);
  const std::uint8_t tag = input[0];
  Decompressed result;
  std::vector<std::uint8_t>& out = result.bytes;
  std::size_t at = 1;
  for (;;) {
    if (at >= size) return refused(DecodeError::Truncated, size);
    const std::uint8_t b = input[at++];
    if (b != tag) {
      if (out.size() >= kMaxDecompressed) return refused(DecodeError::TooLarge, at);
      out.push_back(b);
      continue;
    }
    if (at >= size) return refused(DecodeError::Truncated, size);
    const std::uint8_t count = input[at++];
    if (count == 0) break;
    if (out.empty()) return refused(DecodeError::RunBeforeData, at);
    // The output never passes the limit, so this difference cannot wrap, and a repeat that is too
    // long is refused before any of it is appended.
    if (count > kMaxDecompressed - out.size()) return refused(DecodeError::TooLarge, at);
    out.insert(out.end(), count, out.back());
  }
  result.used = at;
  return result;
}

std::optional<std::vector<std::uint8_t>> compressNesRle(std::span<const std::uint8_t> data) {
  if (data.size() > kMaxDecompressed) return std::nullopt;
  std::array<bool, 256> present{};
  for (std::uint8_t b : data) present[b] = true;
  int tagValue = 0;
  while (tagValue < 256 && present[tagValue]) ++tagValue;
  if (tagValue == 256) return std::nullopt;
  const auto tag = static_cast<std::uint8_t>(tagValue);

  // Each run of equal bytes: one literal, then its other bytes in repeats of at most 255 each;
  // a rest of 1 or 2 is cheaper as literals than as a 2-byte repeat.
  std::vector<std::uint8_t> out{tag};
  for (std::size_t i = 0; i < data.size();) {
    const std::uint8_t b = data[i];
    std::size_t run = 1;
    while (i + run < data.size() && data[i + run] == b) ++run;
    out.push_back(b);
    std::size_t rest = run - 1;
    // A run of 300 becomes the literal, tag 255 and tag 44.
    for (; rest >= 255; rest -= 255) {
      out.push_back(tag);
      out.push_back(255);
    }
    // A rest of 0 must come this way and add nothing: written as a repeat, its count of 0 would
    // end the stream early.
    if (rest <= 2) {
      out.insert(out.end(), rest, b);
    } else {
      out.push_back(tag);
      out.push_back(static_cast<std::uint8_t>(rest));
    }
    i += run;
  }
  out.push_back(tag);
  out.push_back(0);
  return out;
}

}  // namespace quillet::codecs
