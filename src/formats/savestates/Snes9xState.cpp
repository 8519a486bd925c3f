// snes9x states: "#!s9xsnp:" with a 4-digit version, then blocks "TAG:NNNNNN:" + data, the
// whole possibly gzip-compressed. The PPU block's fields are big-endian; TM and OBSEL's table
// bits come from FIL, the copy of the register space.
#include <cstring>
#include <map>

#include "formats/savestates/Compression.h"
#include "formats/savestates/StateBytes.h"
#include "formats/savestates/StateFormats.h"

namespace quillet::statefmt {

namespace {

using statebytes::be;

constexpr char kMagic[] = "#!s9xsnp:";
constexpr std::size_t kMagicBytes = 9;
constexpr std::size_t kHeaderBytes = 14;  // magic, 4 digits, '\n'
constexpr std::size_t kBlockHeader = 11;  // "TAG:NNNNNN:"
// Register addresses serve directly as offsets into the FIL block.
constexpr std::size_t kFilTm = 0x212C, kFilObsel = 0x2101;

// Neither this nor decimal checks bounds, so callers make sure that at + n lies inside the span.
// decimal also relies on digits having passed, since it subtracts '0' unchecked.
bool digits(std::span<const std::uint8_t> b, std::size_t at, std::size_t n) {
  for (std::size_t i = at; i < at + n; ++i) {
    if (b[i] < '0' || b[i] > '9') return false;
  }
  return true;
}

std::size_t decimal(std::span<const std::uint8_t> b, std::size_t at, std::size_t n) {
  std::size_t v = 0;
  for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (b[i] - '0');
  return v;
}

}  // namespace

SaveStateRead readSnes9x(std::span<const std::uint8_t> file) {
  SaveState st;
  st.format = SaveStateFormat::Snes9x;
  st.storedBody = {0, file.size()};
  // Decompression comes first because the offsets recorded below count in the plain bytes, not in
  // the gzip file.
  if (isGzip(file)) {
    auto plain = gunzip(file, kMaxStateBytes);
    if (!plain) return refuse(corrupt("snes9x", "gzip"));
    st.body = std::move(*plain);
    st.compressed = true;
  } else {
    st.body.assign(file.begin(), file.end());
  }
  // This view points into st.body, which must not be resized while b is in use. The places are
  // plain offsets, so they outlive the move at the end.
  const std::span<const std::uint8_t> b(st.body);
  if (b.size() < kMagicBytes || std::memcmp(b.data(), kMagic, kMagicBytes) != 0) {
    return refuse("The file is no snes9x save state: it does not start with \"#!s9xsnp:\".");
  }
  if (b.size() < kHeaderBytes) return refuse(truncatedAt("snes9x", "header", b.size()));
  // The digits take bytes 9 to 12, which leaves byte 13 for the newline.
  if (!digits(b, kMagicBytes, 4) || b[13] != '\n') {
    return refuse("The snes9x save state's header has no version number.");
  }
  st.version = static_cast<int>(decimal(b, kMagicBytes, 4));
  if (st.version < 6 || st.version > 12) {
    return refuse("The snes9x save state is of version " + std::to_string(st.version) +
                  "; versions 6 to 12 are read.");
  }
  std::map<std::string, BytePlace> blocks;
  // Each pass moves at least the 11 header bytes forward, so a block of size 0 cannot stall the
  // loop. A file that ends right after its header yields no blocks and is refused below for
  // lacking VRA.
  for (std::size_t at = kHeaderBytes; at < b.size();) {
    if (!statebytes::fits(b, at, kBlockHeader)) {
      return refuse(truncatedAt("snes9x", "block header at byte " + std::to_string(at), b.size()));
    }
    const std::string tag(b.begin() + at, b.begin() + at + 3);
    std::size_t size;
    if (b[at + 3] != ':' || b[at + 10] != ':') {
      return refuse("The snes9x save state's block header at byte " + std::to_string(at) +
                    " is malformed.");
    }
    if (digits(b, at + 4, 6)) {
      // The usual form is six digits: "065536" gives 65536.
      size = decimal(b, at + 4, 6);
    } else if (b[at + 4] == '-' && b[at + 5] == '-') {
      // After two dashes the remaining four bytes are a binary big-endian size: 00 10 00 00 gives
      // 1048576.
      size = be(b, at + 6, 4);  // blocks over 999999 bytes
    } else {
      return refuse("The snes9x save state's block header at byte " + std::to_string(at) +
                    " is malformed.");
    }
    at += kBlockHeader;
    // Checked before the block is recorded, so a place in the map never reaches past the body.
    if (!statebytes::fits(b, at, size)) return refuse(pastTheEnd("snes9x", tag + " block", size));
    // emplace keeps the first block when a tag occurs twice.
    blocks.emplace(tag, BytePlace{at, size});
    at += size;
  }
  const bool late = st.version >= 11;  // one byte more before CGDATA
  const std::size_t ppuBytes = late ? 2652 : 2649;
  // Gives an empty string and fills `out` on success, or the message otherwise. A block larger
  // than `least` is accepted; the fixed offsets read below rely on this minimum.
  const auto need = [&](const char* tag, std::size_t least, const std::string& expected,
                        BytePlace& out) -> std::string {
    const auto it = blocks.find(tag);
    if (it == blocks.end()) return std::string("The snes9x save state has no ") + tag + " block.";
    if (it->second.size < least)
      return wrongSize("snes9x", std::string(tag) + " block", it->second.size, expected);
    out = it->second;
    return {};
  };
  BytePlace vra, ppu, fil;
  // The three lookups run before the loop body, and the first message in this order is the one
  // reported. FIL needs only to reach the TM byte, although the message names its full size.
  for (const std::string& e : {need("VRA", kSnesVramBytes, "65536", vra),
                               need("PPU", ppuBytes, std::to_string(ppuBytes), ppu),
                               need("FIL", kFilTm + 1, "32768", fil)}) {
    if (!e.empty()) return refuse(e);
  }
  SnesScreenState& s = st.snes;
  SnesStatePlaces& p = st.snesPlaces;
  std::memcpy(s.vram.data(), b.data() + vra.offset, kSnesVramBytes);
  p.vram = {vra.offset, kSnesVramBytes};
  const std::size_t q = ppu.offset;
  for (int n = 0; n < 4; ++n) {
    // The background records are 11 bytes each from offset 14: they start at 14, 25, 36 and 47 and
    // end just before the mode at 58.
    const std::size_t f = q + 14 + 11 * n;
    SnesBackground& bg = s.bg[n];
    bg.mapWord = be(b, f, 2);
    // Scroll values are cut to 10 bits, the range of the scroll registers.
    bg.hscroll = be(b, f + 2, 2) & 0x3FF;
    bg.vscroll = be(b, f + 4, 2) & 0x3FF;
    bg.largeTiles = b[f + 6] == 16;
    bg.charWord = be(b, f + 7, 2);
    bg.mapSize = be(b, f + 9, 2) & 3;
    p.mapAddress[n] = {f, 2};
    p.hscroll[n] = {f + 2, 2};
    p.vscroll[n] = {f + 4, 2};
    p.largeTiles[n] = {f + 6, 1};
    p.charAddress[n] = {f + 7, 2};
    p.mapSize[n] = {f + 9, 2};
  }
  s.mode = b[q + 58] & 7;
  p.mode = {q + 58, 1};
  s.bg3Priority = b[q + 59] != 0;
  p.bg3Priority = {q + 59, 1};
  // The extra byte of later versions moves everything from here on by one, so the sprite offsets
  // below carry the same shift.
  const std::size_t cg = q + (late ? 64 : 63);
  for (int i = 0; i < 256; ++i) {  // big-endian words to CGRAM's low byte first
    s.cgram[2 * i] = b[cg + 2 * i + 1];
    s.cgram[2 * i + 1] = b[cg + 2 * i];
  }
  p.cgram = {cg, kSnesCgramBytes};
  const std::size_t sizes = q + (late ? 1991 : 1990);
  const std::size_t oam = q + (late ? 2003 : 2002);
  std::memcpy(s.oam.data(), b.data() + oam, kSnesOamBytes);
  p.oam = {oam, kSnesOamBytes};
  // The low five bits come from FIL and the size code from the PPU block: FIL $02 with size code 3
  // gives $62. The place recorded for obsel covers the size byte alone.
  s.obsel = static_cast<std::uint8_t>((b[fil.offset + kFilObsel] & 0x1F) | ((b[sizes] & 7) << 5));
  p.obsel = {sizes, 1};
  s.mainScreen = b[fil.offset + kFilTm] & 0x1F;
  p.mainScreen = {fil.offset + kFilTm, 1};
  // Runs last because it needs the mode and the addresses of the backgrounds.
  if (std::string e = layerAddressRefusal(s); !e.empty()) return refuse(e);
  return {std::move(st), {}};
}

}  // namespace quillet::statefmt
