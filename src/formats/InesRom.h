#pragma once
// iNES ROM files (.nes): the 16-byte header and where the PRG and CHR data lie in the file, so
// that a ROM opened as a tile file starts its bank window at the CHR data.
//
// Header: "NES" 0x1A; byte 4 = PRG size in 16 KiB units, byte 5 = CHR size in 8 KiB units (0: the
// game has CHR RAM, no tiles in the file); byte 6 bit 2 = a 512-byte trainer follows the header.
// An NES 2.0 header (byte 7 bits 2-3 = 2) adds the upper bits of both sizes in byte 9 (low
// nibble PRG, high nibble CHR); an upper nibble of 0xF gives the size as 2^E * (2M + 1) bytes
// from the size byte's bits 2-7 (E) and 0-1 (M).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quillet {

constexpr std::size_t kInesHeaderBytes = 16;
constexpr std::size_t kInesTrainerBytes = 512;
constexpr std::size_t kInesPrgUnit = 16384;
constexpr std::size_t kInesChrUnit = 8192;

// A start the "Tile file offset..." dialog offers: a part of the ROM and its bank within it.
struct InesBoundary {
  enum Part : std::uint8_t { Header, Trainer, Prg, Chr } part = Header;
  int bank = 0;  // the 16 KiB PRG bank or 8 KiB CHR bank, 0 for the others
  std::uint64_t offset = 0;
  bool operator==(const InesBoundary&) const = default;
};

struct InesLayout {
  bool ines = false;  // the file starts with an iNES header; nothing else holds otherwise
  bool nes2 = false;  // the header is NES 2.0
  bool trainer = false;
  std::uint64_t prgOffset = 0, prgBytes = 0;  // as the header claims them
  std::uint64_t chrOffset = 0, chrBytes = 0;
  std::uint64_t fileLength = 0;
  bool chrRam() const { return ines && chrBytes == 0; }
  // The header claims more PRG or CHR (or trainer) than the file holds.
  bool truncated() const { return ines && chrOffset + chrBytes > fileLength; }
  // Where the bank window of the ROM opened as a tile file starts: the CHR data when the file
  // holds all of it, else 0 (a ROM with CHR RAM or a truncated one: the caller says which).
  std::uint64_t tileWindowStart() const { return chrRam() || truncated() ? 0 : chrOffset; }
  // The starts of the header, the trainer, each PRG bank and each CHR bank that lie inside the
  // file, in file order.
  std::vector<InesBoundary> boundaries;
};

// The layout of a file of `fileLength` bytes whose first bytes are `head` (16 or more are
// read; fewer, or another signature, give a layout with ines false).
InesLayout readInesLayout(std::span<const std::uint8_t> head, std::uint64_t fileLength);

}  // namespace quillet
