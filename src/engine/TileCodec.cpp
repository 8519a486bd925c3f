#include "engine/TileCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/ColourLookup.h"
#include "engine/FastPaths.h"
#include "engine/PlainPaths.h"

namespace quillet {
namespace {

// Rows of eight pixels are handled as 64-bit words, pixel x in byte (or colour) x.
static_assert(std::endian::native == std::endian::little);

// kSpread[b] holds bit (7 - x) of b in byte x: one plane byte spread over eight pixel bytes.
constexpr std::array<std::uint64_t, 256> makeSpread() {
  std::array<std::uint64_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    for (int x = 0; x < 8; ++x) t[b] |= static_cast<std::uint64_t>((b >> (7 - x)) & 1) << (8 * x);
  }
  return t;
}
constexpr std::array<std::uint64_t, 256> kSpread = makeSpread();

// SNES layouts keep planes 2k and 2k + 1 of a row in adjacent bytes.
constexpr bool pairedPlanes(const TileFormatRow& l) {
  for (int p = 0; p + 1 < l.planes; p += 2) {
    if (l.planeOffset[p + 1] != l.planeOffset[p] + 1) return false;
  }
  return l.rowStep == 2;
}

// The plane bytes of one tile row, plane p in byte p.
template <int F>
inline std::uint64_t loadPlanes(const std::uint8_t* tile, int y) {
  constexpr const TileFormatRow& L = kTileFormats[F];
  std::uint64_t planes = 0;
  if constexpr (pairedPlanes(L)) {
    for (int p = 0; p < L.planes; p += 2) {
      std::uint16_t pair;
      std::memcpy(&pair, tile + L.planeOffset[p] + L.rowStep * y, sizeof pair);
      planes |= static_cast<std::uint64_t>(pair) << (8 * p);
    }
  } else {
    for (int p = 0; p < L.planes; ++p) {
      planes |= static_cast<std::uint64_t>(tile[L.planeOffset[p] + L.rowStep * y]) << (8 * p);
    }
  }
  return planes;
}

// Transposes the 8 x 8 bit matrix whose element (i, j) is bit 8i + j.
inline std::uint64_t transpose8x8(std::uint64_t m) {
  std::uint64_t t = (m ^ (m >> 7)) & 0x00AA00AA00AA00AAull;
  m ^= t ^ (t << 7);
  t = (m ^ (m >> 14)) & 0x0000CCCC0000CCCCull;
  m ^= t ^ (t << 14);
  t = (m ^ (m >> 28)) & 0x00000000F0F0F0F0ull;
  m ^= t ^ (t << 28);
  return m;
}

// One tile row's colour indices, pixel x in byte x, from its plane bytes (plane p in byte p).
// Plane bit 7 - x is pixel x's bit p, so a transpose puts pixel 7 - x in byte x.
template <int F>
inline std::uint64_t rowIndices(const std::uint8_t* tile, int y) {
  constexpr const TileFormatRow& L = kTileFormats[F];
  if constexpr (L.planes == 0) {
    std::uint64_t row;  // Mode 7: the row's eight bytes are its indices
    std::memcpy(&row, tile + 8 * y, sizeof row);
    return row;
  } else if constexpr (L.planes <= 4) {
    std::uint64_t row = 0;
    for (int p = 0; p < L.planes; ++p) row |= kSpread[tile[L.planeOffset[p] + L.rowStep * y]] << p;
    return row;
  } else {
    return __builtin_bswap64(transpose8x8(loadPlanes<F>(tile, y)));
  }
}

// The colours of a row are looked up in groups: a group of pixels whose indices fit one byte
// (two 4-bit or one 8-bit index) takes its colours from one table entry, already shifted to
// its place among the four pixels of a 64-bit half row, so that each group costs one lookup
// ORed into its half.
template <int Bits>
struct GroupTable {
  static constexpr int kPixels = 8 / Bits;
  static constexpr int kGroupsPerHalf = 4 / kPixels;
  static_assert(Bits == 4 || Bits == 8);
  std::uint64_t entry[kGroupsPerHalf][256];

  explicit GroupTable(const Color16* palette) {
    for (int key = 0; key < 256; ++key) {
      std::uint64_t e = 0;
      for (int j = 0; j < kPixels; ++j) {
        e |= static_cast<std::uint64_t>(palette[(key >> (Bits * j)) & ((1 << Bits) - 1)])
             << (16 * j);
      }
      for (int g = 0; g < kGroupsPerHalf; ++g) entry[g][key] = e << (16 * kPixels * g);
    }
  }

  // Packs the index bytes of a row (each below 2^Bits) into group keys, group g in byte
  // g * kPixels.
  static std::uint64_t keys(std::uint64_t row) {
    if constexpr (Bits == 4) row |= row >> 4;
    return row;
  }

  void writeRow(std::uint64_t row, Color16* out) const {
    const std::uint64_t k = keys(row);
    for (int h = 0; h < 2; ++h) {
      std::uint64_t half = 0;
      for (int g = 0; g < kGroupsPerHalf; ++g) {
        half |= entry[g][(k >> (8 * kPixels * (kGroupsPerHalf * h + g))) & 0xFF];
      }
      std::memcpy(out + 4 * h, &half, sizeof half);
    }
  }
};

// One and two planes: the colours of four pixels come straight from the four bits that each
// plane holds for them, plane 0's in the low nibble of the key and plane 1's in the high one.
struct NibbleTable {
  std::uint64_t entry[256];

  explicit NibbleTable(const Color16* palette) {
    for (int key = 0; key < 256; ++key) {
      std::uint64_t e = 0;
      for (int j = 0; j < 4; ++j) {
        const int index = ((key >> (3 - j)) & 1) | (((key >> (7 - j)) & 1) << 1);
        e |= static_cast<std::uint64_t>(palette[index]) << (16 * j);
      }
      entry[key] = e;
    }
  }

  void writeRow(unsigned plane0, unsigned plane1, Color16* out) const {
    const std::uint64_t left = entry[(plane0 >> 4) | (plane1 & 0xF0)];
    const std::uint64_t right = entry[(plane0 & 0x0F) | ((plane1 & 0x0F) << 4)];
    std::memcpy(out, &left, sizeof left);
    std::memcpy(out + 4, &right, sizeof right);
  }
};

#if QUILLET_SSE2
// Eight planes, SNES layout. Each 16-byte quarter k of a tile holds planes 2k and 2k + 1 of
// rows 0-7, one 16-bit lane per row. Reading the eight plane bytes of a row as an 8 x 8 bit
// matrix (plane p, bit b), the tile's transpose swaps bit b of plane p with bit p of plane b
// in three steps: within a lane (planes 2k, 2k + 1), then between quarters 0/1 and 2/3 (two
// planes apart), then 0/2 and 1/3 (four apart). Afterwards the low byte of quarter k's lane y
// is the index of pixel 7 - 2k of row y and the high byte that of pixel 6 - 2k.
struct EightPlaneQuarters {
  __m128i q[4];

  explicit EightPlaneQuarters(const std::uint8_t* tile) {
    for (int k = 0; k < 4; ++k) {
      q[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tile + 16 * k));
    }
    transpose(q);
  }

  // The three steps swap independent pairs of bit coordinates, so their order is free.
  static void transpose(__m128i (&q)[4]) {
    for (__m128i& v : q) swapWithin(v);
    swapBetween(q[0], q[1], 2, 0x3333);
    swapBetween(q[2], q[3], 2, 0x3333);
    swapBetween(q[0], q[2], 4, 0x0F0F);
    swapBetween(q[1], q[3], 4, 0x0F0F);
  }

  // Bit b + 1 of the low byte (plane 2k) with bit b of the high byte (plane 2k + 1), b even.
  static void swapWithin(__m128i& v) {
    const __m128i t = _mm_and_si128(_mm_xor_si128(v, _mm_srli_epi16(v, 7)), _mm_set1_epi16(0x00AA));
    v = _mm_xor_si128(v, _mm_xor_si128(t, _mm_slli_epi16(t, 7)));
  }

  // Bits b + s of `low`'s planes with bits b of `high`'s (planes s further on), for the bits
  // b that `mask` selects.
  static void swapBetween(__m128i& low, __m128i& high, int s, short mask) {
    const __m128i t =
        _mm_and_si128(_mm_xor_si128(_mm_srli_epi16(low, s), high), _mm_set1_epi16(mask));
    high = _mm_xor_si128(high, t);
    low = _mm_xor_si128(low, _mm_slli_epi16(t, s));
  }
};

// The colours of two rows of a tile from the 32-bit words at bit `shift` of quarters[2k]:
// word k holds the indices of pixels 7 - 2k and 6 - 2k of the upper row in its low half and
// of the lower row in its high half.
template <int K>
inline void insertQuarter(std::uint32_t w, const Color16* palette, __m128i& upper, __m128i& lower) {
  // The lane numbers must be constants, hence one instance per quarter.
  upper = _mm_insert_epi16(upper, palette[w & 0xFF], 7 - 2 * K);
  upper = _mm_insert_epi16(upper, palette[(w >> 8) & 0xFF], 6 - 2 * K);
  lower = _mm_insert_epi16(lower, palette[(w >> 16) & 0xFF], 7 - 2 * K);
  lower = _mm_insert_epi16(lower, palette[w >> 24], 6 - 2 * K);
}

// The 64 indices of a tile from its transposed quarters, pixel x of row y at 8y + x: lane y
// of quarter k holds pixels 7 - 2k (low byte) and 6 - 2k (high byte), so with each lane's bytes
// swapped, the lanes of quarters 3, 2, 1, 0 side by side make row y.
inline void storeEightPlaneIndices(const __m128i (&q)[4], std::uint8_t* out) {
  const auto swapped = [](__m128i v) {
    return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
  };
  const __m128i a = swapped(q[3]), b = swapped(q[2]), c = swapped(q[1]), d = swapped(q[0]);
  const __m128i abLow = _mm_unpacklo_epi16(a, b), abHigh = _mm_unpackhi_epi16(a, b);
  const __m128i cdLow = _mm_unpacklo_epi16(c, d), cdHigh = _mm_unpackhi_epi16(c, d);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi32(abLow, cdLow));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi32(abLow, cdLow));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32), _mm_unpacklo_epi32(abHigh, cdHigh));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 48), _mm_unpackhi_epi32(abHigh, cdHigh));
}

inline void lookUpRowPair(const std::uint64_t* quarters, int shift, const Color16* palette,
                          Color16* out) {
  __m128i upper = _mm_setzero_si128(), lower = _mm_setzero_si128();
  const auto word = [&](int k) { return static_cast<std::uint32_t>(quarters[2 * k] >> shift); };
  insertQuarter<0>(word(0), palette, upper, lower);
  insertQuarter<1>(word(1), palette, upper, lower);
  insertQuarter<2>(word(2), palette, upper, lower);
  insertQuarter<3>(word(3), palette, upper, lower);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), upper);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), lower);
}

// The colours of one tile from its transposed quarters, stored as 64-bit halves: half h of
// quarter k (at 2k + h) holds rows 4h to 4h + 3, two rows to each 32-bit word. Reading halves
// rather than words saves loads, which bound this loop along with the palette reads.
void lookUpEightPlaneTile(const std::uint64_t* halves, const Color16* palette, Color16* out) {
  lookUpRowPair(halves, 0, palette, out);
  lookUpRowPair(halves, 32, palette, out + 16);
  lookUpRowPair(halves + 1, 0, palette, out + 32);
  lookUpRowPair(halves + 1, 32, palette, out + 48);
}

// A few tiles are transposed into a small buffer before any is looked up: reading the
// halves back right after storing their vector stalls on the store.
template <bool Indexed>
void decodeEightPlaneTiles(const std::uint8_t* data, std::int32_t tiles, const Color16* palette,
                           Color16* out, std::uint8_t* indices) {
  constexpr int kBatch = 8;
  alignas(16) std::uint64_t halves[kBatch][8];
  for (std::int32_t first = 0; first < tiles; first += kBatch) {
    const int count = static_cast<int>(std::min<std::int32_t>(kBatch, tiles - first));
    for (int t = 0; t < count; ++t) {
      const EightPlaneQuarters quarters(data + 64 * (first + t));
      if constexpr (Indexed) {
        storeEightPlaneIndices(quarters.q, indices + 64 * static_cast<std::size_t>(first + t));
      }
      for (int k = 0; k < 4; ++k) {
        _mm_store_si128(reinterpret_cast<__m128i*>(halves[t] + 2 * k), quarters.q[k]);
      }
    }
    for (int t = 0; t < count; ++t) {
      lookUpEightPlaneTile(halves[t], palette, out + 64 * (first + t));
    }
  }
}
#endif

#if QUILLET_SSSE3
// Four planes, SNES layout: bytes 0-15 of a tile hold planes 0 and 1 of rows 0-7 (row y at 2y
// and 2y + 1), bytes 16-31 planes 2 and 3. Two rows at a time, each plane byte is copied to
// the eight pixels of its row, each pixel keeps its own bit of it as the plane's weight, and
// the 16 indices then take their colours by two shuffles of the palette's first 16 entries.
// The weight of one plane for 16 pixels: `which` picks each pixel's plane byte, `bits` its bit.
QUILLET_SHUFFLES inline __m128i planeWeight(__m128i planes, __m128i which, __m128i bits,
                                            char weight) {
  const __m128i set = _mm_cmpeq_epi8(_mm_and_si128(_mm_shuffle_epi8(planes, which), bits), bits);
  return _mm_and_si128(set, _mm_set1_epi8(weight));
}

template <bool Indexed>
QUILLET_SHUFFLES void decodeFourPlaneTilesShuffled(const std::uint8_t* data, std::int32_t tiles,
                                                   const Color16* palette, Color16* out,
                                                   std::uint8_t* indexOut) {
  alignas(16) std::uint8_t lowBytes[16], highBytes[16];  // palette[0..15] split into bytes
  for (int i = 0; i < 16; ++i) {
    lowBytes[i] = static_cast<std::uint8_t>(palette[i]);
    highBytes[i] = static_cast<std::uint8_t>(palette[i] >> 8);
  }
  const __m128i low = _mm_load_si128(reinterpret_cast<const __m128i*>(lowBytes));
  const __m128i high = _mm_load_si128(reinterpret_cast<const __m128i*>(highBytes));
  const __m128i bits = _mm_set1_epi64x(static_cast<long long>(0x0102040810204080ull));
  // The plane byte of rows y and y + 1 for each pixel: plane 2k + j is byte 2y + j.
  auto spread = [](int y, int j) {
    return _mm_unpacklo_epi64(_mm_set1_epi8(static_cast<char>(2 * y + j)),
                              _mm_set1_epi8(static_cast<char>(2 * y + 2 + j)));
  };
  const __m128i select[4][2] = {{spread(0, 0), spread(0, 1)},
                                {spread(2, 0), spread(2, 1)},
                                {spread(4, 0), spread(4, 1)},
                                {spread(6, 0), spread(6, 1)}};
  for (std::int32_t t = 0; t < tiles; ++t, data += 32, out += 64) {
    const __m128i planes01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    const __m128i planes23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16));
    for (int pair = 0; pair < 4; ++pair) {
      const __m128i indices =
          _mm_or_si128(_mm_or_si128(planeWeight(planes01, select[pair][0], bits, 1),
                                    planeWeight(planes01, select[pair][1], bits, 2)),
                       _mm_or_si128(planeWeight(planes23, select[pair][0], bits, 4),
                                    planeWeight(planes23, select[pair][1], bits, 8)));
      if constexpr (Indexed) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(indexOut + 64 * t + 16 * pair), indices);
      }
      const __m128i lo = _mm_shuffle_epi8(low, indices);
      const __m128i hi = _mm_shuffle_epi8(high, indices);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * pair), _mm_unpacklo_epi8(lo, hi));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * pair + 8), _mm_unpackhi_epi8(lo, hi));
    }
  }
}
#endif

// Decodes colours into `out` and, when Indexed, each pixel's colour index into `indices` (the
// same layout), in the one pass over the bytes.
template <int F, bool Fast, bool Indexed>
void decodeRows(const std::uint8_t* data, std::int32_t tiles, const Color16* palette, Color16* out,
                std::uint8_t* indices) {
#if QUILLET_SSSE3
  if constexpr (Fast && F == SnesFourBitplane) {
    static_assert(pairedPlanes(kTileFormats[F]) && kTileFormats[F].planeOffset[2] == 16);
    if (processorHasByteShuffles()) {
      decodeFourPlaneTilesShuffled<Indexed>(data, tiles, palette, out, indices);
      return;
    }
  }
#endif
#if QUILLET_SSE2
  if constexpr (Fast && F == SnesEightBitplane) {
    static_assert(pairedPlanes(kTileFormats[F]) && kTileFormats[F].planeOffset[2] == 16);
    decodeEightPlaneTiles<Indexed>(data, tiles, palette, out, indices);
    return;
  }
#endif
  constexpr const TileFormatRow& L = kTileFormats[F];
  if constexpr (L.planes != 0 && L.planes <= 2) {
    const NibbleTable colours(palette);
    for (std::int32_t t = 0; t < tiles; ++t, data += tileFormat(F).bytesPerTile, out += 64) {
      for (int y = 0; y < 8; ++y) {
        const unsigned plane1 = L.planes == 2 ? data[L.planeOffset[1] + L.rowStep * y] : 0;
        colours.writeRow(data[L.planeOffset[0] + L.rowStep * y], plane1, out + 8 * y);
        if constexpr (Indexed) {
          const std::uint64_t row = rowIndices<F>(data, y);
          std::memcpy(indices + 8 * y, &row, sizeof row);
        }
      }
      if constexpr (Indexed) indices += 64;
    }
  } else {
    const GroupTable<L.planes == 4 ? 4 : 8> colours(palette);
    for (std::int32_t t = 0; t < tiles; ++t, data += tileFormat(F).bytesPerTile, out += 64) {
      for (int y = 0; y < 8; ++y) {
        const std::uint64_t row = rowIndices<F>(data, y);
        colours.writeRow(row, out + 8 * y);
        if constexpr (Indexed) std::memcpy(indices + 8 * y, &row, sizeof row);
      }
      if constexpr (Indexed) indices += 64;
    }
  }
}

// Plane bytes from rows of indices that hold pixel x in byte 7 - x: bit p of every byte of
// `low` gives the low byte of the result (pixel 0 in bit 7), bit q of every byte of `high`
// the high byte.
inline unsigned planeWord(std::uint64_t low, int p, std::uint64_t high, int q) {
  // The multiply moves bit 0 of byte j to bit 56 + j; its partial products never overlap.
  const auto gather = [](std::uint64_t row, int bit) {
    return static_cast<unsigned>((((row >> bit) & 0x0101010101010101ull) * 0x0102040810204080ull) >>
                                 56);
  };
  return gather(low, p) | gather(high, q) << 8;
}

// The indices of one row of pixels, pixel x in byte 7 - x.
inline std::uint64_t reversedIndices(const Color16* px, const ColourLookup& lookup) {
  std::uint64_t row = 0;
  for (int x = 0; x < 8; ++x) row |= static_cast<std::uint64_t>(lookup[px[x]]) << (8 * (7 - x));
  return row;
}

// kPlaneBits[x][i]: colour index i at pixel x of a row as plane bits, bit p of i at bit 7 - x
// of byte p. The ORed entries of a row's eight pixels are its plane bytes, plane p in byte p.
constexpr std::array<std::array<std::uint64_t, 256>, 8> makePlaneBits() {
  std::array<std::array<std::uint64_t, 256>, 8> t{};
  for (int x = 0; x < 8; ++x) {
    for (int i = 0; i < 256; ++i) {
      for (int p = 0; p < 8; ++p) {
        t[x][i] |= static_cast<std::uint64_t>((i >> p) & 1) << (8 * p + 7 - x);
      }
    }
  }
  return t;
}
constexpr std::array<std::array<std::uint64_t, 256>, 8> kPlaneBits = makePlaneBits();

// The plane bytes of one row of pixels, plane p in byte p.
inline std::uint64_t rowPlanes(const Color16* px, const ColourLookup& lookup) {
  std::uint64_t planes = 0;
  for (int x = 0; x < 8; ++x) planes |= kPlaneBits[x][lookup[px[x]]];
  return planes;
}

template <int F>
void encodeRows(const Color16* in, std::int32_t tiles, const ColourLookup& lookup,
                std::uint8_t* data) {
  constexpr const TileFormatRow& L = kTileFormats[F];
  for (std::int32_t t = 0; t < tiles; ++t, data += tileFormat(F).bytesPerTile, in += 64) {
    if constexpr (L.planes == 0) {
      for (int y = 0; y < 8; ++y) {  // Mode 7 stores the indices themselves
        std::uint64_t row = 0;
        for (int x = 0; x < 8; ++x) {
          row |= static_cast<std::uint64_t>(lookup[in[8 * y + x]]) << (8 * x);
        }
        std::memcpy(data + 8 * y, &row, sizeof row);
      }
    } else if constexpr (L.planes >= 4) {
      // One or two planes take a few bit gathers from each row's indices; with four or eight,
      // a table entry per pixel that sets its bit in every plane at once measured faster.
      static_assert(pairedPlanes(L));
      for (int y = 0; y < 8; ++y) {
        const std::uint64_t planes = rowPlanes(in + 8 * y, lookup);
        // SNES: planes p and p + 1 of row y are the 16-bit word at planeOffset[p] + 2y.
        for (int p = 0; p < L.planes; p += 2) {
          const auto pair = static_cast<std::uint16_t>(planes >> (8 * p));
          std::memcpy(data + L.planeOffset[p] + 2 * y, &pair, sizeof pair);
        }
      }
    } else if constexpr (pairedPlanes(L)) {
      for (int y = 0; y < 8; ++y) {
        const std::uint64_t row = reversedIndices(in + 8 * y, lookup);
        const auto word = static_cast<std::uint16_t>(planeWord(row, 0, row, 1));
        std::memcpy(data + L.planeOffset[0] + 2 * y, &word, sizeof word);
      }
    } else {
      // NES: rows y and y + 1 of plane p are the 16-bit word at planeOffset[p] + y.
      static_assert(L.rowStep == 1);
      for (int y = 0; y < 8; y += 2) {
        const std::uint64_t row = reversedIndices(in + 8 * y, lookup);
        const std::uint64_t next = reversedIndices(in + 8 * y + 8, lookup);
        for (int p = 0; p < L.planes; ++p) {
          const auto word = static_cast<std::uint16_t>(planeWord(row, p, next, p));
          std::memcpy(data + L.planeOffset[p] + y, &word, sizeof word);
        }
      }
    }
  }
}

using RowDecoder = void (*)(const std::uint8_t*, std::int32_t, const Color16*, Color16*,
                            std::uint8_t*);
using RowEncoder = void (*)(const Color16*, std::int32_t, const ColourLookup&, std::uint8_t*);
template <bool Fast, bool Indexed>
constexpr RowDecoder kDecoders[kTileFormatCount] = {
    decodeRows<0, Fast, Indexed>, decodeRows<1, Fast, Indexed>, decodeRows<2, Fast, Indexed>,
    decodeRows<3, Fast, Indexed>, decodeRows<4, Fast, Indexed>, decodeRows<5, Fast, Indexed>};
// Indices only: every layout through rowIndices, one 64-bit row of eight indices at a time.
template <int F>
void decodeIndexRows(const std::uint8_t* data, std::int32_t tiles, std::uint8_t* out) {
  for (std::int32_t t = 0; t < tiles; ++t, data += tileFormat(F).bytesPerTile, out += 64) {
    for (int y = 0; y < 8; ++y) {
      const std::uint64_t row = rowIndices<F>(data, y);
      std::memcpy(out + 8 * y, &row, sizeof row);
    }
  }
}
using IndexDecoder = void (*)(const std::uint8_t*, std::int32_t, std::uint8_t*);
constexpr IndexDecoder kIndexDecoders[kTileFormatCount] = {decodeIndexRows<0>, decodeIndexRows<1>,
                                                           decodeIndexRows<2>, decodeIndexRows<3>,
                                                           decodeIndexRows<4>, decodeIndexRows<5>};
constexpr RowEncoder kEncoders[kTileFormatCount] = {encodeRows<0>, encodeRows<1>, encodeRows<2>,
                                                    encodeRows<3>, encodeRows<4>, encodeRows<5>};

std::int32_t tileCount(std::int32_t bankBytes, TileFormat format) {
  if (bankBytes <= 0) return 0;
  return (bankBytes + tileFormat(format).bytesPerTile - 1) / tileFormat(format).bytesPerTile;
}

bool validFormat(int format) {
  return format >= 0 && format < kTileFormatCount;
}

template <bool Fast>
std::int32_t decode(const std::uint8_t* tileData, std::int32_t bankBytes, TileFormat format,
                    const Color16* palette, Color16* pixels, std::uint8_t* indices) {
  if (!validFormat(format) || palette == nullptr) return 0;
  const std::int32_t tiles = tileCount(bankBytes, format);
  if (indices != nullptr) {
    kDecoders<Fast, true>[format](tileData, tiles, palette, pixels, indices);
  } else {
    kDecoders<Fast, false>[format](tileData, tiles, palette, pixels, nullptr);
  }
  return tiles * 64;
}

void encode(const Color16* pixels, std::int32_t bankBytes, TileFormat format,
            const Color16* palette, std::uint8_t* tileData) {
  if (!validFormat(format) || palette == nullptr) return;
  const std::int32_t tiles = tileCount(bankBytes, format);
  if (tiles == 0) return;
  const ColourLookup lookup(palette);
  kEncoders[format](pixels, tiles, lookup, tileData);
}

}  // namespace

std::uint8_t packPlane(const std::uint8_t* indices, int p) {
  std::uint8_t byte = 0;
  for (int x = 0; x < 8; ++x) byte |= static_cast<std::uint8_t>(((indices[x] >> p) & 1) << (7 - x));
  return byte;
}

std::int32_t decodeBank(const std::uint8_t* tileData, std::int32_t bankBytes, TileFormat format,
                        const Color16* palette, Color16* pixels) {
  return decode<true>(tileData, bankBytes, format, palette, pixels, nullptr);
}

std::int32_t decodeBank(const std::uint8_t* tileData, std::int32_t bankBytes, TileFormat format,
                        const Color16* palette, Color16* pixels, std::uint8_t* indices) {
  return decode<true>(tileData, bankBytes, format, palette, pixels, indices);
}

std::int32_t decodeBankPlain(const std::uint8_t* tileData, std::int32_t bankBytes,
                             TileFormat format, const Color16* palette, Color16* pixels) {
  return decode<false>(tileData, bankBytes, format, palette, pixels, nullptr);
}

std::int32_t decodeBankPlain(const std::uint8_t* tileData, std::int32_t bankBytes,
                             TileFormat format, const Color16* palette, Color16* pixels,
                             std::uint8_t* indices) {
  return decode<false>(tileData, bankBytes, format, palette, pixels, indices);
}

void encodeBank(const Color16* pixels, std::int32_t bankBytes, TileFormat format,
                const Color16* palette, std::uint8_t* tileData) {
  encode(pixels, bankBytes, format, palette, tileData);
}

std::int32_t decodeTileIndices(const std::uint8_t* tileData, std::int32_t bankBytes,
                               TileFormat format, std::uint8_t* indices) {
  if (!validFormat(format)) return 0;
  const std::int32_t tiles = tileCount(bankBytes, format);
  kIndexDecoders[format](tileData, tiles, indices);
  return tiles * 64;
}

void encodeTileIndices(const std::uint8_t* indices, std::int32_t tiles, TileFormat format,
                       std::uint8_t* tileData) {
  if (!validFormat(format) || tiles <= 0) return;
  // The encoder takes colours; a table whose entry i is i makes every colour its own index.
  static const std::array<Color16, 256> identity = [] {
    std::array<Color16, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<Color16>(i);
    return t;
  }();
  const std::uint8_t mask = static_cast<std::uint8_t>((1u << tileFormat(format).bitsPerPixel) - 1);
  std::vector<Color16> colours(static_cast<std::size_t>(tiles) * 64);
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = indices[i] & mask;
  encodeBank(colours.data(), tiles * tileFormat(format).bytesPerTile, format, identity.data(),
             tileData);
}

}  // namespace quillet
