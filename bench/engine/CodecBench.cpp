// decodeBank (colours and indices, as the editor decodes a bank) and encodeBank of banks of 4,
// 16 and 64 KiB in every format: each decode against a memcpy of every byte it writes (a colour
// and an index a pixel), each encode against a memcpy of the colours it reads; every 64 KiB
// decode against the plain table-driven path, which a fast path must beat twice over (encoding
// has no fast path). The 8-bit encodes beside the linear colour search of the test code, and the
// copies of several sizes beside one another, are context: they tell of the test code and the
// machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "CopyBaseline.h"
#include "core/EditorState.h"
#include "engine/PlainPaths.h"
#include "engine/TileCodec.h"
#include "support/ReferenceEngine.h"

namespace quillet {
namespace {

std::string kib(std::size_t bytes) {
  return std::to_string(bytes / 1024) + "K";
}

std::size_t pixelBytes(int bankBytes, int format) {
  return static_cast<std::size_t>(bankBytes / tileFormat(format).bytesPerTile) * 64 *
         sizeof(Color16);
}
// What a decode writes: a colour and an index for each pixel.
std::size_t decodedBytes(int bankBytes, int format) {
  return pixelBytes(bankBytes, format) / sizeof(Color16) * (sizeof(Color16) + 1);
}

// A bank of random bytes with buffers of the sizes the tile loader gives it, decoded once so
// that every pixel holds a colour of the palette.
struct BenchBank {
  int bankBytes;
  TileFormat format;
  const Color16* palette = defaultPalette.data();
  std::vector<std::uint8_t> tileData;
  std::vector<Color16> pixels;
  std::vector<std::uint8_t> indices;

  BenchBank(int bytes, TileFormat f)
      : bankBytes(bytes),
        format(f),
        tileData(2 * static_cast<std::size_t>(bytes)),
        pixels(64 * static_cast<std::size_t>((bytes + 7) / 8)),
        indices(pixels.size()) {
    std::mt19937 random(1234);
    for (int i = 0; i < bytes; ++i) tileData[i] = static_cast<std::uint8_t>(random());
    decodeBank(tileData.data(), bankBytes, format, palette, pixels.data(), indices.data());
  }
};

using Decoder = std::int32_t (*)(const std::uint8_t*, std::int32_t, TileFormat, const Color16*,
                                 Color16*, std::uint8_t*);
constexpr Decoder kDecode = decodeBank;
constexpr Decoder kDecodePlain = decodeBankPlain;
using Encoder = void (*)(const Color16*, std::int32_t, TileFormat, const Color16*, std::uint8_t*);

void runDecode(benchmark::State& st, int bankBytes, TileFormat format, Decoder decode) {
  BenchBank b(bankBytes, format);
  for (auto _ : st) {
    decode(b.tileData.data(), b.bankBytes, b.format, b.palette, b.pixels.data(), b.indices.data());
    benchmark::DoNotOptimize(b.pixels.data());
    benchmark::DoNotOptimize(b.indices.data());
    benchmark::ClobberMemory();
  }
}

void runEncode(benchmark::State& st, int bankBytes, TileFormat format, Encoder encode) {
  BenchBank b(bankBytes, format);
  for (auto _ : st) {
    encode(b.pixels.data(), b.bankBytes, b.format, b.palette, b.tileData.data());
    benchmark::DoNotOptimize(b.tileData.data());
    benchmark::ClobberMemory();
  }
}

// The most time each 64 KiB decode may take, in copies of what it writes, and each encode, in
// copies of what it reads: about 1.8 times what they take, so that a path twice as slow fails,
// by format.
constexpr double kDecodeLimit[kTileFormatCount] = {2.4, 5.3, 5.4, 7.8, 18.5, 14.4};
constexpr double kEncodeLimit[kTileFormatCount] = {8.9, 20.0, 22.0, 29.0, 35.0, 21.0};

// The cases that have a processor-specific fast path in this build.
constexpr const char* kFastPathCases[] = {"decode/snes4/64K", "decode/snes8/64K"};

// Registered format by format, each baseline next to the cases measured against it, so that
// a change in the machine's load between them moves both alike.
bool registerCodecBenchmarks() {
  std::vector<std::size_t> copySizes;
  for (int f = 0; f < kTileFormatCount; ++f) {
    const auto format = static_cast<TileFormat>(f);
    const std::string base = tileFormat(f).name + std::string("/");
    for (int k : {4, 16}) {
      const std::string size = std::to_string(k) + "K";
      benchmark::RegisterBenchmark(("decode/" + base + size).c_str(), runDecode, k * 1024, format,
                                   kDecode);
      benchmark::RegisterBenchmark(("encode/" + base + size).c_str(), runEncode, k * 1024, format,
                                   encodeBank);
    }
    const std::string copy = "memcpy/" + kib(pixelBytes(65536, f));
    const std::string decodedCopy = "memcpy/" + kib(decodedBytes(65536, f));
    for (const std::size_t bytes : {pixelBytes(65536, f), decodedBytes(65536, f)}) {
      if (std::find(copySizes.begin(), copySizes.end(), bytes) == copySizes.end()) {
        copySizes.push_back(bytes);
        benchmark::RegisterBenchmark(("memcpy/" + kib(bytes)).c_str(), bench::runMemcpy, bytes);
      }
    }
    for (bool plain : {false, true}) {
      const std::string tail = plain ? "64K/plain" : "64K";
      benchmark::RegisterBenchmark(("decode/" + base + tail).c_str(), runDecode, 65536, format,
                                   plain ? kDecodePlain : kDecode);
    }
    benchmark::RegisterBenchmark(("encode/" + base + "64K").c_str(), runEncode, 65536, format,
                                 encodeBank);
    bench::registerRatioTarget("decode/" + base + "64K", decodedCopy, kDecodeLimit[f]);
    bench::registerRatioTarget("encode/" + base + "64K", copy, kEncodeLimit[f]);
    if (tileFormat(f).bitsPerPixel == 8) {
      const std::string linear = "encode/" + base + "64K/linear";
      benchmark::RegisterBenchmark(linear.c_str(), runEncode, 65536, format, encodeTilesReference);
      bench::registerContextRow("encode/" + base + "64K", linear, "the test code's search");
    }
  }
  // The copies against the largest: a smaller one should cost no more per byte, unless the
  // buffers alias. This tells of the machine and of CopyBaseline, not of Quillet.
  const std::size_t largest = *std::max_element(copySizes.begin(), copySizes.end());
  for (std::size_t bytes : copySizes) {
    if (bytes == largest) continue;
    bench::registerContextRow("memcpy/" + kib(bytes), "memcpy/" + kib(largest),
                              "the machine's copy");
  }
  // Each fast path must earn its place: at least twice as fast as the plain path.
  for (const char* name : kFastPathCases) {
    bench::registerSpeedupTarget(name, std::string(name) + "/plain", 2.0, "fast path");
  }
  // Costs must grow in step with the bank: 16 times the bytes, at most 22 times the time (they
  // take 10-17 times). These rows watch the growth, not the speed, which the rows above watch.
  for (const char* op : {"decode/", "encode/"}) {
    for (int f = 0; f < kTileFormatCount; ++f) {
      const std::string base = std::string(op) + tileFormat(f).name + "/";
      bench::registerRatioTarget(base + "64K", base + "4K", 22.0, "linear: 16x the bytes");
    }
  }
  return true;
}

[[maybe_unused]] const bool registered = registerCodecBenchmarks();

}  // namespace
}  // namespace quillet
