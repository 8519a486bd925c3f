// decodeBank and encodeBank of banks of 4, 16 and 64 KiB in every format, against a memcpy of
// the pixels they write or read; the 8-bit encodes also against the linear colour search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "core/EditorState.h"
#include "engine/ReferenceEngine.h"
#include "engine/TileCodec.h"

namespace quillet {
namespace {

const char* const kFormatNames[kTileFormatCount] = {"nes1",  "nes2",  "snes2",
                                                    "snes4", "snes8", "mode7"};
std::string kib(std::size_t bytes) {
  return std::to_string(bytes / 1024) + "K";
}

std::size_t pixelBytes(int bankBytes, int format) {
  return static_cast<std::size_t>(bankBytes / bytesPerTile[format]) * 64 * sizeof(Color16);
}

// A bank of random bytes with the buffers the tile loader gives it, decoded once so that
// every pixel holds a colour of the palette.
struct BenchBank {
  EditorState state;

  BenchBank(int bankBytes, TileFormat format) {
    std::mt19937 random(1234);
    state.bankBytes[0] = bankBytes;
    state.activePalette = defaultPalette.data();
    TileMap& bank = state.tileBanks[0];
    bank.format = format;
    bank.tileData.resize(2 * static_cast<std::size_t>(bankBytes));
    for (int i = 0; i < bankBytes; ++i) bank.tileData[i] = static_cast<std::uint8_t>(random());
    state.bankPixels[0].assign(64 * static_cast<std::size_t>((bankBytes + 7) / 8), 0);
    decodeBank(state, 0);
  }
};

void runMemcpy(benchmark::State& st, std::size_t bytes) {
  std::vector<std::uint8_t> src(bytes, 1), dst(bytes);
  for (auto _ : st) {
    std::memcpy(dst.data(), src.data(), bytes);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations()) * bytes);
}

void runDecode(benchmark::State& st, int bankBytes, TileFormat format) {
  BenchBank b(bankBytes, format);
  for (auto _ : st) {
    decodeBank(b.state, 0);
    benchmark::DoNotOptimize(b.state.bankPixels[0].data());
    benchmark::ClobberMemory();
  }
}

void runEncode(benchmark::State& st, int bankBytes, TileFormat format) {
  BenchBank b(bankBytes, format);
  for (auto _ : st) {
    encodeBank(b.state, 0);
    benchmark::DoNotOptimize(b.state.tileBanks[0].tileData.data());
    benchmark::ClobberMemory();
  }
}

void runEncodeLinear(benchmark::State& st, int bankBytes, TileFormat format) {
  BenchBank b(bankBytes, format);
  for (auto _ : st) {
    encodeTilesReference(b.state.bankPixels[0].data(), bankBytes, format, b.state.activePalette,
                         b.state.tileBanks[0].tileData.data());
    benchmark::DoNotOptimize(b.state.tileBanks[0].tileData.data());
    benchmark::ClobberMemory();
  }
}

// Registered format by format, each baseline next to the cases measured against it, so that
// a change in the machine's load between them moves both alike.
bool registerCodecBenchmarks() {
  std::vector<std::size_t> copySizes;
  for (int f = 0; f < kTileFormatCount; ++f) {
    const auto format = static_cast<TileFormat>(f);
    const std::string base = kFormatNames[f] + std::string("/");
    for (int k : {4, 16}) {
      const std::string size = std::to_string(k) + "K";
      benchmark::RegisterBenchmark(("decode/" + base + size).c_str(), runDecode, k * 1024, format);
      benchmark::RegisterBenchmark(("encode/" + base + size).c_str(), runEncode, k * 1024, format);
    }
    const std::size_t bytes = pixelBytes(65536, f);
    const std::string copy = "memcpy/" + kib(bytes);
    if (std::find(copySizes.begin(), copySizes.end(), bytes) == copySizes.end()) {
      copySizes.push_back(bytes);
      benchmark::RegisterBenchmark(copy.c_str(), runMemcpy, bytes);
    }
    benchmark::RegisterBenchmark(("decode/" + base + "64K").c_str(), runDecode, 65536, format);
    benchmark::RegisterBenchmark(("encode/" + base + "64K").c_str(), runEncode, 65536, format);
    bench::registerRatioTarget("decode/" + base + "64K", copy, 8.0);
    bench::registerRatioTarget("encode/" + base + "64K", copy, 12.0);
    if (bitsPerPixel[f] == 8) {
      const std::string linear = "encode/" + base + "64K/linear";
      benchmark::RegisterBenchmark(linear.c_str(), runEncodeLinear, 65536, format);
      bench::registerSpeedupTarget("encode/" + base + "64K", linear, 20.0);
    }
  }
  // Costs must grow in step with the bank: 16 times the bytes, at most 24 times the time.
  for (const char* op : {"decode/", "encode/"}) {
    for (int f = 0; f < kTileFormatCount; ++f) {
      const std::string base = std::string(op) + kFormatNames[f] + "/";
      bench::registerRatioTarget(base + "64K", base + "4K", 24.0, "linear: 16x the bytes");
    }
  }
  return true;
}

[[maybe_unused]] const bool registered = registerCodecBenchmarks();

}  // namespace
}  // namespace quillet
