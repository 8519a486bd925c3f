// Feeds arbitrary bytes to the save state readers, twice: as a whole file, and as changes to a
// well-formed state of each emulator (the first byte picks the emulator and the mode, then each
// three bytes flip one byte of the first 64 KiB), so that the fuzzer reaches past the headers.
// Besides the sanitizers' checks it traps when a state that was read cannot be saved back or
// reads back as another screen, and composes a band of every screen read (the composers index
// only inside their fixed-size memories; a band keeps the runs fast).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/ScreenCompose.h"
#include "formats/savestates/SaveState.h"
#include "support/StateWriters.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace quillet;

void check(std::span<const std::uint8_t> file) {
  SaveStateOptions options;
  options.mirroring = NesMirroring::Vertical;
  options.romChr = Bytes(100, 0xA5);  // shorter than a CHR bank, as a short ROM's is
  const SaveStateRead read = readSaveState(file, options);
  if (!read.state) {
    if (read.error.empty()) __builtin_trap();
    return;
  }
  const SaveState& st = *read.state;
  static std::vector<Color16> screen(256 * 240);
  if (st.nes) {
    static const std::vector<Color16> master(64, 0x1234);
    composeNesScreen(st.nesScreen, master.data(), {}, screen.data(), {0, 0, 256, 16});
    const SaveStateWrite w = writeNesScreen(file, st.nesScreen, options);
    if (!w.bytes) __builtin_trap();
    const SaveStateRead again = readSaveState(*w.bytes, options);
    if (!again.state || !(again.state->nesScreen == st.nesScreen)) __builtin_trap();
  } else {
    composeSnesScreen(st.snes, {}, screen.data(), {0, 0, 256, 16});
    const SaveStateWrite w = writeSnesScreen(file, st.snes);
    if (!w.bytes) __builtin_trap();
    const SaveStateRead again = readSaveState(*w.bytes);
    if (!again.state || !(again.state->snes == st.snes)) __builtin_trap();
  }
}

const Bytes& base(int kind, int mode) {
  static std::vector<Bytes> made(5 * 8);
  Bytes& b = made[kind * 8 + mode];
  if (b.empty()) {
    SnesScreenState s = test::snesScene(mode, 1);
    NesScreenState n = test::nesScene(1, mode & 1);
    switch (kind) {
      case 0:
        b = test::zsnesState(s);
        break;
      case 1:
        b = test::snes9xState(s, 10 + (mode & 2), false);
        break;
      case 2:
        b = test::mesen2SnesState(s, 3 + (mode & 1), false);
        break;
      case 3:
        b = test::mesen2NesState(n, mode & 2, false);
        break;
      default:
        b = test::fceuxState(n, mode & 2, false);
        break;
    }
  }
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check({data, size});
  if (size == 0) return 0;
  Bytes file = base(data[0] % 5, (data[0] / 5) % 8);
  for (std::size_t i = 1; i + 2 < size; i += 3) {
    const std::size_t at = (data[i] | (data[i + 1] << 8)) % file.size();
    file[at] ^= data[i + 2];
  }
  // Some inputs also cut the file short.
  if (size % 7 == 0) file.resize(file.size() - (data[size - 1] * 97) % file.size());
  check(file);
  return 0;
}
