/*
 * Checks the GBA LZ77 codec from both sides. Streams spelled out by hand go to the decompressor
 * alone, with the output, the bytes used or the error expected of it. What the compressor writes
 * is read back by the plain model decoder as well as by the codec, so that a mistake shared by the
 * codec's two halves still shows. Stream lengths are then held against the brute-force optimum for
 * small inputs and a greedy encoder for larger ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "FormatModels.h"
#include "engine/codecs/GbaLz77.h"
#include "support/TestBytes.h"

namespace quillet::codecs {
namespace {

using test::Bytes;

// Lets the tables below build a stream from a header and its tokens.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The type byte, then the size in three bytes, lowest first: header(3) is 10 03 00 00.
Bytes header(std::size_t size) {
  return {0x10, static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
          static_cast<std::uint8_t>(size >> 16)};
}

// Groups of eight literals, the flag byte 00 before each.
Bytes literalGroups(const Bytes& data) {
  Bytes out;
  for (std::size_t i = 0; i < data.size(); ++i) {
    // Data of a whole number of eights leaves no group open, so the bytes put after it begin with
    // a flag byte of their own. The 4096 bytes of the window become 4608.
    if (i % 8 == 0) out.push_back(0x00);
    out.push_back(data[i]);
  }
  return out;
}

TEST(GbaLz77, DecodesHandMadeStreams) {
  const Bytes window = test::randomBytes(4096, 21);
  Bytes farthest = window;
  // The operand FF FF means 15 + 3 = 18 bytes from 0xFFF + 1 = 4096 back, which is the start of
  // the window.
  farthest.insert(farthest.end(), window.begin(), window.begin() + 18);
  const struct {
    const char* what;
    Bytes stream;
    Bytes expected;
    // Bytes read, without padding. The first case reads 4 of header, a flag byte, two literals and
    // a copy of two bytes, so 9; the three zeros behind them are not counted.
    std::size_t used;
  } cases[] = {
      {"worked example, ending mid-group",
       {0x10, 0x08, 0x00, 0x00, 0x20, 0x41, 0x42, 0x30, 0x01, 0x00, 0x00, 0x00},
       {0x41, 0x42, 0x41, 0x42, 0x41, 0x42, 0x41, 0x42},
       9},
      {"literals only", header(3) + Bytes{0x00, 0x41, 0x42, 0x43}, {0x41, 0x42, 0x43}, 8},
      {"the longest copy from the farthest byte",
       header(4096 + 18) + literalGroups(window) + Bytes{0x80, 0xFF, 0xFF}, farthest,
       4 + 4096 / 8 * 9 + 3},
      {"a copy from 1 byte back, which the BIOS reads", header(6) + Bytes{0x40, 0x41, 0x20, 0x00},
       Bytes(6, 0x41), 8},
      {"nothing", header(0), {}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Decompressed d = decompressGbaLz77(c.stream);
    ASSERT_TRUE(d.ok()) << static_cast<int>(d.error);
    EXPECT_EQ(d.bytes, c.expected);
    EXPECT_EQ(d.used, c.used);
  }
}

TEST(GbaLz77, RefusesBadStreams) {
  using E = DecodeError;
  // 1 MiB exactly: a literal, then copies of 18 from 1 byte back and one of 3.
  Bytes mebibyte = header(std::size_t{1} << 20);
  // 1048572 / 18 = 58254 with nothing left over, so 1 + 58254 * 18 + 3 is exactly 1 MiB.
  const std::size_t copies = ((std::size_t{1} << 20) - 1 - 3) / 18;
  for (std::size_t token = 0; token < copies + 2; ++token) {
    // All tokens are copies except the very first, so only the first flag byte has its top bit
    // clear (0x7F).
    if (token % 8 == 0) mebibyte.push_back(0xFF & ~(token == 0 ? 0x80 : 0));
    if (token == 0)
      mebibyte.push_back(0x41);
    else if (token <= copies)
      mebibyte.insert(mebibyte.end(), {0xF0, 0x00});
    else
      mebibyte.insert(mebibyte.end(), {0x00, 0x00});
  }
  // The limit itself is accepted, which shows that the case one byte above it below is refused for
  // its size.
  ASSERT_EQ(decompressGbaLz77(mebibyte).bytes.size(), std::size_t{1} << 20);
  const struct {
    const char* what;
    Bytes stream;
    // In the copy cases 40 41 is one literal with a copy after it. 30 01 then reaches 2 back with
    // one byte written, and 30 00 makes 1 + 6 = 7 bytes where the header says 5.
    DecodeError error;
  } cases[] = {
      {"empty", {}, E::Truncated},
      {"header cut", {0x10, 0x08, 0x00}, E::Truncated},
      {"another type", {0x11, 0x08, 0x00, 0x00, 0x00}, E::BadHeader},
      {"more than 1 MiB", header((std::size_t{1} << 20) + 1), E::TooLarge},
      {"no tokens", header(4), E::Truncated},
      {"literal missing", header(4) + Bytes{0x00, 0x41}, E::Truncated},
      {"copy cut", header(8) + Bytes{0x40, 0x41, 0x30}, E::Truncated},
      {"copy before the start", header(8) + Bytes{0x40, 0x41, 0x30, 0x01}, E::ReferenceBeforeStart},
      {"copy past the size", header(5) + Bytes{0x40, 0x41, 0x30, 0x00}, E::TooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Decompressed d = decompressGbaLz77(c.stream);
    EXPECT_EQ(d.error, c.error);
    // Bytes decoded before the error must not come back, such as the 41 ahead of the missing
    // literal.
    EXPECT_TRUE(d.bytes.empty());
  }
}

// The stream as the plain decoder reads it, without copies from 1 byte back, zero-padded to a
// multiple of 4, and as the codec reads it.
void expectRoundTrip(const Bytes& data) {
  const auto stream = compressGbaLz77(data);
  ASSERT_TRUE(stream.has_value());
  const auto model = test::modelDecodeGba(*stream);
  ASSERT_TRUE(model.has_value()) << "the stream breaks the format";
  EXPECT_EQ(model->bytes, data);
  EXPECT_EQ(stream->size() % 4, 0u);
  // Padding goes to the next multiple of 4 and no further: 9 bytes used give a stream of 12.
  EXPECT_EQ(stream->size(), (model->used + 3) / 4 * 4);
  for (std::size_t k = model->used; k < stream->size(); ++k) EXPECT_EQ((*stream)[k], 0);
  const Decompressed d = decompressGbaLz77(*stream);
  ASSERT_TRUE(d.ok());
  EXPECT_EQ(d.bytes, data);
  EXPECT_EQ(d.used, model->used);
}

TEST(GbaLz77, RoundTripsRandomAndTileLikeData) {
  // The sizes include no data at all, data too short for a copy (1 and 2), and one byte more than
  // the longest copy (19) and the farthest distance (4097).
  for (std::size_t size : {0, 1, 2, 3, 19, 4097, 70000}) {
    SCOPED_TRACE(size);
    expectRoundTrip(test::randomBytes(size, static_cast<unsigned>(size)));
  }
  // A run of one value tempts the compressor to copy from 1 byte back, which the model decoder
  // refuses.
  expectRoundTrip(Bytes(100000, 0));
  expectRoundTrip(test::tileLikeBytes(4096, 16, 4));
  expectRoundTrip(test::tileLikeBytes(2048, 32, 5));
  EXPECT_FALSE(compressGbaLz77(Bytes((std::size_t{1} << 20) + 1, 0)).has_value());
}

TEST(GbaLz77, CompressesToTheShortestStreamAndNeverPastAGreedyOne) {
  for (unsigned seed = 0; seed < 6; ++seed) {
    SCOPED_TRACE(seed);
    const Bytes small = test::tileLikeBytes(12, 16, seed);
    const auto stream = compressGbaLz77(small);
    ASSERT_TRUE(stream.has_value());
    // Compares the bytes used, not the stream's size, as the brute-force length leaves out the
    // padding.
    EXPECT_EQ(test::modelDecodeGba(*stream)->used, test::bruteForceShortestGba(small));

    const Bytes large = test::tileLikeBytes(256, 32, seed);
    const auto longer = compressGbaLz77(large);
    ASSERT_TRUE(longer.has_value());
    // 8192 bytes are many for the brute force, so the greedy length serves as an upper bound here.
    EXPECT_LE(test::modelDecodeGba(*longer)->used, test::greedyLengthGba(large));
  }
}

}  // namespace
}  // namespace quillet::codecs
