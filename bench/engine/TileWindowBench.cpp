// The bank window on a 4 MiB game file at the data layer: one tile forward as SNES 4-bitplane
// (flush, copy, decode, sheet arranged and rendered). Opening tile files of 4 and 64 MiB (the
// whole read, its stamp's hash, held without a copy, the first window decoded) against a plain
// read() of the same file into memory, and saving the 64 MiB one (the whole file put together,
// written beside, fsync, renamed over, stamped) against a write, fsync and rename of the same
// bytes. The same moves through the real Tile Viewer (with its repaint) have their own targets;
// these are the parts below the windows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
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

// A file of `bytes` random bytes (4 MiB: the game file) in the temporary folder for as long as
// the benchmark runs.
class GameFileOnDisk {
 public:
  explicit GameFileOnDisk(std::size_t size = kGameFileBytes) {
    char name[] = "/tmp/quillet-bench-XXXXXX";
    const int fd = ::mkstemp(name);
    path_ = name;
    std::vector<std::uint8_t> bytes = gameFile();
    while (bytes.size() < size)
      bytes.insert(bytes.end(), bytes.begin(), bytes.begin() + kGameFileBytes);
    bytes.resize(size);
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

// The plain read of the whole file that an open cannot beat: open, read() into a new buffer of
// its size, close.
void runPlainRead(benchmark::State& st, std::size_t size) {
  const GameFileOnDisk file(size);
  if (!file.ok()) {
    st.SkipWithError("could not write the file");
    return;
  }
  for (auto _ : st) {
    const int fd = ::open(file.path().c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<std::uint8_t> bytes(size);
    std::size_t at = 0;
    while (fd >= 0 && at < size) {
      const ssize_t n = ::read(fd, bytes.data() + at, size - at);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    if (fd >= 0) ::close(fd);
    if (at != size) {
      st.SkipWithError("read failed");
      return;
    }
    benchmark::DoNotOptimize(bytes.data());
  }
  bench::setBytesPerIteration(st, size);
}

// The plain save that a save cannot beat: the bytes written to a new file beside the target,
// fsync, renamed over it.
void runPlainSave(benchmark::State& st, std::size_t size) {
  const GameFileOnDisk file(size);
  const std::vector<std::uint8_t> bytes(size, 0x5A);
  const std::string temporary = file.path() + ".new";
  for (auto _ : st) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::size_t at = 0;
    while (fd >= 0 && at < size) {
      const ssize_t n = ::write(fd, bytes.data() + at, size - at);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    const bool ok = fd >= 0 && at == size && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok || ::rename(temporary.c_str(), file.path().c_str()) != 0) {
      st.SkipWithError("write failed");
      return;
    }
  }
  bench::setBytesPerIteration(st, size);
}

// Bank 0's whole file saved back over it, as File > "Save tile data" writes it.
void runSave(benchmark::State& st, std::size_t size) {
  const GameFileOnDisk file(size);
  EditorState state;
  prepareState(state);
  FileRead read = readWholeTileFile(file.path());
  if (read.status != ReadStatus::Ok ||
      loadBank(state, 0, std::move(read.bytes), file.path()) != BankLoadResult::Ok) {
    st.SkipWithError("open failed");
    return;
  }
  for (auto _ : st) {
    FileStamp written;
    if (!writeBank(file.path(), state, 0, &written)) {
      st.SkipWithError("save failed");
      return;
    }
    benchmark::DoNotOptimize(written.hash);
  }
}

void runOpen(benchmark::State& st, std::size_t size) {
  const GameFileOnDisk file(size);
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
  // About 1.6 times what the move takes against the decode of the window it makes.
  bench::registerRatioTarget("window/move-one-tile/snes4/4M", "decode/snes4/64K", 1.9);
  // Each open and save beside its plain counterpart, registered in pairs so that the machine's
  // load moves both alike. An open reads at the disk's speed: the hash of its stamp and the
  // decode of the first window add little to the read.
  constexpr std::size_t kLarge = 64u << 20;
  benchmark::RegisterBenchmark("read/plain/4M", runPlainRead, kGameFileBytes)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("window/open/4M", runOpen, kGameFileBytes)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("read/plain/64M", runPlainRead, kLarge)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("open/tiles/64M", runOpen, kLarge)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("save/plain/64M", runPlainSave, kLarge)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("save/tiles/64M", runSave, kLarge)->Unit(benchmark::kMillisecond);
  // At 4 MiB the file comes from the page cache at 35 GB/s, and the stamp's hash (XXH3, about
  // 20 GB/s) costs as much as the read: 2.7 times the read.
  bench::registerRatioTarget("window/open/4M", "read/plain/4M", 4.3);
  bench::registerRatioTarget("open/tiles/64M", "read/plain/64M", 1.5);
  // The save puts the whole file together in a new buffer before writing it (64 MiB copied
  // into fresh pages), and also makes its folder's rename durable: about 2 times the plain one.
  bench::registerRatioTarget("save/tiles/64M", "save/plain/64M", 1.2);
  return true;
}

[[maybe_unused]] const bool registered = registerTileWindowBenchmarks();

}  // namespace
}  // namespace quillet
