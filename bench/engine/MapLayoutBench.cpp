// A 16384-cell map read again in a new shape, as the map's layout changes: the 128 x 128
// 16-bit map written back in 32 x 32 screens and read row after row, and back, in turn. The
// change of shape through the window has a target of 5 ms; this is the part below it.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "BenchReport.h"
#include "formats/MapLayout.h"

namespace quillet {
namespace {

std::vector<std::uint8_t> mapFile(std::size_t n) {
  std::mt19937 random(5);
  std::vector<std::uint8_t> bytes(n);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

void runReshape(benchmark::State& st, int entryBytes) {
  const MapLayout screens{128, 128, entryBytes, MapOrder::Screens, 0};
  const MapLayout rows{128, 128, entryBytes, MapOrder::Rows, 0};
  ShapedMap map;
  if (readShapedMap(mapFile(layoutBytes(rows) + 100), rows, map) != ShapeResult::Ok) {
    st.SkipWithError("no map");
    return;
  }
  bool toScreens = true;
  for (auto _ : st) {
    if (reshapeMap(map, toScreens ? screens : rows) != ShapeResult::Ok) {
      st.SkipWithError("not reshaped");
      break;
    }
    toScreens = !toScreens;
    benchmark::DoNotOptimize(map.entries.data());
  }
}

bool registerMapLayoutBenchmarks() {
  benchmark::RegisterBenchmark("layout/reshape/128x128", runReshape, 2)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("layout/reshape/128x128/mode7", runReshape, 1)
      ->Unit(benchmark::kMicrosecond);
  return true;
}

[[maybe_unused]] const bool registered = registerMapLayoutBenchmarks();
// About 1.9 times what each takes (11 and 18 us at a load of 40 on 15 cores).
QUILLET_ABSOLUTE("layout/reshape/128x128", 22e-6);
QUILLET_ABSOLUTE("layout/reshape/128x128/mode7", 34e-6);

}  // namespace
}  // namespace quillet
