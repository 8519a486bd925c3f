#include "formats/PngWriter.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace quillet {
namespace {

// libdeflate's level 6 writes files a little smaller than zlib's default and several times
// faster; the levels above it cost much more time for a few per cent.
constexpr int kCompressionLevel = 6;

enum Filter : std::uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                             static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  out.insert(out.end(), b, b + 4);
}

// A chunk: its length, type, data and the CRC of type and data.
void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
              std::size_t size) {
  putBigEndian(out, static_cast<std::uint32_t>(size));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  putBigEndian(out, static_cast<std::uint32_t>(libdeflate_crc32(0, out.data() + typeAt, size + 4)));
}

std::uint8_t paethOf(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Row `row` of true colour (3 bytes a pixel) filtered with `F` into `out`, without the filter
// byte; `prior` is the row above (zeros for the first). Gives the sum of the filtered bytes taken
// as signed values: the smaller, the better the row packs, as libpng picks its filters.
template <Filter F>
std::size_t filterRow(const std::uint8_t* row, const std::uint8_t* prior, std::size_t size,
                      std::uint8_t* out) {
  constexpr std::size_t kStep = 3;
  std::size_t cost = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const int left = i >= kStep ? row[i - kStep] : 0;
    int predicted = 0;
    if constexpr (F == Sub) {
      predicted = left;
    } else if constexpr (F == Up) {
      predicted = prior[i];
    } else if constexpr (F == Average) {
      predicted = (left + prior[i]) / 2;
    } else if constexpr (F == Paeth) {
      predicted = paethOf(left, prior[i], i >= kStep ? prior[i - kStep] : 0);
    }
    const auto v = static_cast<std::uint8_t>(row[i] - predicted);
    out[i] = v;
    cost += static_cast<std::size_t>(std::abs(static_cast<std::int8_t>(v)));
  }
  return cost;
}

using RowFilter = std::size_t (*)(const std::uint8_t*, const std::uint8_t*, std::size_t,
                                  std::uint8_t*);
// Up first: the rows of a picture drawn at 2:1 or 4:1 repeat, and a row of zeros packs best.
constexpr std::pair<Filter, RowFilter> kFilters[] = {{Up, filterRow<Up>},
                                                     {None, filterRow<None>},
                                                     {Sub, filterRow<Sub>},
                                                     {Average, filterRow<Average>},
                                                     {Paeth, filterRow<Paeth>}};

// The picture's rows, each after its filter byte: every filter tried on true colour, none on
// indices (whose neighbouring values mean nothing to one another).
std::vector<std::uint8_t> filteredRows(int width, int height, const std::uint8_t* pixels,
                                       std::size_t step) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * step;
  std::vector<std::uint8_t> out((rowBytes + 1) * static_cast<std::size_t>(height));
  const std::vector<std::uint8_t> zeros(rowBytes, 0);
  std::vector<std::uint8_t> trial(rowBytes), chosen(rowBytes);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * rowBytes;
    const std::uint8_t* prior = y > 0 ? row - rowBytes : zeros.data();
    std::uint8_t* dst = out.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
    if (step == 1) {
      dst[0] = None;
      std::memcpy(dst + 1, row, rowBytes);
      continue;
    }
    std::size_t best = SIZE_MAX;
    for (const auto& [filter, apply] : kFilters) {
      const std::size_t cost = apply(row, prior, rowBytes, trial.data());
      if (cost < best) {
        best = cost;
        dst[0] = filter;
        std::swap(trial, chosen);
      }
      if (cost == 0) break;
    }
    std::memcpy(dst + 1, chosen.data(), rowBytes);
  }
  return out;
}

struct CompressorFree {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* pixels,
                                    std::size_t step, const Rgb888* table, int colours) {
  if (width <= 0 || height <= 0 || pixels == nullptr) return {};
  try {
    const std::vector<std::uint8_t> rows = filteredRows(width, height, pixels, step);
    const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
        libdeflate_alloc_compressor(kCompressionLevel));
    if (!compressor) return {};
    std::vector<std::uint8_t> idat(libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
    const std::size_t packed = libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(),
                                                        idat.data(), idat.size());
    if (packed == 0) return {};

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.reserve(packed + 1024);
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    // 8 bits a sample, true colour (2) or indexed (3), deflate, adaptive filters, no interlace.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(step == 3 ? 2 : 3), 0, 0, 0});
    putChunk(png, "IHDR", header.data(), header.size());
    if (table) {
      std::vector<std::uint8_t> plte;
      for (int i = 0; i < colours; ++i)
        plte.insert(plte.end(), {table[i].r, table[i].g, table[i].b});
      putChunk(png, "PLTE", plte.data(), plte.size());
    }
    putChunk(png, "IDAT", idat.data(), packed);
    putChunk(png, "IEND", nullptr, 0);
    return png;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace

std::vector<std::uint8_t> encodeRgbPng(int width, int height, const std::uint8_t* rgb) {
  return encodePng(width, height, rgb, 3, nullptr, 0);
}

std::vector<std::uint8_t> encodeIndexedPng(int width, int height, const std::uint8_t* indices,
                                           const Rgb888* table, int colours) {
  if (table == nullptr || colours < 1 || colours > 256) return {};
  return encodePng(width, height, indices, 1, table, colours);
}

}  // namespace quillet
