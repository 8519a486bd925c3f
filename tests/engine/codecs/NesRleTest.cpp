/*
 * Checks the NES run-length codec in both directions. A stream opens with a tag byte, and after it
 * each byte stands for itself until the tag appears. The tag and a nonzero count repeat the last
 * byte that many more times, and the tag with 00 ends the stream. Decoding is checked on streams
 * written by hand. Compressed output goes through an independent model decoder and the codec's
 * own, and its length is held against a formula.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FormatModels.h"
#include "engine/codecs/NesRle.h"
#include "support/TestBytes.h"

namespace quillet::codecs {
namespace {

using test::Bytes;

// Each pair of tag and FF adds 255 copies of the last byte. One literal, 4112 pairs and a count of
// 0x0F make 1 + 1048560 + 15 = 1048576 bytes, exactly 1 MiB.
Bytes repeatPairs(std::uint8_t tag, std::size_t pairs) {
  Bytes out;
  for (std::size_t k = 0; k < pairs; ++k) out.insert(out.end(), {tag, 0xFF});
  return out;
}
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// In the first stream the tag is 01: the literal 00 and then 01 03 give four zeros, the next three
// bytes are literals, and 01 00 ends it.
TEST(NesRle, DecodesHandMadeStreams) {
  const struct {
    const char* what;
    Bytes stream;
    Bytes expected;
  } cases[] = {
      {"worked example",
       {0x01, 0x00, 0x01, 0x03, 0x05, 0x05, 0x07, 0x01, 0x00},
       {0x00, 0x00, 0x00, 0x00, 0x05, 0x05, 0x07}},
      {"the longest repeat", {0x00, 0x41, 0x00, 0xFF, 0x00, 0x00}, Bytes(256, 0x41)},
      {"repeats after repeats",
       {0xFF, 0x41, 0xFF, 0x02, 0xFF, 0x01, 0x42, 0xFF, 0x00},
       {0x41, 0x41, 0x41, 0x41, 0x42}},
      {"nothing", {0x07, 0x07, 0x00}, {}},
      {"1 MiB exactly", Bytes{0x00, 0x41} + repeatPairs(0x00, 4112) + Bytes{0x00, 0x0F, 0x00, 0x00},
       Bytes(std::size_t{1} << 20, 0x41)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The two bytes appended lie behind the end and must not count towards the bytes used.
    const Decompressed d = decompressNesRle(c.stream + Bytes{0x33, 0x00});
    ASSERT_TRUE(d.ok()) << static_cast<int>(d.error);
    EXPECT_EQ(d.bytes, c.expected);
    EXPECT_EQ(d.used, c.stream.size());
  }
}

// A repeat needs a byte before it, so a count straight after the opening tag is an error of its
// own. The size limit applies to literals as well as to repeats.
TEST(NesRle, RefusesBadStreams) {
  using E = DecodeError;
  const struct {
    const char* what;
    Bytes stream;
    DecodeError error;
  } cases[] = {
      {"empty", {}, E::Truncated},
      {"tag alone", {0x00}, E::Truncated},
      {"no end", {0x00, 0x41, 0x42}, E::Truncated},
      {"tag without its count", {0x00, 0x41, 0x00}, E::Truncated},
      {"a repeat before any byte", {0x00, 0x00, 0x05, 0x41, 0x00, 0x00}, E::RunBeforeData},
      {"more than 1 MiB", Bytes{0x00, 0x41} + repeatPairs(0x00, 4113) + Bytes{0x00, 0x00},
       E::TooLarge},
      {"literals past 1 MiB",
       Bytes{0x00, 0x41} + repeatPairs(0x00, 4112) + Bytes{0x00, 0x0F, 0x42, 0x00, 0x00},
       E::TooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Decompressed d = decompressNesRle(c.stream);
    EXPECT_EQ(d.error, c.error);
    EXPECT_TRUE(d.bytes.empty());
  }
}

// The cost of the shortest stream: 1 for the tag, 2 for the end, and for
// each run of r equal bytes 1 + f(r - 1).
std::size_t describedLength(const Bytes& data) {
  // The cheapest way to write the x copies left after the full counts: one or two as plain
  // literals, more as a tag and a count for two bytes.
  auto g = [](std::size_t x) { return x <= 2 ? x : 2; };
  std::size_t total = 3;
  for (std::size_t i = 0; i < data.size();) {
    std::size_t r = 1;
    while (i + r < data.size() && data[i + r] == data[i]) ++r;
    const std::size_t m = r - 1;
    // A run of 257 has m = 256, so it costs 1 for the literal, 2 for a full count of 255 and 1 for
    // the last copy, 4 bytes in all.
    total += 1 + 2 * (m / 255) + g(m % 255);
    i += r;
  }
  return total;
}

// Runs of every length around the limits of a count, with values below 200.
Bytes runs(unsigned seed) {
  Bytes out;
  const std::size_t lengths[] = {1, 2, 3, 4, 254, 255, 256, 257, 258, 510, 511, 600};
  std::uint8_t value = static_cast<std::uint8_t>(seed);
  for (std::size_t k = 0; k < 30; ++k) {
    // Adding 37 modulo 200 changes the value each time, so neighbouring runs never merge into a
    // longer one.
    value = static_cast<std::uint8_t>((value + 37) % 200);
    // 7 and 12 have no common factor, so twelve successive runs use each length once.
    out.insert(out.end(), lengths[(k * 7 + seed) % std::size(lengths)], value);
  }
  return out;
}

TEST(NesRle, CompressesToTheShortestStreamWithTheSmallestMissingTag) {
  const Bytes inputs[] = {{},      {0x05, 0x05, 0x05, 0x05},       runs(1),
                          runs(2), test::tileLikeBytes(64, 16, 9), Bytes(1 << 20, 0x00)};
  for (const Bytes& data : inputs) {
    SCOPED_TRACE(data.size());
    const auto stream = compressNesRle(data);
    ASSERT_TRUE(stream.has_value());
    const auto model = test::modelDecodeNesRle(*stream);
    ASSERT_TRUE(model.has_value());
    EXPECT_EQ(model->bytes, data);
    EXPECT_EQ(model->used, stream->size());
    EXPECT_EQ(stream->size(), describedLength(data));
    EXPECT_LE(stream->size(), test::nesScreenToolRle(data).size());
    // An int, so that the search ends at 256 even if no byte value were missing.
    int tag = 0;
    while (std::find(data.begin(), data.end(), tag) != data.end()) ++tag;
    EXPECT_EQ((*stream)[0], tag);
    const Decompressed d = decompressNesRle(*stream);
    EXPECT_EQ(d.bytes, data);
    EXPECT_EQ(d.used, stream->size());
  }
  // A run that ends the data costs no more than any other.
  EXPECT_EQ(*compressNesRle(Bytes{0x05, 0x05, 0x05, 0x05}),
            (Bytes{0x00, 0x05, 0x00, 0x03, 0x00, 0x00}));
}

TEST(NesRle, RefusesToCompressDataWithEveryByteValue) {
  Bytes all;
  // Descending order puts 00 last, where pop_back removes it.
  for (int v = 0; v < 256; ++v) all.push_back(static_cast<std::uint8_t>(255 - v));
  EXPECT_FALSE(compressNesRle(all).has_value());
  all.pop_back();  // 00 is missing now
  const auto stream = compressNesRle(all);
  ASSERT_TRUE(stream.has_value());
  EXPECT_EQ((*stream)[0], 0x00);
  // Only one value occurs here and a tag is easily found, so the refusal comes from the length,
  // one byte past 1 MiB.
  EXPECT_FALSE(compressNesRle(Bytes((std::size_t{1} << 20) + 1, 0x41)).has_value());
}

}  // namespace
}  // namespace quillet::codecs
