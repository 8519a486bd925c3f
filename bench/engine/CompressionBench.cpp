// The compression codecs on tile graphics: each decompressor on the stream of 64 KiB of tiles
// (32 KiB for LC_LZ3, whose output stops there) against a copy of as many bytes, each optimal
// compressor on those tiles, and the search of a 4 MiB ROM for each codec's blocks.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "CopyBaseline.h"
#include "engine/codecs/CodecTable.h"

namespace quillet {
namespace {

using codecs::Codec;

// Tiles of 32 bytes as games store them: blank ones, repeats, flipped copies and new ones
// drawn from a few row patterns.
std::vector<std::uint8_t> tileGraphics(std::size_t bytes, unsigned seed) {
  constexpr std::size_t kTile = 32;
  const std::uint8_t rows[] = {0x00, 0xFF, 0x0F, 0xF0, 0x3C, 0x18, 0x7E, 0x81, 0x01, 0xC0};
  std::mt19937 random(seed);
  std::vector<std::uint8_t> out;
  while (out.size() < bytes) {
    const std::size_t tiles = out.size() / kTile;
    const unsigned pick = random() % 8;
    if (tiles == 0 || pick == 0) {
      out.insert(out.end(), kTile, 0);
    } else if (pick <= 3) {
      const std::size_t from = random() % tiles * kTile;
      for (std::size_t k = 0; k < kTile; ++k)
        out.push_back(pick == 3 ? out[from + kTile - 1 - k] : out[from + k]);
    } else {
      for (std::size_t k = 0; k < kTile; ++k) out.push_back(rows[random() % std::size(rows)]);
    }
  }
  out.resize(bytes);
  return out;
}

std::size_t outputBytes(const Codec& codec) {
  return codec.commandName == "lz3" ? 0x8000 : 0x10000;
}

void runDecompress(benchmark::State& st, const Codec* codec) {
  const auto data = tileGraphics(outputBytes(*codec), 1);
  const auto stream = *codec->compress(data);
  for (auto _ : st) {
    auto d = codec->decompress(stream);
    benchmark::DoNotOptimize(d.bytes.data());
  }
  bench::setBytesPerIteration(st, data.size());
}

void runCompress(benchmark::State& st, const Codec* codec) {
  const auto data = tileGraphics(outputBytes(*codec), 2);
  for (auto _ : st) {
    auto stream = codec->compress(data);
    benchmark::DoNotOptimize(stream->data());
  }
  bench::setBytesPerIteration(st, data.size());
}

// 4 MiB of noise, code-like bytes and zeros, with a compressed block of tiles every 64 KiB.
std::vector<std::uint8_t> romWithBlocks(const Codec& codec) {
  std::mt19937 random(3);
  std::vector<std::uint8_t> rom(std::size_t{4} << 20);
  for (std::size_t i = 0; i < rom.size(); ++i) {
    const std::size_t region = i >> 14 & 3;
    rom[i] = region == 0 ? 0 : static_cast<std::uint8_t>(random() % (region == 1 ? 256 : 64));
  }
  for (std::size_t at = 0x1000; at + 0x4000 < rom.size(); at += 0x10000) {
    const auto block = *codec.compress(tileGraphics(0x2000, static_cast<unsigned>(at)));
    std::copy(block.begin(), block.end(), rom.begin() + at);
  }
  return rom;
}

void runFind(benchmark::State& st, const Codec* codec) {
  const auto rom = romWithBlocks(*codec);
  codecs::FindOptions options;
  options.tileBytes = 32;
  std::size_t found = 0;
  for (auto _ : st) {
    found = codec->find(rom, options).size();
    benchmark::DoNotOptimize(found);
  }
  st.counters["found"] = static_cast<double>(found);
  bench::setBytesPerIteration(st, rom.size());
}

// A copy of 32 or 64 KiB runs from the cache at about 120 GB/s on the machine the targets were
// set on (15 cores, loaded): 200 MB/s of output is 600 times the copy's time.
constexpr double kDecompressLimit = 600.0;
constexpr double kCompressSeconds = 50e-3;
constexpr double kFindSeconds = 2.0;

bool registerCompressionBenchmarks() {
  for (std::size_t bytes : {0x8000, 0x10000}) {
    benchmark::RegisterBenchmark(("codecs/memcpy/" + std::to_string(bytes / 1024) + "K").c_str(),
                                 bench::runMemcpy, bytes);
  }
  for (const Codec& codec : codecs::allCodecs()) {
    const std::string name(codec.commandName);
    const std::string size = std::to_string(outputBytes(codec) / 1024) + "K";
    const std::string decompress = "decompress/" + name + "/" + size;
    const std::string compress = "compress/" + name + "/" + size;
    const std::string find = "find/" + name + "/4M";
    benchmark::RegisterBenchmark(decompress.c_str(), runDecompress, &codec);
    benchmark::RegisterBenchmark(compress.c_str(), runCompress, &codec);
    benchmark::RegisterBenchmark(find.c_str(), runFind, &codec)->Unit(benchmark::kMillisecond);
    bench::registerRatioTarget(decompress, "codecs/memcpy/" + size, kDecompressLimit,
                               "200 MB/s of output");
    bench::registerAbsoluteTarget(compress, kCompressSeconds);
    bench::registerAbsoluteTarget(find, kFindSeconds);
  }
  return true;
}

[[maybe_unused]] const bool registered = registerCompressionBenchmarks();

}  // namespace
}  // namespace quillet
