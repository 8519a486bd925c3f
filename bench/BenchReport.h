#pragma once
// main() for every benchmark program: runs Google Benchmark with repetitions, collects the
// median of each case and ends with a table of the registered targets.
//
// Bench files register their rows at namespace scope, next to the cases they name:
//   QUILLET_TARGET("encode/snes4/64K", "memcpy/pixels/64K", 12.0);    // at most 12x the baseline
//   QUILLET_SPEEDUP("encode/snes8/64K", "encode/snes8/64K/linear", 20.0);  // at least 20x faster
//   QUILLET_ABSOLUTE("drag/map/place", 0.5e-3);                       // median under 0.5 ms
//   QUILLET_CONTEXT("memcpy/4K", "memcpy/64K");                       // ratio shown, no target
// Context rows show how a case stands to another where that says something of the machine or of
// naive test code rather than of Quillet: they are never met or missed.
// Case names are the names the benchmarks are registered under. A case registered with
// MeasureProcessCPUTime() (its name ends in "/process_time") counts by the CPU time of all of the
// process's threads, others by the wall clock. A case that reports its bytes per iteration
// (setBytesPerIteration) has its rate shown beside it wherever it is a baseline.
#include <cstddef>
#include <string>

namespace benchmark {
class State;
}

namespace quillet::bench {

enum class TargetKind {
  Ratio,     // median(case) <= limit * median(baseline)
  Speedup,   // median(baseline) >= limit * median(case)
  Absolute,  // median(case) <= limit seconds
  Context    // median(case) / median(baseline) shown, no verdict
};

struct Target {
  TargetKind kind = TargetKind::Ratio;
  std::string caseName;
  std::string baseline;  // empty for Absolute
  double limit = 0;
  std::string note;  // shown after the verdict, e.g. "linear growth"
};

// Records the bytes that one iteration moves, for the rate shown in the final table.
void setBytesPerIteration(benchmark::State& st, std::size_t bytes);

// Adds a row to the final table. Returns true so that it can initialise a static.
bool registerTarget(const Target& target);

inline bool registerRatioTarget(const std::string& name, const std::string& baseline,
                                double maxRatio, const std::string& note = {}) {
  return registerTarget({TargetKind::Ratio, name, baseline, maxRatio, note});
}
inline bool registerSpeedupTarget(const std::string& name, const std::string& reference,
                                  double minSpeedup, const std::string& note = {}) {
  return registerTarget({TargetKind::Speedup, name, reference, minSpeedup, note});
}
inline bool registerAbsoluteTarget(const std::string& name, double maxSeconds,
                                   const std::string& note = {}) {
  return registerTarget({TargetKind::Absolute, name, {}, maxSeconds, note});
}

inline bool registerContextRow(const std::string& name, const std::string& baseline,
                               const std::string& note = {}) {
  return registerTarget({TargetKind::Context, name, baseline, 0, note});
}

}  // namespace quillet::bench

#define QUILLET_BENCH_CONCAT2(a, b) a##b
#define QUILLET_BENCH_CONCAT(a, b) QUILLET_BENCH_CONCAT2(a, b)
#define QUILLET_BENCH_ROW(call) \
  [[maybe_unused]] static const bool QUILLET_BENCH_CONCAT(quilletTarget_, __COUNTER__) = call

#define QUILLET_TARGET(name, baseline, maxRatio) \
  QUILLET_BENCH_ROW(::quillet::bench::registerRatioTarget(name, baseline, maxRatio))
#define QUILLET_SPEEDUP(name, reference, minSpeedup) \
  QUILLET_BENCH_ROW(::quillet::bench::registerSpeedupTarget(name, reference, minSpeedup))
#define QUILLET_ABSOLUTE(name, maxSeconds) \
  QUILLET_BENCH_ROW(::quillet::bench::registerAbsoluteTarget(name, maxSeconds))
#define QUILLET_CONTEXT(name, baseline) \
  QUILLET_BENCH_ROW(::quillet::bench::registerContextRow(name, baseline))
