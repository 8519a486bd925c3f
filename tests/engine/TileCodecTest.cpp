#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "core/EditorState.h"
#include "engine/ColourLookup.h"
#include "engine/PlainPaths.h"
#include "engine/TileCodec.h"
#include "state/BankCoding.h"
#include "support/ReferenceEngine.h"
#include "support/TestBytes.h"

namespace quillet {
namespace {

using test::randomBytes;

// The codec with its fast paths, and the plain table-driven path alone (encoding has only that).
struct CodecPath {
  const char* name;
  std::int32_t (*decode)(const std::uint8_t*, std::int32_t, TileFormat, const Color16*, Color16*);
  void (*encode)(const Color16*, std::int32_t, TileFormat, const Color16*, std::uint8_t*);
};
constexpr CodecPath kCodecPaths[] = {{"fast", decodeBank, encodeBank},
                                     {"plain", decodeBankPlain, encodeBank}};

// The decode that writes each pixel's colour index beside its colour, on both paths.
struct IndexedPath {
  const char* name;
  std::int32_t (*decode)(const std::uint8_t*, std::int32_t, TileFormat, const Color16*, Color16*,
                         std::uint8_t*);
};
constexpr IndexedPath kIndexedPaths[] = {{"fast", decodeBank}, {"plain", decodeBankPlain}};

constexpr TileFormat kAllFormats[] = {NesOneBitplane,   NesTwoBitplane,    SnesTwoBitplane,
                                      SnesFourBitplane, SnesEightBitplane, SnesMode7};

TEST(PackPlane, TakesBitPOfEachIndexLeftmostFirst) {
  const std::uint8_t indices[8] = {1, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(packPlane(indices, 0), 0x81);
  const std::uint8_t mixed[8] = {3, 3, 1, 1, 2, 2, 0, 0};
  EXPECT_EQ(packPlane(mixed, 0), 0xF0);
  EXPECT_EQ(packPlane(mixed, 1), 0xCC);
  const std::uint8_t high[8] = {0x80, 0, 0, 0, 0, 0, 0, 0xFF};
  EXPECT_EQ(packPlane(high, 7), 0x81);
}

// One tile, exact-size buffers; the row's indices after decoding, and the same bytes back
// after encoding that tile again.
TEST(TileCodec, WorkedExamples) {
  const struct {
    TileFormat format;
    std::vector<std::pair<int, std::uint8_t>> bytes;  // offset, value; the rest 0
    int row;
    std::array<int, 8> indices;
  } cases[] = {
      {NesOneBitplane, {{0, 0x81}}, 0, {1, 0, 0, 0, 0, 0, 0, 1}},
      {NesTwoBitplane, {{0, 0xAA}, {8, 0x0F}}, 0, {1, 0, 1, 0, 3, 2, 3, 2}},
      {SnesTwoBitplane, {{0, 0xF0}, {1, 0xCC}}, 0, {3, 3, 1, 1, 2, 2, 0, 0}},
      {SnesFourBitplane,
       {{4, 0x80}, {5, 0x00}, {20, 0x80}, {21, 0x80}},
       2,
       {13, 0, 0, 0, 0, 0, 0, 0}},
      {SnesEightBitplane, {{0, 0x01}, {0x31, 0x01}}, 0, {0, 0, 0, 0, 0, 0, 0, 129}},
      {SnesMode7, {{8 * 3 + 5, 200}}, 3, {0, 0, 0, 0, 0, 200, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.format));
    std::vector<std::uint8_t> tile(tileFormat(c.format).bytesPerTile, 0);
    for (auto [offset, value] : c.bytes) tile[offset] = value;
    std::vector<Color16> pixels(64, 0x5A5A);
    EXPECT_EQ(decodeBank(tile.data(), static_cast<std::int32_t>(tile.size()), c.format,
                         defaultPalette.data(), pixels.data()),
              64);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int index = y == c.row ? c.indices[x] : 0;
        EXPECT_EQ(pixels[y * 8 + x], defaultPalette[index]) << x << "," << y;
      }
    }
    std::vector<std::uint8_t> back(tile.size(), 0xEE);
    encodeBank(pixels.data(), static_cast<std::int32_t>(back.size()), c.format,
               defaultPalette.data(), back.data());
    EXPECT_EQ(back, tile);
  }
}

TEST(TileCodec, WorkedExampleColours) {
  const std::uint8_t nes1[8] = {0x81};
  std::array<Color16, 64> px{};
  decodeBank(nes1, 8, NesOneBitplane, defaultPalette.data(), px.data());
  EXPECT_EQ((std::array<Color16, 8>{px[0], px[1], px[2], px[3], px[4], px[5], px[6], px[7]}),
            (std::array<Color16, 8>{0x0015, 0, 0, 0, 0, 0, 0, 0x0015}));
  const std::uint8_t snes2[16] = {0xF0, 0xCC};
  decodeBank(snes2, 16, SnesTwoBitplane, defaultPalette.data(), px.data());
  EXPECT_EQ((std::array<Color16, 8>{px[0], px[1], px[2], px[3], px[4], px[5], px[6], px[7]}),
            (std::array<Color16, 8>{0x0555, 0x0555, 0x0015, 0x0015, 0x0540, 0x0540, 0, 0}));
}

// The fast codec gives exactly the bytes and pixels of the plain per-pixel algorithm, for a
// bank ending in a partial tile and pixels that include colours held nowhere in the palette;
// with the fast paths and on the plain path alone.
TEST(TileCodec, MatchesTheReferenceAlgorithm) {
  std::array<Color16, 256> palette = defaultPalette;
  palette[77] = palette[3];  // a repeated colour on top of the default ones
  for (const CodecPath& path : kCodecPaths) {
    for (TileFormat f : kAllFormats) {
      SCOPED_TRACE(::testing::Message() << "format " << int(f) << ", " << path.name);
      const int bankBytes = 64 * 37 + 11;
      const int tiles = (bankBytes + tileFormat(f).bytesPerTile - 1) / tileFormat(f).bytesPerTile;
      auto data = randomBytes(static_cast<std::size_t>(tiles) * tileFormat(f).bytesPerTile, 7 + f);
      std::vector<Color16> fast(tiles * 64), slow(tiles * 64);
      EXPECT_EQ(path.decode(data.data(), bankBytes, f, palette.data(), fast.data()), tiles * 64);
      EXPECT_EQ(decodeTilesReference(data.data(), bankBytes, f, palette.data(), slow.data()),
                tiles * 64);
      ASSERT_EQ(fast, slow);

      std::mt19937 random(f);
      for (auto& c : fast) {
        if (random() % 4 == 0) c = static_cast<Color16>(random());
      }
      std::vector<std::uint8_t> fastBytes(data.size()), slowBytes(data.size());
      path.encode(fast.data(), bankBytes, f, palette.data(), fastBytes.data());
      encodeTilesReference(fast.data(), bankBytes, f, palette.data(), slowBytes.data());
      ASSERT_EQ(fastBytes, slowBytes);
    }
  }
}

// Decoding with indices gives the pixels the decode without them gives, and as indices what
// the reference reads from the bytes (its colours through a table whose entry i is i), for
// every tile count around the 8-bit decoders' groups of tiles, writing nothing past the last.
TEST(TileCodec, IndexedDecodesGiveTheSamePixelsAndTheBytesOwnIndices) {
  std::array<Color16, 256> palette = defaultPalette;  // entries 0 and 16 both black
  std::array<Color16, 256> identity{};
  for (int i = 0; i < 256; ++i) identity[i] = static_cast<Color16>(i);
  for (const IndexedPath& path : kIndexedPaths) {
    for (TileFormat f : kAllFormats) {
      for (int tiles : {1, 7, 8, 9, 17}) {
        SCOPED_TRACE(::testing::Message() << path.name << ", format " << int(f) << ", " << tiles);
        const int bankBytes = tiles * tileFormat(f).bytesPerTile;
        const auto data = randomBytes(static_cast<std::size_t>(bankBytes), 50 + f + tiles);
        const std::size_t n = static_cast<std::size_t>(tiles) * 64;
        std::vector<Color16> pixels(n + 64, 0x7777), plain(n);
        std::vector<std::uint8_t> indices(n + 64, 0xEE);
        ASSERT_EQ(
            path.decode(data.data(), bankBytes, f, palette.data(), pixels.data(), indices.data()),
            static_cast<std::int32_t>(n));
        decodeBankPlain(data.data(), bankBytes, f, palette.data(), plain.data());
        ASSERT_EQ(std::vector<Color16>(pixels.begin(), pixels.begin() + n), plain);
        std::vector<Color16> expected(n);
        decodeTilesReference(data.data(), bankBytes, f, identity.data(), expected.data());
        for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(indices[i], expected[i]) << i;
        for (std::size_t i = n; i < n + 64; ++i) {
          ASSERT_EQ(indices[i], 0xEE) << "past the last tile";
          ASSERT_EQ(pixels[i], 0x7777) << "past the last tile";
        }
      }
    }
  }
}

// The 8-bit decoders work on several tiles at a time: every tile count around such a group
// gives the reference pixels, through a palette whose colours all differ (so any pixel taken
// from the wrong place or index shows), and nothing is written past the last tile.
TEST(TileCodec, EightBitDecodesMatchTheReferenceForEveryTileCount) {
  std::array<Color16, 256> distinct{};
  for (int i = 0; i < 256; ++i) distinct[i] = static_cast<Color16>(i * 257 ^ 0x5A3C);
  for (const CodecPath& path : kCodecPaths) {
    for (TileFormat f : {SnesEightBitplane, SnesMode7}) {
      for (int tiles : {1, 2, 7, 8, 9, 15, 16, 17, 31}) {
        SCOPED_TRACE(::testing::Message() << int(f) << ", " << tiles << " tiles, " << path.name);
        const int bankBytes = tiles * tileFormat(f).bytesPerTile;
        const auto data = randomBytes(bankBytes, 1000 + tiles);
        std::vector<Color16> fast(tiles * 64 + 8, 0x1111), slow(tiles * 64 + 8, 0x1111);
        EXPECT_EQ(path.decode(data.data(), bankBytes, f, distinct.data(), fast.data()), tiles * 64);
        decodeTilesReference(data.data(), bankBytes, f, distinct.data(), slow.data());
        ASSERT_EQ(fast, slow);
      }
    }
  }
}

// Index the 8-bit formats cannot bring back with the default palette: the one that
// findColour finds first for the same colour.
int defaultRoundTrip(int index) {
  if (index == 16 || index >= 248) return 0;
  if (index == 31) return 15;
  if (index == 226 || index == 231 || index == 239 || index == 242) return index - 1;
  return index;
}

TEST(TileCodec, DecodeThenEncodeRestoresTheBytes) {
  std::array<Color16, 256> identity{};  // colour i at index i: every index comes back
  for (int i = 0; i < 256; ++i) identity[i] = static_cast<Color16>(i);
  for (TileFormat f : kAllFormats) {
    SCOPED_TRACE(int(f));
    const int bankBytes = 4096;
    const auto original = randomBytes(bankBytes, 100 + f);
    std::vector<Color16> pixels(bankBytes / tileFormat(f).bytesPerTile * 64);
    decodeBank(original.data(), bankBytes, f, defaultPalette.data(), pixels.data());
    std::vector<std::uint8_t> back(bankBytes);
    encodeBank(pixels.data(), bankBytes, f, defaultPalette.data(), back.data());

    // Expected: the same bytes, except in the 8-bit formats where an index whose colour
    // repeats comes back as the first index holding it.
    auto expected = original;
    if (tileFormat(f).bitsPerPixel == 8) {
      std::vector<Color16> indices(pixels.size());
      decodeTilesReference(original.data(), bankBytes, f, identity.data(), indices.data());
      for (auto& i : indices) i = static_cast<Color16>(defaultRoundTrip(i));
      encodeTilesReference(indices.data(), bankBytes, f, identity.data(), expected.data());
      EXPECT_NE(expected, original);  // the random bank does hold such indices
    }
    EXPECT_EQ(back, expected);
  }
}

// The exceptions one by one: a Mode 7 tile holding every index 0..63 + 64k.
TEST(TileCodec, EightBitIndicesWithRepeatedColoursComeBackAsTheFirst) {
  for (TileFormat f : {SnesEightBitplane, SnesMode7}) {
    for (int base = 0; base < 256; base += 64) {
      std::array<Color16, 64> pixels{};
      for (int i = 0; i < 64; ++i) pixels[i] = defaultPalette[base + i];
      std::array<std::uint8_t, 64> bytes{};
      encodeBank(pixels.data(), 64, f, defaultPalette.data(), bytes.data());
      std::array<Color16, 64> again{};
      decodeBank(bytes.data(), 64, f, defaultPalette.data(), again.data());
      EXPECT_EQ(again, pixels);
      if (f == SnesMode7) {
        for (int i = 0; i < 64; ++i) EXPECT_EQ(bytes[i], defaultRoundTrip(base + i)) << base + i;
      }
    }
  }
}

TEST(TileCodec, ColoursMissingFromThePaletteEncodeAsZero) {
  std::array<Color16, 64> pixels{};
  for (int i = 0; i < 64; ++i) pixels[i] = defaultPalette[i % 4];
  std::array<Color16, 256> other{};
  for (int i = 0; i < 256; ++i) other[i] = static_cast<Color16>(0x8000 + i);
  other[2] = defaultPalette[2];  // only index 2's colour survives, now at index 2
  std::array<std::uint8_t, 16> bytes{};
  encodeBank(pixels.data(), 16, SnesTwoBitplane, other.data(), bytes.data());
  std::array<Color16, 64> again{};
  decodeBank(bytes.data(), 16, SnesTwoBitplane, other.data(), again.data());
  for (int i = 0; i < 64; ++i) EXPECT_EQ(again[i], other[i % 4 == 2 ? 2 : 0]) << i;
}

TEST(TileCodec, WideIndicesKeepTheirLowBits) {
  std::array<Color16, 64> pixels{};
  pixels.fill(defaultPalette[5]);  // binary 101
  std::array<std::uint8_t, 16> bytes{};
  encodeBank(pixels.data(), 16, NesTwoBitplane, defaultPalette.data(), bytes.data());
  for (int y = 0; y < 8; ++y) {
    EXPECT_EQ(bytes[y], 0xFF);      // plane 0
    EXPECT_EQ(bytes[8 + y], 0x00);  // plane 1
  }
}

TEST(TileCodec, OneBitplaneDecodesOnlyTheFirstTwoColours) {
  const auto data = randomBytes(256, 5);
  std::vector<Color16> pixels(256 / 8 * 64);
  decodeBank(data.data(), 256, NesOneBitplane, defaultPalette.data(), pixels.data());
  for (Color16 c : pixels) ASSERT_TRUE(c == defaultPalette[0] || c == defaultPalette[1]);
}

TEST(TileCodec, NesTwoBitplaneTileTUsesItsSixteenBytes) {
  auto data = randomBytes(48, 9);
  std::vector<Color16> all(3 * 64), one(64);
  decodeBank(data.data(), 48, NesTwoBitplane, defaultPalette.data(), all.data());
  decodeBank(data.data() + 16, 16, NesTwoBitplane, defaultPalette.data(), one.data());
  EXPECT_TRUE(std::equal(one.begin(), one.end(), all.begin() + 64));
}

TEST(TileCodec, NothingForEmptyBanksOrUnknownFormats) {
  std::array<std::uint8_t, 64> data{};
  std::array<Color16, 64> pixels{};
  pixels.fill(0x1111);
  EXPECT_EQ(decodeBank(data.data(), 0, SnesFourBitplane, defaultPalette.data(), pixels.data()), 0);
  EXPECT_EQ(decodeBank(data.data(), -5, SnesFourBitplane, defaultPalette.data(), pixels.data()), 0);
  EXPECT_EQ(
      decodeBank(data.data(), 64, static_cast<TileFormat>(6), defaultPalette.data(), pixels.data()),
      0);
  data.fill(0x22);
  encodeBank(pixels.data(), 64, static_cast<TileFormat>(9), defaultPalette.data(), data.data());
  EXPECT_EQ(pixels[0], 0x1111);
  EXPECT_EQ(data[0], 0x22);
}

// A bank laid out as the tile loader leaves it, with buffers of exactly the sizes the state
// promises, so that the sanitizers catch any access past them.
struct LoadedBank {
  EditorState state;

  LoadedBank(const std::vector<std::uint8_t>& file, TileFormat format) {
    const auto n = static_cast<std::int32_t>(file.size());
    state.activePalette = defaultPalette.data();
    state.banks[0].bytes = n;
    TileMap& bank = state.banks[0];
    bank.format = format;
    bank.tileData.assign(std::max<std::size_t>(2 * file.size(), file.size() + 64), 0);
    std::copy(file.begin(), file.end(), bank.tileData.begin());
    state.banks[0].pixels.assign(64 * ((file.size() + 7) / 8), 0);
  }
};

TEST(DecodeBank, HundredByteBanksInEveryFormat) {
  const auto file = randomBytes(100, 42);
  for (TileFormat f : kAllFormats) {
    SCOPED_TRACE(int(f));
    LoadedBank b(file, f);
    decodeBank(b.state, 0);
    const int tiles = (100 + tileFormat(f).bytesPerTile - 1) / tileFormat(f).bytesPerTile;
    EXPECT_EQ(b.state.banks[0].pixelCount, 64 * tiles);

    // The trailing partial tile reads the file's last bytes and zeros after them.
    std::vector<std::uint8_t> padded(tiles * tileFormat(f).bytesPerTile, 0);
    std::copy(file.begin(), file.end(), padded.begin());
    std::vector<Color16> expected(b.state.banks[0].pixels.size(), 0);
    decodeTilesReference(padded.data(), 100, f, defaultPalette.data(), expected.data());
    EXPECT_EQ(b.state.banks[0].pixels, expected);

    // Encoding writes whole tiles and nothing past them; the file's bytes come back where
    // the format can hold them.
    auto& data = b.state.banks[0].tileData;
    std::fill(data.begin(), data.end(), 0xEE);
    encodeBank(b.state, 0);
    for (std::size_t i = tiles * tileFormat(f).bytesPerTile; i < data.size(); ++i)
      ASSERT_EQ(data[i], 0xEE);
    if (tileFormat(f).bitsPerPixel < 8) {
      EXPECT_TRUE(std::equal(file.begin(), file.end(), data.begin()));
      for (std::size_t i = 100; i < padded.size(); ++i) EXPECT_EQ(data[i], 0) << i;
    }
  }
}

TEST(DecodeBank, SnesFourBitplaneHundredBytesGiveFourTiles) {
  std::vector<std::uint8_t> file(100, 0);
  file[96] = 0x80;  // row 0 plane 0 of the fourth tile
  file[99] = 0x01;  // row 1 plane 1
  LoadedBank b(file, SnesFourBitplane);
  b.state.banks[0].pixels[256] = 0x7777;  // past the decoded tiles: left alone
  decodeBank(b.state, 0);
  EXPECT_EQ(b.state.banks[0].pixelCount, 256);
  const Color16* fourth = b.state.banks[0].pixels.data() + 3 * 64;
  EXPECT_EQ(fourth[0], defaultPalette[1]);
  EXPECT_EQ(fourth[8 + 7], defaultPalette[2]);
  EXPECT_EQ(fourth[1], defaultPalette[0]);
  EXPECT_EQ(b.state.banks[0].pixels[256], 0x7777);
}

TEST(DecodeBank, UsesTheActivePalette) {
  std::vector<std::uint8_t> file(64, 0);
  file[0] = 0x80;
  LoadedBank b(file, NesOneBitplane);
  b.state.loadedPalette.fill(0x0F0F);
  b.state.loadedPalette[1] = 0xF0F0;
  b.state.activePalette = b.state.loadedPalette.data();
  decodeBank(b.state, 0);
  EXPECT_EQ(b.state.banks[0].pixels[0], 0xF0F0);
  EXPECT_EQ(b.state.banks[0].pixels[1], 0x0F0F);
}

// Buffers smaller than the state promises (never made by the editor itself) limit the work
// to the tiles they hold instead of being overrun.
TEST(DecodeBank, BuffersShorterThanPromisedAreNotOverrun) {
  LoadedBank b(randomBytes(256, 3), SnesFourBitplane);
  b.state.banks[0].tileData.resize(100);  // room for 3 whole tiles
  decodeBank(b.state, 0);
  EXPECT_EQ(b.state.banks[0].pixelCount, 3 * 64);
  encodeBank(b.state, 0);

  b.state.banks[0].pixels.resize(64);
  decodeBank(b.state, 0);
  EXPECT_EQ(b.state.banks[0].pixelCount, 64);
  encodeBank(b.state, 0);

  EditorState empty;  // nothing allocated at all
  empty.activePalette = defaultPalette.data();
  decodeBank(empty, 0);
  encodeBank(empty, 1);
  decodeBank(empty, 2);  // no such bank
  EXPECT_EQ(empty.banks[0].pixelCount, 0);
}

}  // namespace
}  // namespace quillet
