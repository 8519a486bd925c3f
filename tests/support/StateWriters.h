#pragma once
// Save states written as each emulator lays them out, block by block in its order, for the
// readers to read; and random screens to put in them. Every byte that is no screen value is
// filled from a seeded generator, so a save that disturbs one shows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ConsoleScreen.h"

namespace quillet::test {

// A random screen of `mode` with backgrounds placed apart in video memory, scrolled, of mixed
// map and tile sizes, all layers and the sprites on the main screen.
SnesScreenState snesScene(int mode, unsigned seed);
// A random NES screen, mirroring vertical, scrolled, 8 x 16 sprites when `tallSprites`.
NesScreenState nesScene(unsigned seed, bool tallSprites);

// ZSNES V143: header, registers at their offsets, OAM, CGRAM, WRAM, VRAM, then sound state
// and a thumbnail.
std::vector<std::uint8_t> zsnesState(const SnesScreenState& s);

// snes9x: "#!s9xsnp:" version, blocks NAM CPU REG PPU DMA VRA RAM SRA FIL SND CTL TIM; RAM is
// written with the long size form when `longForm`.
std::vector<std::uint8_t> snes9xState(const SnesScreenState& s, int version, bool gzip,
                                      bool longForm = false);

// Mesen2: header (format version 3 or 4), the last frame, the ROM name, then the records of
// the body, zlib-compressed when `compressed`; records of other parts come before and after.
std::vector<std::uint8_t> mesen2SnesState(const SnesScreenState& s, int formatVersion,
                                          bool compressed);
// `chrRam` false writes an empty mapper.chrRam record, as for a game with CHR ROM.
std::vector<std::uint8_t> mesen2NesState(const NesScreenState& s, bool chrRam, bool compressed);

// FCEUX: "FCSX" header, chunks CPU (1), CPU-C (2), PPU (3), input (4), sound (7), extra (8),
// mapper (0x10) with CHRR when `chrRam`; zlib unless `compressed` is false.
std::vector<std::uint8_t> fceuxState(const NesScreenState& s, bool chrRam, bool compressed);

// Compression as the emulators write it, through zlib directly.
std::vector<std::uint8_t> zlibBytesOf(const std::vector<std::uint8_t>& plain);
std::vector<std::uint8_t> gzipBytesOf(const std::vector<std::uint8_t>& plain);
std::vector<std::uint8_t> unzlibOf(const std::uint8_t* data, std::size_t size, std::size_t rawSize);
std::vector<std::uint8_t> gunzipOf(const std::vector<std::uint8_t>& gz);

}  // namespace quillet::test
