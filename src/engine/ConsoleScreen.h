#pragma once
// What a console's picture is made of at one moment, as save states hold it: the memories the
// picture hardware reads and the registers that say how. The screen composers draw from these.
#include <array>
#include <cstdint>
#include <vector>

namespace quillet {

constexpr std::size_t kSnesVramBytes = 65536;  // 32 K words, each low byte first
constexpr std::size_t kSnesCgramBytes = 512;   // 256 colour words, low byte first
constexpr std::size_t kSnesOamBytes = 544;     // 128 x 4 bytes, then 32 bytes of high bits
constexpr std::uint32_t kSnesVramWords = 0x8000;
constexpr int kSnesScreenWidth = 256;
constexpr int kSnesScreenHeight = 224;

// One background's registers, already decoded to addresses.
struct SnesBackground {
  std::uint32_t mapWord = 0;   // word address of the map's first screen
  std::uint8_t mapSize = 0;    // 0 32x32, 1 64x32, 2 32x64, 3 64x64 entries
  std::uint32_t charWord = 0;  // word address of tile 0
  bool largeTiles = false;     // 16 x 16 tiles
  std::uint16_t hscroll = 0;   // 10 bits
  std::uint16_t vscroll = 0;
  bool operator==(const SnesBackground&) const = default;
};

struct SnesScreenState {
  std::array<std::uint8_t, kSnesVramBytes> vram{};
  std::array<std::uint8_t, kSnesCgramBytes> cgram{};
  std::array<std::uint8_t, kSnesOamBytes> oam{};
  std::uint8_t mode = 0;     // 0-7
  bool bg3Priority = false;  // $2105 bit 3 as stored; it counts in mode 1 only
  std::array<SnesBackground, 4> bg{};
  std::uint8_t mainScreen = 0x1F;  // TM: bit n = BG n+1, bit 4 = sprites
  std::uint8_t obsel = 0;          // $2101
  bool operator==(const SnesScreenState&) const = default;
};

// Bits per pixel of background `layer` (0-3) in `mode`, 0 where the mode has no such layer.
// Mode 7 gives 8 for BG1: its tiles are one byte per pixel, interleaved with the map.
int snesBitsPerPixel(int mode, int layer);

// Width and height of a background's map in entries.
inline int snesMapColumns(std::uint8_t mapSize) {
  return (mapSize & 1) ? 64 : 32;
}
inline int snesMapRows(std::uint8_t mapSize) {
  return (mapSize & 2) ? 64 : 32;
}

// The NES console's nametable arrangement: which 1 KiB of nametable memory shows at
// $2000/$2400/$2800/$2C00.
enum class NesMirroring : std::uint8_t { Horizontal, Vertical, SingleA, SingleB, FourScreen };

constexpr std::size_t kNesNametableRamBytes = 2048;  // four-screen boards: 4096
constexpr std::size_t kNesPaletteRamBytes = 32;
constexpr std::size_t kNesOamBytes = 256;
constexpr std::size_t kNesChrBytes = 8192;  // both pattern tables
constexpr int kNesScreenWidth = 256;
constexpr int kNesScreenHeight = 240;

struct NesScreenState {
  std::vector<std::uint8_t> nametableRam = std::vector<std::uint8_t>(kNesNametableRamBytes);
  NesMirroring mirroring = NesMirroring::Horizontal;
  std::array<std::uint8_t, kNesPaletteRamBytes> paletteRam{};  // colour numbers 0x00-0x3F
  std::array<std::uint8_t, kNesOamBytes> oam{};
  std::vector<std::uint8_t> chr = std::vector<std::uint8_t>(kNesChrBytes);  // $0000-$1FFF
  std::uint8_t control = 0;  // $2000: bit 3 sprite table, bit 4 background table, bit 5 8x16
  std::uint16_t t = 0;       // the PPU's temporary address: the scroll at the frame's start
  std::uint8_t fineX = 0;
  bool operator==(const NesScreenState&) const = default;
};

// Offset in nametableRam of nametable `n` (0-3, $2000 + 0x400 n) under the state's mirroring.
std::size_t nesNametableOffset(const NesScreenState& s, int n);

// The scroll at the frame's start, from t and fine X: 0-511 across, 0-479 down.
int nesScrollX(const NesScreenState& s);
int nesScrollY(const NesScreenState& s);

}  // namespace quillet
