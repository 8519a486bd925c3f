#pragma once
// Emulator save states read as the screen they hold: ZSNES (.zst, .zs1-.zs9), snes9x (.000-.009,
// .frz, gzip or plain), Mesen2 (.mss, SNES and NES) and FCEUX (.fcs, .fc0-.fc9), told apart by
// their first bytes, never by the name. Each read gives the picture memories and registers and
// where each of them sits in the state's decoded bytes, so that a save puts edited video memory
// and colours back with every other byte as the file holds it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/ConsoleScreen.h"

namespace quillet {

enum class SaveStateFormat : std::uint8_t { Zsnes, Snes9x, Mesen2, Fceux, RawDump };

// Bytes offset .. offset + size - 1 of SaveState::body; size 0 where the state has no such value.
struct BytePlace {
  std::size_t offset = 0;
  std::size_t size = 0;
  bool operator==(const BytePlace&) const = default;
};

struct SnesStatePlaces {
  BytePlace vram, cgram, oam, mode, bg3Priority, mainScreen, obsel;
  // Mesen2 keeps the size in two records: mapSize is its width's, mapSizeHigh its height's.
  std::array<BytePlace, 4> mapAddress, mapSize, mapSizeHigh, charAddress, largeTiles, hscroll,
      vscroll;
};

struct NesStatePlaces {
  BytePlace nametableRam, paletteRam, oam, chrRam, control, t, fineX, mirroring;
};

// What the caller knows that an NES state may not hold.
struct SaveStateOptions {
  // The CHR of the game's ROM (the iNES file's CHR data), for states of CHR ROM games.
  std::optional<std::vector<std::uint8_t>> romChr;
  // The nametable arrangement, for states that do not save it (FCEUX's simplest boards).
  std::optional<NesMirroring> mirroring;
};

struct SaveState {
  SaveStateFormat format = SaveStateFormat::Zsnes;
  bool nes = false;
  SnesScreenState snes;
  SnesStatePlaces snesPlaces;
  NesScreenState nesScreen;
  NesStatePlaces nesPlaces;
  // NES: the state holds no CHR and the options gave none: chr is blank until the ROM's is given.
  bool needsRomChr = false;
  // NES: the state does not say the mirroring and the options did not: horizontal is assumed.
  bool needsMirroring = false;
  int version = 0;  // the format's version as the file gives it
  // The bytes the places point into: the file itself, or its decompressed contents (snes9x),
  // or its decompressed body (Mesen2, FCEUX).
  std::vector<std::uint8_t> body;
  // Where the body's bytes sit in the file as stored, and whether they are compressed (gzip for
  // snes9x, zlib for Mesen2 and FCEUX); a save puts the new body there.
  BytePlace storedBody;
  bool compressed = false;
};

// A read: the state, or the one message that says why the file is refused.
struct SaveStateRead {
  std::optional<SaveState> state;
  std::string error;
};

SaveStateRead readSaveState(std::span<const std::uint8_t> file,
                            const SaveStateOptions& options = {});

// A raw dump: a 64 KiB video memory file and a 512-byte CGRAM file, with the registers typed in
// (`registers` less its vram and cgram; a dump has no OAM, so its oam is what the caller put
// there). Places point into the video memory file (vram) and the CGRAM file (cgram); body holds
// the video memory. Saving one is writing those two memories back as they are.
SaveStateRead readRawDump(std::span<const std::uint8_t> vram, std::span<const std::uint8_t> cgram,
                          const SnesScreenState& registers);

// A save: the new file's bytes, or the message that says why nothing was written.
struct SaveStateWrite {
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string error;
};

// `file` (a SNES state readSaveState reads) with its video memory and CGRAM replaced by
// `edited`'s and every other byte as it was: ZSNES patched in place; snes9x's blocks rewritten
// and gzip-compressed again when the file was; Mesen2's body compressed again.
SaveStateWrite writeSnesScreen(std::span<const std::uint8_t> file, const SnesScreenState& edited);

// `file` (an NES state) with its nametable RAM, palette RAM and CHR RAM (when it holds CHR RAM)
// replaced by `edited`'s, every other record byte for byte as it was; the body compressed again.
SaveStateWrite writeNesScreen(std::span<const std::uint8_t> file, const NesScreenState& edited,
                              const SaveStateOptions& options = {});

// Where a background's map or tiles start past video memory, the message that says so; empty
// when every background the mode draws lies inside it.
std::string layerAddressRefusal(const SnesScreenState& s);

}  // namespace quillet
