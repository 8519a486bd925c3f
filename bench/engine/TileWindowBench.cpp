// The bank window on a 4 MiB game file at the data layer: one tile forward as SNES 4-bitplane
// (flush, copy, decode, sheet arranged and rendered), and opening the file (the whole read,
// held without a copy, the first window decoded). The same moves through the real Tile Viewer
// (with its repaint) have targets of 2 ms and 20 ms; these are the parts below the windows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "BenchReport.h"
#include "core/EditorState.h"
#include "engine/Renderer.h"
#include "state/BankCoding.h"
#include "state/MapViewRendering.h"
#include "state/TileFile.h"
#include "state/TileWindow.h"
#include "storage/FileIO.h"

namespace quillet {
namespace {

constexpr std::size_t kGameFileBytes = 4u << 20;

std::vector<std::uint8_t> gameFile() {
  std::mt19937 random(4);
  std::vector<std::uint8_t> bytes(kGameFileBytes);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// A 4 MiB file in the temporary folder for as long as the benchmark runs.
class GameFileOnDisk {
 public:
  GameFileOnDisk() {
    char name[] = "/tmp/quillet-bench-XXXXXX";
    const int fd = ::mkstemp(name);
    path_ = name;
    const auto bytes = gameFile();
    ok_ = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (fd >= 0) ::close(fd);
  }
  ~GameFileOnDisk() { ::unlink(path_.c_str()); }
  const std::string& path() const { return path_; }
  bool ok() const { return ok_; }

 private:
  std::string path_;
  bool ok_ = false;
};

void prepareState(EditorState& state) {
  state.activePalette = defaultPalette.data();
  state.sheetBuffer.assign(kSheetPixels, 0);
  state.banks[0].format = SnesFourBitplane;
}

void runMoveOneTile(benchmark::State& st) {
  EditorState state;
  prepareState(state);
  if (loadBank(state, 0, gameFile(), "game.sfc") != BankLoadResult::Ok) {
    st.SkipWithError("no bank");
    return;
  }
  state.sheetScroll = 0;
  // Forward a tile at a time from some way into the file, back to the start of the run when the
  // window would reach the end.
  const std::int64_t tile = tileFormat(SnesFourBitplane).bytesPerTile;
  moveBankWindow(state, 0, 0x100000);
  for (auto _ : st) {
    if (state.banks[0].offset + 2 * kMaxBankBytes > kGameFileBytes)
      moveBankWindow(state, 0, 0x100000);
    moveBankWindowBy(state, 0, tile);
    renderTileMap(state.sheetBuffer.data(), state.banks[0], kSheetWidth, SheetMode,
                  tileSourceOf(state));
    benchmark::DoNotOptimize(state.sheetBuffer.data());
    benchmark::ClobberMemory();
  }
}

void runOpen(benchmark::State& st) {
  const GameFileOnDisk file;
  if (!file.ok()) {
    st.SkipWithError("could not write the file");
    return;
  }
  EditorState state;
  prepareState(state);
  for (auto _ : st) {
    FileRead read = readWholeTileFile(file.path());
    if (read.status != ReadStatus::Ok ||
        loadBank(state, 0, std::move(read.bytes), file.path()) != BankLoadResult::Ok) {
      st.SkipWithError("open failed");
      return;
    }
    benchmark::DoNotOptimize(state.banks[0].pixels.data());
    benchmark::ClobberMemory();
  }
}

bool registerTileWindowBenchmarks() {
  benchmark::RegisterBenchmark("window/move-one-tile/snes4/4M", runMoveOneTile)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("window/open/4M", runOpen)->Unit(benchmark::kMillisecond);
  // About 1.6 times what each takes: the move against the decode of the window it makes, the
  // open (a 4 MiB read, mostly) against a copy of 1 MiB.
  bench::registerRatioTarget("window/move-one-tile/snes4/4M", "decode/snes4/64K", 1.9);
  bench::registerRatioTarget("window/open/4M", "memcpy/1024K", 18.0);
  return true;
}

[[maybe_unused]] const bool registered = registerTileWindowBenchmarks();

}  // namespace
}  // namespace quillet
