// The five codecs of the shared command header, against streams written byte by byte from the
// formats' byte layouts and against the plain decoders and brute-force parses of FormatModels.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "FormatModels.h"
#include "engine/codecs/Hal.h"
#include "engine/codecs/LcLz1.h"
#include "engine/codecs/LcLz2.h"
#include "engine/codecs/LcLz3.h"
#include "engine/codecs/LcLz5.h"
#include "support/TestBytes.h"

namespace quillet::codecs {
namespace {

using test::Bytes;
using test::LzModel;

// Ties one codec's functions to the FormatModels model that judges its streams, so that a test can
// loop over codecs without knowing their formats.
struct LzCodec {
  const char* name;
  LzModel model;
  Decompressed (*decompress)(std::span<const std::uint8_t>);
  // Gives no value when the codec refuses the input, which the tests provoke with more than
  // maxOutput bytes.
  std::optional<std::vector<std::uint8_t>> (*compress)(std::span<const std::uint8_t>);
  // The most bytes one stream may decode to. Exactly this many must still work in both directions,
  // and one more must be refused.
  std::size_t maxOutput;
};
const LzCodec kLz1{"LC_LZ1", LzModel::Lz1, decompressLcLz1, compressLcLz1, 0x10000};
const LzCodec kLz2{"LC_LZ2", LzModel::Lz2, decompressLcLz2, compressLcLz2, 0x10000};
// The limit is half that of the others because the top bit of an LC_LZ3 address marks a one-byte
// relative reference. That leaves 15 bits for an absolute address, which reach no further than
// 0x7FFF.
const LzCodec kLz3{"LC_LZ3", LzModel::Lz3, decompressLcLz3, compressLcLz3, 0x8000};
const LzCodec kLz5{"LC_LZ5", LzModel::Lz5, decompressLcLz5, compressLcLz5, 0x10000};
const LzCodec kHal{"HAL", LzModel::Hal, decompressHal, compressHal, 0x10000};
const LzCodec* const kAll[] = {&kLz1, &kLz2, &kLz3, &kLz5, &kHal};

// The left operand is taken by value and extended, so neither of the caller's operands changes.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes times(const Bytes& part, std::size_t n) {
  Bytes out;
  for (std::size_t k = 0; k < n; ++k) out = out + part;
  return out;
}
// Values wrap modulo 256, so counting(256, 0, 1) runs from 00 to FF and repeating it continues an
// increasing fill without a break.
Bytes counting(std::size_t n, std::uint8_t first, std::uint8_t step) {
  Bytes out;
  for (std::size_t k = 0; k < n; ++k) out.push_back(static_cast<std::uint8_t>(first + k * step));
  return out;
}

// The stream must include its end code, because expectDecodes takes its size as the number of
// bytes the decoder has to use.
struct StreamCase {
  const LzCodec* codec;
  const char* what;
  Bytes stream;
  Bytes expected;
};

void expectDecodes(const StreamCase& c) {
  SCOPED_TRACE(std::string(c.codec->name) + ": " + c.what);
  // Bytes after the end code are none of the stream's.
  const Bytes input = c.stream + Bytes{0xAA, 0x55, 0x00};
  const Decompressed d = c.codec->decompress(input);
  // A fatal failure leaves only this helper. The caller's loop goes on with the next case.
  ASSERT_TRUE(d.ok()) << static_cast<int>(d.error);
  EXPECT_EQ(d.bytes, c.expected);
  // The three bytes added above must not be counted, so a decoder that reports the length of its
  // input fails here.
  EXPECT_EQ(d.used, c.stream.size());
}

// A header byte holds the command in its top three bits and the length minus one in the low five.
// In the first stream 0x83 is command 4 with length 4, and its address 00 01 copies 42 43 58 58
// from offset 1. The long form is 111, three command bits, then ten length bits: E5 00 is command
// 1 with length 0x100 + 1 = 257.
TEST(LzCodecs, DecodeWorkedExamples) {
  const Bytes lz2Out{0x41, 0x42, 0x43, 0x58, 0x58, 0x42, 0x43, 0x58,
                     0x58, 0xAA, 0xBB, 0xAA, 0xFE, 0xFF, 0x00, 0x01};
  const StreamCase cases[] = {
      {&kLz2,
       "every command",
       {0x02, 0x41, 0x42, 0x43, 0x21, 0x58, 0x83, 0x00, 0x01, 0x42, 0xAA, 0xBB, 0x63, 0xFE, 0xFF},
       lz2Out},
      {&kLz1,
       "the same with the address low byte first",
       {0x02, 0x41, 0x42, 0x43, 0x21, 0x58, 0x83, 0x01, 0x00, 0x42, 0xAA, 0xBB, 0x63, 0xFE, 0xFF},
       lz2Out},
      {&kLz2, "long byte fill", {0xE5, 0x00, 0x7F, 0xFF}, Bytes(257, 0x7F)},
      {&kLz3,
       "backward, bit-reversed and zero fill",
       {0x02, 0x10, 0x20, 0x30, 0xC2, 0x80, 0xA0, 0x00, 0x00, 0x61, 0xFF},
       {0x10, 0x20, 0x30, 0x30, 0x20, 0x10, 0x08, 0x00, 0x00}},
      {&kLz5,
       "relative, long relative XOR and absolute XOR",
       {0x02, 0x01, 0x02, 0x03, 0xC2, 0x03, 0xFC, 0x01, 0x02, 0xA1, 0x00, 0x00, 0xFF},
       {0x01, 0x02, 0x03, 0x01, 0x02, 0x03, 0xFD, 0xFC, 0xFE, 0xFD}},
      {&kHal,
       "word pairs, backward and bit-reversed",
       {0x41, 0x12, 0x34, 0xC3, 0x00, 0x03, 0xA1, 0x00, 0x00, 0xFF},
       {0x12, 0x34, 0x12, 0x34, 0x34, 0x12, 0x34, 0x12, 0x48, 0x2C}},
  };
  for (const StreamCase& c : cases) expectDecodes(c);
}

// Ten length bits reach 1024: E7 FF is command 1 with length 0x3FF + 1. Repeats may read bytes
// they have just written, so one byte 41 followed by F3 FF 00 00 grows to 1025 bytes. For the HAL
// word fill the length counts pairs, so the same EB FF gives 2048 bytes there and 1024 in LC_LZ2.
TEST(LzCodecs, DecodeEveryCommandAtItsLongestLengths) {
  const Bytes direct = test::randomBytes(1024, 7);
  // With 128 bytes written, the relative address 0xFF means distance 128 and reaches offset 0, the
  // farthest a one-byte LC_LZ3 reference can go.
  const Bytes first128 = counting(128, 1, 3);
  // Distance 255 is the largest an LC_LZ5 distance byte can hold, so after these 255 bytes it
  // points exactly at the first one, 00.
  const Bytes first255 = counting(255, 0, 1);
  // What an XOR repeat at distance 1 makes after a 00: each byte is the inverse of the one before,
  // so FF, 00, FF and so on. Command 7 stops at 768 bytes because a header with both high length
  // bits set would be 0xFF, the end code. FE FF is therefore its longest, 0x2FF + 1.
  Bytes alternating;
  for (int k = 0; k < 768; ++k) alternating.push_back(k % 2 ? 0x00 : 0xFF);
  const StreamCase cases[] = {
      {&kLz2, "long direct", Bytes{0xE3, 0xFF} + direct + Bytes{0xFF}, direct},
      {&kLz2, "long byte fill", {0xE7, 0xFF, 0x55, 0xFF}, Bytes(1024, 0x55)},
      {&kLz2, "long word fill", {0xEB, 0xFF, 0x12, 0x34, 0xFF}, times({0x12, 0x34}, 512)},
      {&kLz2,
       "odd word fill ends with its first byte",
       {0x44, 0x12, 0x34, 0xFF},
       {0x12, 0x34, 0x12, 0x34, 0x12}},
      {&kLz2,
       "long increasing fill wraps",
       {0xEF, 0xFF, 0x00, 0xFF},
       times(counting(256, 0, 1), 4)},
      {&kLz2,
       "long repeat over its own output",
       {0x00, 0x41, 0xF3, 0xFF, 0x00, 0x00, 0xFF},
       Bytes(1025, 0x41)},
      {&kLz2,
       "5, 6 and long 7 repeat as the games read them",
       {0x01, 0x41, 0x42, 0xA1, 0x00, 0x00, 0xC1, 0x00, 0x01, 0xFC, 0x01, 0x00, 0x00, 0xFF},
       {0x41, 0x42, 0x41, 0x42, 0x42, 0x41, 0x41, 0x42}},
      {&kLz1,
       "repeat low byte first",
       {0x01, 0x41, 0x42, 0x81, 0x01, 0x00, 0xFF},
       {0x41, 0x42, 0x42, 0x42}},
      {&kLz3, "long zero fill", {0xEF, 0xFF, 0xFF}, Bytes(1024, 0x00)},
      {&kLz3, "farthest relative, absolute, relative reversed, long backward",
       Bytes{0xE0, 0x7F} + first128 +
           Bytes{0x80, 0xFF, 0x80, 0x00, 0x05, 0xA0, 0x81, 0xF8, 0x01, 0x00, 0x7F, 0xFF},
       first128 + Bytes{first128[0], first128[5], 0x80, first128[127], first128[126]}},
      {&kLz3, "long 7 as a plain repeat", {0x00, 0x41, 0xFC, 0x00, 0x80, 0xFF}, {0x41, 0x41}},
      {&kLz5,
       "absolute repeat low byte first",
       {0x01, 0x41, 0x42, 0x81, 0x01, 0x00, 0xFF},
       {0x41, 0x42, 0x42, 0x42}},
      {&kLz5, "farthest relative, then the longest relative XOR",
       Bytes{0xE0, 0xFE} + first255 + Bytes{0xC0, 0xFF, 0xFE, 0xFF, 0x01, 0xFF},
       first255 + Bytes{0x00} + alternating},
      {&kHal,
       "long word fill counts pairs",
       {0xEB, 0xFF, 0x12, 0x34, 0xFF},
       times({0x12, 0x34}, 1024)},
      {&kHal,
       "long 7 as a forward repeat",
       {0x00, 0x41, 0xFC, 0x00, 0x00, 0x00, 0xFF},
       {0x41, 0x41}},
      {&kHal, "increasing fill wraps", {0x63, 0xFE, 0xFF}, {0xFE, 0xFF, 0x00, 0x01}},
  };
  for (const StreamCase& c : cases) expectDecodes(c);
}

// Each stream breaks one rule, and the exact error matters. In LC_LZ3 the address 0x81 means
// distance 2, which lies before the start when one byte is written. In LC_LZ5 distance 0 names the
// byte about to be written, so it counts as not written rather than before the start.
TEST(LzCodecs, RefuseStreamsThatReadOrCopyOutOfBounds) {
  using E = DecodeError;
  // Neither this nor fullLz3 has an end code, so a case can append one more command and then the
  // end.
  const Bytes fullLz2 = times({0xE7, 0xFF, 0x00}, 64);  // 64 KiB of zeros
  const Bytes fullLz3 = times({0xE7, 0xFF, 0x00}, 32);  // 32 KiB
  const struct {
    const LzCodec* codec;
    const char* what;
    Bytes stream;
    DecodeError error;
  } cases[] = {
      {&kLz2, "empty", {}, E::Truncated},
      {&kLz2, "no end code", {0x02, 0x41, 0x42, 0x43}, E::Truncated},
      {&kLz2, "long header cut", {0x00, 0x41, 0xE0}, E::Truncated},
      {&kLz2, "direct bytes cut", {0x02, 0x41}, E::Truncated},
      {&kLz2, "fill byte missing", {0x21}, E::Truncated},
      {&kLz2, "address cut", {0x00, 0x41, 0x80, 0x00}, E::Truncated},
      {&kLz2, "repeat before any output", {0x80, 0x00, 0x00, 0xFF}, E::ReferenceNotWritten},
      {&kLz2,
       "repeat of the next byte",
       {0x00, 0x41, 0x80, 0x00, 0x01, 0xFF},
       E::ReferenceNotWritten},
      {&kLz1,
       "repeat of the next byte",
       {0x00, 0x41, 0x80, 0x01, 0x00, 0xFF},
       E::ReferenceNotWritten},
      {&kLz3, "relative before the start", {0x00, 0x41, 0x80, 0x81, 0xFF}, E::ReferenceBeforeStart},
      {&kLz3,
       "relative backward past the start",
       {0x01, 0x41, 0x42, 0xC2, 0x81, 0xFF},
       E::ReferenceBeforeStart},
      {&kLz3,
       "absolute backward past the start",
       {0x01, 0x41, 0x42, 0xC2, 0x00, 0x01, 0xFF},
       E::ReferenceBeforeStart},
      {&kLz3,
       "absolute of an unwritten byte",
       {0x00, 0x41, 0x80, 0x00, 0x01, 0xFF},
       E::ReferenceNotWritten},
      {&kLz5, "distance 0", {0x00, 0x41, 0xC0, 0x00, 0xFF}, E::ReferenceNotWritten},
      {&kLz5, "distance past the start", {0x00, 0x41, 0xC0, 0x02, 0xFF}, E::ReferenceBeforeStart},
      {&kLz5,
       "relative XOR past the start",
       {0x00, 0x41, 0xFC, 0x00, 0x02, 0xFF},
       E::ReferenceBeforeStart},
      {&kHal,
       "backward past the start",
       {0x01, 0x41, 0x42, 0xC2, 0x00, 0x01, 0xFF},
       E::ReferenceBeforeStart},
      {&kHal,
       "bit-reversed of an unwritten byte",
       {0x00, 0x41, 0xA0, 0x00, 0x01, 0xFF},
       E::ReferenceNotWritten},
      {&kLz2, "one byte past 64 KiB", fullLz2 + Bytes{0x00, 0x41, 0xFF}, E::TooLarge},
      {&kHal, "word pairs past 64 KiB", fullLz2 + Bytes{0x40, 0x41, 0x42, 0xFF}, E::TooLarge},
      {&kLz3, "one byte past 32 KiB", fullLz3 + Bytes{0x00, 0x41, 0xFF}, E::TooLarge},
      {&kLz2, "endless repeats run past the limit",
       Bytes{0x00, 0x41} + times({0xF3, 0xFF, 0x00, 0x00}, 100), E::TooLarge},
      {&kLz5, "endless repeats run out of input", Bytes{0x00, 0x41} + times({0x80, 0x00, 0x00}, 50),
       E::Truncated},
  };
  // The streams go in without the extra bytes expectDecodes adds. Behind a cut stream such bytes
  // would supply what is missing: 0x21 followed by 0xAA is a complete byte fill.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.codec->name) + ": " + c.what);
    const Decompressed d = c.codec->decompress(c.stream);
    EXPECT_EQ(d.error, c.error);
    // A refused stream must not hand back the part decoded before the error.
    EXPECT_TRUE(d.bytes.empty());
    EXPECT_LE(d.used, c.stream.size());
  }
  // The limits themselves are fine.
  EXPECT_EQ(kLz2.decompress(fullLz2 + Bytes{0xFF}).bytes.size(), 0x10000u);
  EXPECT_EQ(kLz3.decompress(fullLz3 + Bytes{0xFF}).bytes.size(), 0x8000u);
}

// Runs, alternations, rising bytes, copies of earlier parts plain, bit-reversed, inverted and
// backwards, and noise: something for every command to do.
Bytes mixedBytes(std::size_t n, unsigned seed) {
  // The standard fixes the sequence of mt19937, and the plain remainders below avoid library
  // distributions, whose results may differ between platforms. A seed therefore names the same
  // input wherever the test runs.
  std::mt19937 random(seed);
  Bytes out;
  while (out.size() < n) {
    // Lengths run from 1 to 40, so some pieces exceed the 32 bytes that a short header can cover.
    const std::size_t len = 1 + random() % 40;
    const std::uint8_t b = static_cast<std::uint8_t>(random());
    switch (random() % 8) {
      case 0:
        out.insert(out.end(), len, b);
        break;
      case 1:
        for (std::size_t k = 0; k < len; ++k) out.push_back(k % 2 ? b : 0x33);
        break;
      case 2:
        for (std::size_t k = 0; k < len; ++k) out.push_back(static_cast<std::uint8_t>(b + k));
        break;
      case 3:
        out.insert(out.end(), len, 0);
        break;
      case 4:
      case 5:
      case 6:
        // Until more than four bytes exist there is too little to copy. The round then adds
        // nothing and the outer loop draws again.
        if (out.size() > 4) {
          const std::size_t from = random() % out.size();
          const std::size_t kind = random() % 4;
          // The output grows by one byte per step, so a copy may run into bytes it has just
          // appended, as the repeat commands do.
          for (std::size_t k = 0; k < len && from + k < out.size(); ++k) {
            // Kind 3 walks backwards from the chosen offset and stays on byte 0 once it gets
            // there. With from = 2 it takes offsets 2, 1, 0, 0 and so on.
            const std::uint8_t v = kind == 3 ? out[from >= k ? from - k : 0] : out[from + k];
            out.push_back(kind == 1 ? static_cast<std::uint8_t>(~v) : v);
          }
        }
        break;
      default:
        for (std::size_t k = 0; k < len; ++k) out.push_back(static_cast<std::uint8_t>(random()));
    }
  }
  // The last piece may overshoot n by up to 39 bytes, so the surplus is cut off.
  out.resize(n);
  return out;
}

// Decoded by the plain decoder of FormatModels and by the codec itself, each stream gives
// the input back and is read to its last byte.
void expectRoundTrip(const LzCodec& codec, const Bytes& data) {
  const auto stream = codec.compress(data);
  ASSERT_TRUE(stream.has_value());
  // The independent decoder goes first, so a mistake shared by the codec's compressor and
  // decompressor cannot hide behind a matching round trip.
  const auto model = test::modelDecodeLz(codec.model, *stream);
  ASSERT_TRUE(model.has_value()) << "the stream breaks the format";
  EXPECT_EQ(model->bytes, data);
  EXPECT_EQ(model->used, stream->size());
  const Decompressed d = codec.decompress(*stream);
  ASSERT_TRUE(d.ok());
  EXPECT_EQ(d.bytes, data);
  EXPECT_EQ(d.used, stream->size());
}

TEST(LzCodecs, RoundTripRandomTileLikeAndMixedData) {
  for (const LzCodec* codec : kAll) {
    SCOPED_TRACE(codec->name);
    // 33 is one more than a short header can cover and 1025 one more than a long one can, so those
    // sizes need a second command even for uniform data. Size 0 must still give a stream that
    // decodes to nothing.
    for (std::size_t size : {0, 1, 2, 33, 1025, 20000}) {
      SCOPED_TRACE(size);
      expectRoundTrip(*codec, test::randomBytes(size, static_cast<unsigned>(size)));
      expectRoundTrip(*codec, mixedBytes(size, static_cast<unsigned>(size) + 1));
    }
    for (std::size_t tileBytes : {16, 32}) {
      SCOPED_TRACE(tileBytes);
      // The tile count is chosen to fill the limit: 0x10000 / 16 asks for 4096 tiles, and 0x8000 /
      // 16 for 2048.
      expectRoundTrip(*codec, test::tileLikeBytes(codec->maxOutput / tileBytes, tileBytes, 3));
    }
    expectRoundTrip(*codec, Bytes(codec->maxOutput, 0));
    // Noise at the full size offers hardly anything to repeat, so the output is mostly direct
    // bytes, the opposite of the zeros above.
    expectRoundTrip(*codec, test::randomBytes(codec->maxOutput, 11));
  }
}

TEST(LzCodecs, RefuseToCompressPastTheFormatsOutput) {
  for (const LzCodec* codec : kAll) {
    SCOPED_TRACE(codec->name);
    // Zeros compress to a tiny stream, so a refusal here can only come from the length of the
    // input.
    EXPECT_FALSE(codec->compress(Bytes(codec->maxOutput + 1, 0)).has_value());
  }
}

TEST(LzCodecs, CompressToTheShortestStreamTheCommandsAllow) {
  for (const LzCodec* codec : kAll) {
    SCOPED_TRACE(codec->name);
    for (unsigned seed = 0; seed < 6; ++seed) {
      SCOPED_TRACE(seed);
      // Each input is about 160 bytes, which keeps the brute-force search over parses affordable.
      const Bytes inputs[] = {mixedBytes(160, seed), test::tileLikeBytes(10, 16, seed),
                              test::tileLikeBytes(5, 32, seed + 100)};
      for (const Bytes& data : inputs) {
        const auto stream = codec->compress(data);
        ASSERT_TRUE(stream.has_value());
        // Only the lengths are compared, because several different streams can share the shortest
        // length.
        EXPECT_EQ(stream->size(), test::bruteForceShortestLz(codec->model, data));
      }
    }
  }
}

TEST(LzCodecs, CompressNoLongerThanAGreedyParse) {
  for (const LzCodec* codec : kAll) {
    SCOPED_TRACE(codec->name);
    const Bytes inputs[] = {test::tileLikeBytes(128, 16, 5), test::tileLikeBytes(64, 32, 6),
                            mixedBytes(2048, 7), test::randomBytes(1024, 8)};
    for (const Bytes& data : inputs) {
      const auto stream = codec->compress(data);
      ASSERT_TRUE(stream.has_value());
      // These inputs are larger than those for the brute-force search, so a greedy parse serves as
      // an upper bound instead. An optimal parse may tie with it but not exceed it.
      EXPECT_LE(stream->size(), test::greedyLengthLz(codec->model, data));
    }
  }
}

}  // namespace
}  // namespace quillet::codecs
