/*
 * Times memcpy between two parts of one heap block, which is set up before the timed loop.
 */
#include "CopyBaseline.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "BenchReport.h"

namespace quillet::bench {
namespace {

constexpr std::size_t kLine = 64;
constexpr std::size_t kPage = 4096;

}  // namespace

void runMemcpy(benchmark::State& st, std::size_t bytes) {
  // The destination starts 2 KiB past a page boundary after the end of the source.
  const std::size_t gap = (bytes + kPage - 1) / kPage * kPage + kPage / 2;
  // The gap exceeds the size by at least 2 KiB, so the ranges never overlap: 5000 bytes give 8192
  // + 2048 = 10240.
  const std::size_t total = gap + bytes;
  struct AlignedFree {
    // Memory from aligned new[] must go back through the matching aligned delete[], which the
    // default deleter would not call.
    void operator()(std::uint8_t* p) const { ::operator delete[](p, std::align_val_t{kLine}); }
  };
  std::unique_ptr<std::uint8_t[], AlignedFree> block(
      static_cast<std::uint8_t*>(::operator new[](total, std::align_val_t{kLine})));
  // First-touch page faults are taken here, not in the timing.
  std::memset(block.get(), 1, total);
  std::uint8_t* src = block.get();
  std::uint8_t* dst = src + gap;
  for (auto _ : st) {
    std::memcpy(dst, src, bytes);
    benchmark::DoNotOptimize(dst);
    benchmark::ClobberMemory();
  }
  setBytesPerIteration(st, bytes);
}

}  // namespace quillet::bench
