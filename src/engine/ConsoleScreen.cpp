/*
 * Turns console picture registers into plain numbers: SNES background depths, NES nametable
 * offsets and the NES starting scroll.
 */
#include "engine/ConsoleScreen.h"

namespace quillet {

int snesBitsPerPixel(int mode, int layer) {
  static constexpr int kBits[8][4] = {
      {2, 2, 2, 2}, {4, 4, 2, 0}, {4, 4, 0, 0}, {8, 4, 0, 0},
      {8, 2, 0, 0}, {4, 2, 0, 0}, {4, 0, 0, 0}, {8, 0, 0, 0},
  };
  if (mode < 0 || mode > 7 || layer < 0 || layer > 3) return 0;
  return kBits[mode][layer];
}

std::size_t nesNametableOffset(const NesScreenState& s, int n) {
  n &= 3;
  switch (s.mirroring) {
    case NesMirroring::Horizontal:
      // Tables 0 and 1 share the first page, 2 and 3 the second.
      return (n >> 1) * 0x400u;
    case NesMirroring::Vertical:
      return (n & 1) * 0x400u;
    case NesMirroring::SingleA:
      return 0;
    case NesMirroring::SingleB:
      return 0x400;
    case NesMirroring::FourScreen:
      // A four-screen board's state holds all four; one with two pages shows them as vertical.
      return s.nametableRam.size() >= 0x1000 ? n * 0x400u : (n & 1) * 0x400u;
  }
  return 0;
}

int nesScrollX(const NesScreenState& s) {
  // With t = 0x0403 and fineX = 5 this is 24 + 5 + 256 = 285.
  return ((s.t & 31) * 8 + (s.fineX & 7) + ((s.t >> 10) & 1) * 256) % 512;
}

int nesScrollY(const NesScreenState& s) {
  // Coarse rows 30 and 31 overrun a 240-line table: the largest sum, 248 + 7 + 240 = 495, wraps to
  // 15.
  return (((s.t >> 5) & 31) * 8 + ((s.t >> 12) & 7) + ((s.t >> 11) & 1) * 240) % 480;
}

}  // namespace quillet
