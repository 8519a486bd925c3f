#pragma once
// NES master palettes: the RGB colour of each of the console's 64 colour numbers, as emulators
// share them: 192 bytes (64 RGB triples), or 1536 bytes with the 7 emphasis variants after the
// plain 64, of which the editor takes the plain 64.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/Types.h"

namespace quillet {

constexpr std::size_t kMasterPaletteBytes = 192;
constexpr std::size_t kMasterPaletteWithEmphasisBytes = 1536;
constexpr std::array<std::size_t, 2> kMasterPaletteFileLengths = {192, 1536};

// 64 colours, red, green and blue a byte each.
using MasterPalette = std::array<std::uint8_t, kMasterPaletteBytes>;

enum class MasterPaletteStatus : std::uint8_t {
  Ok,
  WrongLength,  // `length` is none of kMasterPaletteFileLengths; the caller keeps its palette
};

struct MasterPaletteOpen {
  MasterPaletteStatus status = MasterPaletteStatus::WrongLength;
  std::size_t length = 0;
  MasterPalette palette{};
};

MasterPaletteOpen openMasterPalette(std::span<const std::uint8_t> bytes);

// The palette shipped with the editor: data/nes-master.pal, made by tools/make_nes_palette from
// its NTSC decoding model and compiled in (NesDefaultMasterPalette.cpp).
const MasterPalette& defaultMasterPalette();

// Colour number n (its low 6 bits) as Color16, each channel's top bits kept as a picture's
// colours are read.
Color16 masterColour(const MasterPalette& master, std::uint8_t n);

}  // namespace quillet
