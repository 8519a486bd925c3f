#include "engine/TileCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#include "core/EditorState.h"
#include "engine/ColourLookup.h"
#include "engine/PixelOps.h"

namespace quillet {
namespace {

// Rows of eight pixels are handled as 64-bit words, pixel x in byte (or colour) x.
static_assert(std::endian::native == std::endian::little);

// Where the rows of each bitplane lie within one tile. Planar formats have `planes` planes,
// plane p's row y at planeOffset[p] + rowStep * y; Mode 7 has no planes (one byte per pixel).
struct TileLayout {
  std::uint8_t planes = 0;
  std::uint8_t rowStep = 0;
  std::uint8_t planeOffset[8] = {};
};

constexpr TileLayout makeLayout(TileFormat format) {
  TileLayout l;
  const bool nes = format == NesOneBitplane || format == NesTwoBitplane;
  l.planes = format == SnesMode7 ? 0 : bitsPerPixel[format];
  l.rowStep = nes ? 1 : 2;  // NES keeps a plane's rows together, SNES interleaves plane pairs
  for (int p = 0; p < l.planes; ++p) {
    l.planeOffset[p] = static_cast<std::uint8_t>(nes ? 8 * p : planeOffsets[p]);
  }
  return l;
}

constexpr TileLayout kLayouts[kTileFormatCount] = {
    makeLayout(NesOneBitplane),   makeLayout(NesTwoBitplane),    makeLayout(SnesTwoBitplane),
    makeLayout(SnesFourBitplane), makeLayout(SnesEightBitplane), makeLayout(SnesMode7)};

// kSpread[b] holds bit (7 - x) of b in byte x: one plane byte spread over eight pixel bytes.
constexpr std::array<std::uint64_t, 256> makeSpread() {
  std::array<std::uint64_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    for (int x = 0; x < 8; ++x) t[b] |= static_cast<std::uint64_t>((b >> (7 - x)) & 1) << (8 * x);
  }
  return t;
}
constexpr std::array<std::uint64_t, 256> kSpread = makeSpread();

// The plane bytes of one tile row, plane p in byte p.
template <int F>
inline std::uint64_t loadPlanes(const std::uint8_t* tile, int y) {
  constexpr TileLayout L = kLayouts[F];
  std::uint64_t planes = 0;
  for (int p = 0; p < L.planes; ++p) {
    planes |= static_cast<std::uint64_t>(tile[L.planeOffset[p] + L.rowStep * y]) << (8 * p);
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
  constexpr TileLayout L = kLayouts[F];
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

// Bit p of each of the eight index bytes of `row` (pixel x in byte x), pixel 0 in bit 7.
// The multiply moves bit 0 of byte x to bit 63 - x; all partial products are distinct bits.
inline std::uint8_t gatherPlane(std::uint64_t row, int p) {
  const std::uint64_t bits = (row >> p) & 0x0101010101010101ull;
  return static_cast<std::uint8_t>((bits * 0x8040201008040201ull) >> 56);
}

// The colours of a row are looked up in groups: a group of pixels whose indices fit one byte
// (four 2-bit, two 4-bit or one 8-bit index) takes its colours from one table entry.
template <int Bits>
struct GroupTable {
  static constexpr int kPixels = 8 / Bits;
  static constexpr int kGroups = 8 / kPixels;
  using Entry = std::conditional_t<kPixels == 4, std::uint64_t,
                                   std::conditional_t<kPixels == 2, std::uint32_t, std::uint16_t>>;
  Entry entry[256];

  explicit GroupTable(const Color16* palette) {
    for (int key = 0; key < 256; ++key) {
      Entry e = 0;
      for (int j = 0; j < kPixels; ++j) {
        e |= static_cast<Entry>(static_cast<Entry>(palette[(key >> (Bits * j)) & ((1 << Bits) - 1)])
                                << (16 * j));
      }
      entry[key] = e;
    }
  }

  // Packs the index bytes of a row (each below 2^Bits) into group keys, group g in byte
  // g * kPixels.
  static std::uint64_t keys(std::uint64_t row) {
    if constexpr (Bits == 2) {
      row |= row >> 6;
      row |= row >> 12;
    } else if constexpr (Bits == 4) {
      row |= row >> 4;
    }
    return row;
  }

  void writeRow(std::uint64_t row, Color16* out) const {
    const std::uint64_t k = keys(row);
    for (int g = 0; g < kGroups; ++g) {
      const Entry e = entry[(k >> (8 * kPixels * g)) & 0xFF];
      std::memcpy(out + kPixels * g, &e, sizeof e);
    }
  }
};

constexpr int groupBits(int format) {
  return bitsPerPixel[format] <= 2 ? 2 : bitsPerPixel[format];
}

template <int F>
void decodeRows(const std::uint8_t* data, std::int32_t tiles, const Color16* palette,
                Color16* out) {
  const GroupTable<groupBits(F)> colours(palette);
  for (std::int32_t t = 0; t < tiles; ++t, data += bytesPerTile[F], out += 64) {
    for (int y = 0; y < 8; ++y) colours.writeRow(rowIndices<F>(data, y), out + 8 * y);
  }
}

template <int F>
void encodeRows(const Color16* in, std::int32_t tiles, const ColourLookup& lookup,
                std::uint8_t* data) {
  constexpr TileLayout L = kLayouts[F];
  for (std::int32_t t = 0; t < tiles; ++t, data += bytesPerTile[F], in += 64) {
    for (int y = 0; y < 8; ++y) {
      const Color16* px = in + 8 * y;
      std::uint64_t row = 0;
      for (int x = 0; x < 8; ++x) row |= static_cast<std::uint64_t>(lookup[px[x]]) << (8 * x);
      if constexpr (L.planes == 0) {
        std::memcpy(data + 8 * y, &row, sizeof row);  // Mode 7 stores the indices themselves
      } else if constexpr (L.planes <= 4) {
        for (int p = 0; p < L.planes; ++p) {
          data[L.planeOffset[p] + L.rowStep * y] = gatherPlane(row, p);
        }
      } else {
        // Pixel x into byte 7 - x; the transpose then leaves plane p in byte p, pixel 0 in bit 7.
        const std::uint64_t planes = transpose8x8(__builtin_bswap64(row));
        for (int p = 0; p < L.planes; ++p) {
          data[L.planeOffset[p] + L.rowStep * y] = static_cast<std::uint8_t>(planes >> (8 * p));
        }
      }
    }
  }
}

using RowDecoder = void (*)(const std::uint8_t*, std::int32_t, const Color16*, Color16*);
using RowEncoder = void (*)(const Color16*, std::int32_t, const ColourLookup&, std::uint8_t*);
constexpr RowDecoder kDecoders[kTileFormatCount] = {decodeRows<0>, decodeRows<1>, decodeRows<2>,
                                                    decodeRows<3>, decodeRows<4>, decodeRows<5>};
constexpr RowEncoder kEncoders[kTileFormatCount] = {encodeRows<0>, encodeRows<1>, encodeRows<2>,
                                                    encodeRows<3>, encodeRows<4>, encodeRows<5>};

std::int32_t tileCount(std::int32_t bankBytes, TileFormat format) {
  if (bankBytes <= 0) return 0;
  return (bankBytes + bytesPerTile[format] - 1) / bytesPerTile[format];
}

bool validFormat(int format) {
  return format >= 0 && format < kTileFormatCount;
}

// Tiles of bank b that both of its buffers have room for; ceil(bankBytes / bytesPerTile) in
// any state that keeps the buffer invariants.
std::int32_t bankTiles(const EditorState& state, int b) {
  const TileMap& bank = state.tileBanks[b];
  const auto format = static_cast<TileFormat>(bank.format);
  const std::size_t byData = bank.tileData.size() / bytesPerTile[format];
  const std::size_t byPixels = state.bankPixels[b].size() / 64;
  return static_cast<std::int32_t>(std::min<std::size_t>(
      {static_cast<std::size_t>(tileCount(state.bankBytes[b], format)), byData, byPixels}));
}

}  // namespace

std::uint8_t packPlane(const std::uint8_t* indices, int p) {
  std::uint8_t byte = 0;
  for (int x = 0; x < 8; ++x) byte |= static_cast<std::uint8_t>(((indices[x] >> p) & 1) << (7 - x));
  return byte;
}

std::int32_t decodeTiles(const std::uint8_t* tileData, std::int32_t bankBytes, TileFormat format,
                         const Color16* palette, Color16* pixels) {
  if (!validFormat(format) || palette == nullptr) return 0;
  const std::int32_t tiles = tileCount(bankBytes, format);
  kDecoders[format](tileData, tiles, palette, pixels);
  return tiles * 64;
}

void encodeTiles(const Color16* pixels, std::int32_t bankBytes, TileFormat format,
                 const Color16* palette, std::uint8_t* tileData) {
  if (!validFormat(format) || palette == nullptr) return;
  const std::int32_t tiles = tileCount(bankBytes, format);
  const ColourLookup& lookup = colourLookupFor(palette);
  kEncoders[format](pixels, tiles, lookup, tileData);
}

void decodeBank(EditorState& state, int b) {
  if (b < 0 || b > 1) return;
  TileMap& bank = state.tileBanks[b];
  if (!validFormat(bank.format) || state.activePalette == nullptr) {
    state.bankPixelCount[b] = 0;
    return;
  }
  const std::int32_t tiles = bankTiles(state, b);
  // Passing whole tiles' worth of bytes keeps the decode inside both buffers.
  state.bankPixelCount[b] =
      tiles == 0 ? 0
                 : decodeTiles(bank.tileData.data(), tiles * bytesPerTile[bank.format],
                               static_cast<TileFormat>(bank.format), state.activePalette,
                               state.bankPixels[b].data());
}

void encodeBank(EditorState& state, int b) {
  if (b < 0 || b > 1) return;
  TileMap& bank = state.tileBanks[b];
  if (!validFormat(bank.format) || state.activePalette == nullptr) return;
  const std::int32_t tiles = bankTiles(state, b);
  if (tiles == 0) return;
  encodeTiles(state.bankPixels[b].data(), tiles * bytesPerTile[bank.format],
              static_cast<TileFormat>(bank.format), state.activePalette, bank.tileData.data());
}

}  // namespace quillet
