// A save state opened and its whole screen composed, for states of 64 KiB video memory as each
// emulator writes them (target 20 ms), and the recomposition of the screen where one 16 x 16
// map entry shows, as a place into the open layer redraws it (target 1 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchReport.h"
#include "engine/ScreenCompose.h"
#include "formats/savestates/SaveState.h"
#include "support/StateWriters.h"

namespace quillet {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Both the parse and the composition are timed, since each pass reads the file afresh. `file`
// comes by value, copied before the loop starts and so outside the timing.
void runOpenAndCompose(benchmark::State& st, Bytes file) {
  // Takes the picture of either console, so a SNES screen must fit in the NES screen's size.
  std::vector<Color16> screen(kNesScreenWidth * kNesScreenHeight);
  const std::vector<Color16> master(64, 0x4208);
  SaveStateOptions options;
  options.mirroring = NesMirroring::Vertical;
  for (auto _ : st) {
    const SaveStateRead read = readSaveState(file, options);
    if (!read.state) {
      st.SkipWithError(read.error.c_str());
      // Leaving at once matters: the lines below dereference `read.state`, which is empty here.
      break;
    }
    if (read.state->nes) {
      composeNesScreen(read.state->nesScreen, master.data(), {}, screen.data());
    } else {
      composeSnesScreen(read.state->snes, {}, screen.data());
    }
    benchmark::DoNotOptimize(screen.data());
  }
}

void runRecomposeEntry(benchmark::State& st) {
  SnesScreenState s = test::snesScene(1, 3);
  s.bg[0].largeTiles = true;
  std::vector<Color16> screen(kSnesScreenWidth * kSnesScreenHeight);
  // The whole screen is composed once before timing, so each pass redraws only an entry's part of
  // a finished picture.
  composeSnesScreen(s, {}, screen.data());
  int n = 0;
  for (auto _ : st) {
    // Walks 16 columns by 14 rows: n = 17 gives column 1, row 1, and n = 224 starts again at the
    // top left.
    const int col = n % 16, row = (n / 16) % 14;
    ++n;
    // An entry may yield several rectangles; a pass counts the time of them all.
    for (const ScreenRect& r : snesScreenRectsOfEntry(s, 0, col, row)) {
      composeSnesScreen(s, {}, screen.data(), r);
    }
    benchmark::DoNotOptimize(screen.data());
  }
}

bool registerSaveStateBenchmarks() {
  const SnesScreenState snes = test::snesScene(1, 3);
  const NesScreenState nes = test::nesScene(3, false);
  const std::pair<const char*, Bytes> files[] = {
      {"savestate/open+compose/zsnes", test::zsnesState(snes)},
      {"savestate/open+compose/snes9x-gzip", test::snes9xState(snes, 12, true)},
      {"savestate/open+compose/mesen2-snes", test::mesen2SnesState(snes, 4, true)},
      {"savestate/open+compose/mesen2-nes", test::mesen2NesState(nes, true, true)},
      {"savestate/open+compose/fceux", test::fceuxState(nes, true, true)},
  };
  for (const auto& [name, file] : files) {
    // The benchmark keeps its own copy of the bytes, as `files` is gone once this function
    // returns.
    benchmark::RegisterBenchmark(name, runOpenAndCompose, file)->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("savestate/recompose/16x16-entry", runRecomposeEntry)
      ->Unit(benchmark::kMicrosecond);
  return true;
}

// Initialised before main, so the rows exist when the library looks for benchmarks to run.
[[maybe_unused]] const bool registered = registerSaveStateBenchmarks();
// Limits are in seconds, whatever unit a row is shown in: 20e-3 is 20 ms.
QUILLET_ABSOLUTE("savestate/open+compose/zsnes", 20e-3);
QUILLET_ABSOLUTE("savestate/open+compose/snes9x-gzip", 20e-3);
QUILLET_ABSOLUTE("savestate/open+compose/mesen2-snes", 20e-3);
QUILLET_ABSOLUTE("savestate/open+compose/mesen2-nes", 20e-3);
QUILLET_ABSOLUTE("savestate/open+compose/fceux", 20e-3);
QUILLET_ABSOLUTE("savestate/recompose/16x16-entry", 1e-3);

}  // namespace
}  // namespace quillet
