#pragma once
// The memcpy that the engine's benchmarks measure their paths against. Source and destination
// are one allocation, cache-line aligned and half a page apart modulo 4 KiB: buffers of the same
// alignment (as two large allocations get) make every load alias the store before it, which
// slows small copies tenfold and says nothing about the machine.
#include <benchmark/benchmark.h>

#include <cstddef>

namespace quillet::bench {

// Copies `bytes` per iteration and reports the bytes copied.
void runMemcpy(benchmark::State& st, std::size_t bytes);

}  // namespace quillet::bench
