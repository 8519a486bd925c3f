/*
 * Makes console states from a seed and writes them out in the savestate layouts of several
 * emulators, for readers to be tested on. snesScene and nesScene fill a state; the format writers
 * place its fields where each layout has them and fill the rest with noise from a Filler of fixed
 * seed. The two writers built on Records share mesen2File for the container around the body. The
 * zlib and gzip helpers at the end serve the compressed variants and can also undo them.
 */
#include "support/StateWriters.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>

namespace quillet::test {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The same seed gives the same noise. Each byte uses up one number of the generator, so adding or
// removing a draw changes all the noise drawn after it, though not the fields written from the
// state.
struct Filler {
  explicit Filler(unsigned seed) : rng(seed) {}
  std::uint8_t byte() { return static_cast<std::uint8_t>(rng()); }
  Bytes bytes(std::size_t n) {
    Bytes b(n);
    for (auto& v : b) v = byte();
    return b;
  }
  std::mt19937 rng;
};

void append(Bytes& out, const Bytes& b) {
  out.insert(out.end(), b.begin(), b.end());
}
void appendText(Bytes& out, const std::string& t) {
  out.insert(out.end(), t.begin(), t.end());
}
// Appends the low n bytes of v, lowest first: 0x1234 in 2 bytes is 34 12.
void le(Bytes& out, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Overwrites n bytes in place and does not grow b, so at + n must not pass its end.
void putLe(Bytes& b, std::size_t at, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// As putLe but highest byte first: 0x1234 in 2 bytes is 12 34.
void putBe(Bytes& b, std::size_t at, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * (n - 1 - i)));
}
template <std::size_t N>
Bytes bytesOf(const std::array<std::uint8_t, N>& a) {
  return Bytes(a.begin(), a.end());
}

}  // namespace

SnesScreenState snesScene(int mode, unsigned seed) {
  Filler f(seed);
  SnesScreenState s;
  for (auto& v : s.vram) v = f.byte();
  for (auto& v : s.cgram) v = f.byte();
  for (auto& v : s.oam) v = f.byte();
  s.mode = static_cast<std::uint8_t>(mode);
  // Set for odd seeds in mode 1 only, so tests need seeds of both parities to meet both layer
  // orders.
  s.bg3Priority = mode == 1 && (seed & 1);
  for (int n = 0; n < 4; ++n) {
    SnesBackground& bg = s.bg[n];
    // Addresses stay on the steps the hardware can express, 0x400 words for maps and 0x1000 for
    // characters. Seed 1 gives layer 0 a map at 0x400 and characters at 0x3000. The four layers
    // always get four different map sizes.
    bg.mapWord = 0x400u * ((3 * n + seed) % 32);
    bg.mapSize = static_cast<std::uint8_t>((n + seed) & 3);
    bg.charWord = 0x1000u * ((n + 2 + seed) % 8);
    bg.largeTiles = ((n + seed) % 3) == 0;
    bg.hscroll = static_cast<std::uint16_t>(f.rng() & 0x3FF);
    bg.vscroll = static_cast<std::uint16_t>(f.rng() & 0x3FF);
  }
  // All four backgrounds and the sprites are on.
  s.mainScreen = 0x1F;
  // Sizes 6 and 7 (rectangular sprites) aside: ZSNES keeps the sizes as widths only.
  s.obsel = static_cast<std::uint8_t>((f.byte() & 0x1F) | ((f.rng() % 6) << 5));
  return s;
}

NesScreenState nesScene(unsigned seed, bool tallSprites) {
  Filler f(seed);
  NesScreenState s;
  for (auto& v : s.nametableRam) v = f.byte();
  s.mirroring = NesMirroring::Vertical;
  for (auto& v : s.paletteRam) v = f.byte() & 0x3F;
  for (auto& v : s.oam) v = f.byte();
  for (auto& v : s.chr) v = f.byte();
  // Only the two pattern table bits are random; the sprite height comes from the caller and the
  // other control bits stay clear.
  s.control = static_cast<std::uint8_t>((f.byte() & 0x18) | (tallSprites ? 0x20 : 0));
  // 15 bits, which referenceNesScreen relies on when it takes fine y without a mask.
  s.t = static_cast<std::uint16_t>(f.rng() & 0x7FFF);
  s.fineX = static_cast<std::uint8_t>(f.rng() & 7);
  return s;
}

std::vector<std::uint8_t> zsnesState(const SnesScreenState& s) {
  Filler f(7);
  Bytes out;
  appendText(out, "ZSNES Save State File V143");
  out.push_back(0x1A);
  out.push_back(0x8F);
  // The registers and emulator variables up to OAM.
  Bytes regs = f.bytes(0x218 - out.size());
  const auto reg = [&](std::size_t offset, std::uint32_t v, int n) {
    putLe(regs, offset - 28, v, n);
  };
  reg(0x66, s.mode, 1);
  reg(0x67, s.bg3Priority ? 1 : 0, 1);
  int large = 0;
  for (int n = 0; n < 4; ++n) large |= s.bg[n].largeTiles << n;
  reg(0x68, large, 1);
  for (int n = 0; n < 4; ++n) {
    // This layout stores byte addresses where the state has word addresses, hence the doubling
    // here and for charWord.
    reg(0x6B + 2 * n, s.bg[n].mapWord * 2, 2);
    reg(0x8B + n, s.bg[n].mapSize, 1);
    reg(0x8F + 2 * n, s.bg[n].charWord * 2, 2);
    reg(0x97 + 2 * n, s.bg[n].hscroll, 2);
    reg(0xA1 + 2 * n, s.bg[n].vscroll, 2);
  }
  // The main screen mask is the low byte of the pair; the high byte is noise.
  reg(0xB4, s.mainScreen | (f.byte() << 8), 2);
  // Small and large sprite widths in tiles of 8 pixels, by size code: code 3 is 16 and 32 pixels,
  // so 2 and 4.
  static const int kWidths[8][2] = {{1, 2}, {1, 4}, {1, 8}, {2, 4}, {2, 8}, {4, 8}, {2, 4}, {2, 4}};
  // An obsel of 0x0A gives a base of 0x8000, and the second table 0x4000 bytes later at 0xC000.
  // These are twice the word addresses.
  const std::uint32_t base = (s.obsel & 7u) << 14;  // byte addresses
  reg(0x51, base, 4);
  reg(0x55, base + ((((s.obsel >> 3) & 3u) + 1) << 13), 4);
  reg(0x59, kWidths[s.obsel >> 5][0], 1);
  reg(0x5A, kWidths[s.obsel >> 5][1], 1);
  append(out, regs);
  // OAM has 1024 bytes set aside, so the part beyond the state's own bytes is padded with noise to
  // keep CGRAM at its offset.
  Bytes oam = bytesOf(s.oam);
  append(oam, f.bytes(1024 - oam.size()));
  append(out, oam);
  append(out, bytesOf(s.cgram));
  append(out, f.bytes(0xC13 - out.size()));  // more variables
  append(out, f.bytes(0x20000));             // WRAM
  // Catches a part of the wrong length before VRAM is appended, since everything from here on is
  // found by its fixed offset.
  if (out.size() != 0x20C13) throw std::logic_error("ZSNES layout");
  append(out, bytesOf(s.vram));
  append(out, f.bytes(0x10000 + 0x1000));  // sound RAM and DSP state
  append(out, f.bytes(64 * 56 * 2));       // the thumbnail
  return out;
}

std::vector<std::uint8_t> snes9xState(const SnesScreenState& s, int version, bool gzip,
                                      bool longForm) {
  Filler f(9);
  Bytes out;
  char header[16];
  std::snprintf(header, sizeof header, "#!s9xsnp:%04d\n", version);
  appendText(out, header);
  // A block is a three-letter tag, its size and the data. The usual header has six decimal digits,
  // as in NAM:000009:, which holds sizes up to 999999. The long form keeps two dashes and puts the
  // size in four binary bytes, highest first, at 6 to 9; both headers are 11 bytes long.
  const auto block = [&](const char* tag, const Bytes& data, bool big = false) {
    char h[12];
    if (big) {
      std::snprintf(h, sizeof h, "%s:------:", tag);
      Bytes hb(h, h + 11);
      putBe(hb, 6, static_cast<std::uint32_t>(data.size()), 4);
      append(out, hb);
    } else {
      std::snprintf(h, sizeof h, "%s:%06zu:", tag, data.size());
      appendText(out, h);
    }
    append(out, data);
  };
  const bool late = version >= 11;
  Bytes ppu = f.bytes(late ? 2652 : 2649);
  for (int n = 0; n < 4; ++n) {
    // Each background takes 11 bytes from 14 on: map, two scrolls, tile size in pixels, characters
    // and map size. The fourth ends at byte 57, just before the mode.
    const std::size_t at = 14 + 11 * n;
    putBe(ppu, at, s.bg[n].mapWord, 2);
    putBe(ppu, at + 2, s.bg[n].hscroll | (f.byte() & 0xFC00), 2);
    putBe(ppu, at + 4, s.bg[n].vscroll, 2);
    ppu[at + 6] = s.bg[n].largeTiles ? 16 : 8;
    putBe(ppu, at + 7, s.bg[n].charWord, 2);
    putBe(ppu, at + 9, s.bg[n].mapSize, 2);
  }
  ppu[58] = s.mode;
  ppu[59] = (s.mode == 1 && s.bg3Priority) ? 1 : 0;
  // Before version 11 the fields from the palette on lie one byte earlier: CGRAM starts at 63
  // instead of 64.
  const std::size_t shift = late ? 0 : 1;
  for (int i = 0; i < 256; ++i) {
    // Colours are stored high byte first here, so each pair of CGRAM bytes is swapped.
    ppu[64 - shift + 2 * i] = s.cgram[2 * i + 1];
    ppu[64 - shift + 2 * i + 1] = s.cgram[2 * i];
  }
  ppu[1991 - shift] = s.obsel >> 5;
  std::memcpy(ppu.data() + 2003 - shift, s.oam.data(), s.oam.size());
  Bytes fil = f.bytes(0x8000);
  // This block is indexed by register address. It carries the whole of obsel, of which the PPU
  // block has only the size code, and it is the one place the main screen mask is written.
  fil[0x2101] = s.obsel;
  fil[0x212C] = s.mainScreen;
  block("NAM", Bytes{'g', 'a', 'm', 'e', '.', 's', 'f', 'c', 0});
  block("CPU", f.bytes(48));
  block("REG", f.bytes(15));
  block("PPU", ppu);
  block("DMA", f.bytes(8 * 24));
  block("VRA", bytesOf(s.vram));
  // Only this block uses the long form, so the blocks after it are found only if its binary size
  // is understood.
  block("RAM", f.bytes(0x20000), longForm);
  block("SRA", f.bytes(0x2000));
  block("FIL", fil);
  block("SND", f.bytes(3000));
  block("CTL", f.bytes(18));
  block("TIM", f.bytes(38));
  return gzip ? gzipBytesOf(out) : out;
}

namespace {

// Body of named records: the key with a closing zero, a 4-byte little-endian length, then the
// value. The key cpu.pc with 0x8000 in 2 bytes takes 7 + 4 + 2 = 13 bytes.
struct Records {
  Bytes body;
  void add(const std::string& key, const Bytes& value) {
    appendText(body, key);
    body.push_back(0);
    le(body, static_cast<std::uint32_t>(value.size()), 4);
    append(body, value);
  }
  void add(const std::string& key, std::uint32_t v, int n) {
    Bytes b;
    le(b, v, n);
    add(key, b);
  }
};

std::vector<std::uint8_t> mesen2File(int formatVersion, std::uint32_t console, const Bytes& body,
                                     bool compressed) {
  Filler f(11);
  Bytes out;
  appendText(out, "MSS");
  le(out, 0x00020000, 4);  // emulator version
  le(out, formatVersion, 4);
  // Up to format version 3 a 40-character hash stands here; from version 4 on the console number
  // follows directly.
  if (formatVersion <= 3) appendText(out, std::string(40, 'a'));  // the ROM's SHA-1
  le(out, console, 4);
  // The picture's uncompressed size, width and height come before its compressed size, which is
  // what a reader needs to skip to the name.
  const Bytes frame = zlibBytesOf(f.bytes(256 * 239 * 4));
  le(out, 256 * 239 * 4, 4);
  le(out, 256, 4);
  le(out, 239, 4);
  le(out, 100, 4);
  le(out, static_cast<std::uint32_t>(frame.size()), 4);
  append(out, frame);
  // The length of the name that follows; the two have to change together.
  le(out, 8, 4);
  appendText(out, "game.sfc");
  out.push_back(compressed ? 1 : 0);
  if (compressed) {
    const Bytes z = zlibBytesOf(body);
    // Compressed, the body is preceded by its plain and packed sizes; uncompressed, it has no size
    // and runs to the end of the file.
    le(out, static_cast<std::uint32_t>(body.size()), 4);
    le(out, static_cast<std::uint32_t>(z.size()), 4);
    append(out, z);
  } else {
    append(out, body);
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> mesen2SnesState(const SnesScreenState& s, int formatVersion,
                                          bool compressed) {
  Filler f(13);
  Records r;
  r.add("cpu.a", f.byte(), 2);
  r.add("cpu.pc", 0x8000, 2);
  r.add("memoryManager.workRam", f.bytes(0x20000));
  r.add("ppu.forcedBlank", 0, 1);
  r.add("ppu.bgMode", s.mode, 1);
  r.add("ppu.mode1Bg3Priority", s.bg3Priority, 1);
  r.add("ppu.mainScreenLayers", s.mainScreen, 1);
  r.add("ppu.subScreenLayers", f.byte() & 0x1F, 1);
  for (int n = 0; n < 4; ++n) {
    const std::string k = "ppu.layers[" + std::to_string(n) + "].";
    r.add(k + "tilemapAddress", s.bg[n].mapWord, 2);
    r.add(k + "chrAddress", s.bg[n].charWord, 2);
    r.add(k + "hscroll", s.bg[n].hscroll, 2);
    r.add(k + "vscroll", s.bg[n].vscroll, 2);
    r.add(k + "doubleWidth", s.bg[n].mapSize & 1, 1);
    r.add(k + "doubleHeight", (s.bg[n].mapSize >> 1) & 1, 1);
    r.add(k + "largeTiles", s.bg[n].largeTiles, 1);
  }
  // obsel is split into three records, with addresses in words: 0x0A gives size code 0, base
  // 0x4000 and offset 0x2000.
  r.add("ppu.oamMode", s.obsel >> 5, 1);
  r.add("ppu.oamBaseAddress", (s.obsel & 7u) << 13, 2);
  r.add("ppu.oamAddressOffset", (((s.obsel >> 3) & 3u) + 1) << 12, 2);
  r.add("ppu.vram", bytesOf(s.vram));
  r.add("ppu.oamRam", bytesOf(s.oam));
  r.add("ppu.cgram", bytesOf(s.cgram));
  r.add("spc.ram", f.bytes(0x10000));
  r.add("spc.dsp.regs", f.bytes(128));
  return mesen2File(formatVersion, 0, r.body, compressed);
}

std::vector<std::uint8_t> mesen2NesState(const NesScreenState& s, bool chrRam, bool compressed) {
  Filler f(17);
  Records r;
  r.add("cpu.pc", 0xC000, 2);
  r.add("cpu.state.a", f.byte(), 1);
  r.add("ppu.paletteRam", bytesOf(s.paletteRam));
  r.add("ppu.spriteRam", bytesOf(s.oam));
  r.add("ppu.secondarySpriteRam", f.bytes(32));
  // Noise next to the record that holds t: a reader that takes the scroll from this address
  // instead of the temporary one gets a wrong picture.
  r.add("ppu.videoRamAddr", f.rng() & 0x7FFF, 2);
  r.add("ppu.tmpVideoRamAddr", s.t, 2);
  r.add("ppu.xScroll", s.fineX, 1);
  r.add("ppu.control.verticalWrite", 0, 1);
  r.add("ppu.control.spritePatternAddr", (s.control & 0x08) ? 0x1000 : 0, 2);
  r.add("ppu.control.backgroundPatternAddr", (s.control & 0x10) ? 0x1000 : 0, 2);
  r.add("ppu.control.largeSprites", (s.control & 0x20) ? 1 : 0, 1);
  r.add("ppu.control.nmiOnVerticalBlank", 1, 1);
  // Written as the enum's number, so reordering NesMirroring would change the files.
  r.add("mapper.mirroringType", static_cast<std::uint32_t>(s.mirroring), 4);
  r.add("mapper.nametableRam", Bytes(s.nametableRam.begin(), s.nametableRam.end()));
  // Without CHR RAM the record is still there, with a length of 0.
  r.add("mapper.chrRam", chrRam ? Bytes(s.chr.begin(), s.chr.end()) : Bytes{});
  r.add("mapper.chrMemoryOffset", f.bytes(256));
  r.add("mapper.chrMemoryType", f.bytes(256));
  r.add("apu.square1.duty", 2, 1);
  return mesen2File(4, 2, r.body, compressed);
}

std::vector<std::uint8_t> fceuxState(const NesScreenState& s, bool chrRam, bool compressed) {
  Filler f(19);
  Bytes body;
  const auto chunk = [&](std::uint8_t type,
                         const std::vector<std::pair<std::string, Bytes>>& records) {
    Bytes data;
    for (const auto& [tag, value] : records) {
      std::string t = tag;
      // Tags take exactly 4 bytes: PC is padded with two zeros, and a longer tag would be cut.
      t.resize(4, '\0');
      appendText(data, t);
      le(data, static_cast<std::uint32_t>(value.size()), 4);
      append(data, value);
    }
    body.push_back(type);
    le(body, static_cast<std::uint32_t>(data.size()), 4);
    append(body, data);
  };
  const auto u = [](std::uint32_t v, int n) {
    Bytes b;
    le(b, v, n);
    return b;
  };
  chunk(1, {{"PC", f.bytes(2)},
            {"A", f.bytes(1)},
            {"P", f.bytes(1)},
            {"X", f.bytes(1)},
            {"Y", f.bytes(1)},
            {"S", f.bytes(1)},
            {"RAM", f.bytes(0x800)}});
  chunk(2,
        {{"JAMM", f.bytes(1)}, {"IQLB", f.bytes(1)}, {"ICoa", f.bytes(4)}, {"ICoT", f.bytes(4)}});
  Bytes ppur = f.bytes(4);
  // The first of the four register bytes is the control register; the other three stay noise.
  ppur[0] = s.control;
  chunk(3, {{"NTAR", Bytes(s.nametableRam.begin(), s.nametableRam.end())},
            {"PRAM", bytesOf(s.paletteRam)},
            {"SPRA", bytesOf(s.oam)},
            {"PPUR", ppur},
            {"XOFF", u(s.fineX, 1)},
            {"VTGL", f.bytes(1)},
            {"RADD", f.bytes(2)},
            {"TADD", u(s.t, 2)},
            {"VBUF", f.bytes(1)},
            {"PGEN", f.bytes(1)}});
  chunk(4, {{"JOYS", f.bytes(4)}});
  chunk(7, {{"PSG", f.bytes(0x10)}, {"ENCH", f.bytes(4)}, {"IQFM", f.bytes(1)}});
  chunk(8, {{"FRAM", f.bytes(4)}});
  std::vector<std::pair<std::string, Bytes>> mapper = {{"LATC", f.bytes(1)}};
  // Unlike mesen2NesState, the record is left out altogether when there is no CHR RAM.
  if (chrRam) mapper.push_back({"CHRR", Bytes(s.chr.begin(), s.chr.end())});
  mapper.push_back({"WRAM", f.bytes(0x2000)});
  chunk(0x10, mapper);
  Bytes out;
  appendText(out, "FCSX");
  // The plain size of the body, also when it is compressed. The last header field is the packed
  // size, or all ones for a body stored as it is.
  le(out, static_cast<std::uint32_t>(body.size()), 4);
  le(out, 20700, 4);
  if (compressed) {
    const Bytes z = zlibBytesOf(body);
    le(out, static_cast<std::uint32_t>(z.size()), 4);
    append(out, z);
  } else {
    le(out, 0xFFFFFFFF, 4);
    append(out, body);
  }
  return out;
}

std::vector<std::uint8_t> zlibBytesOf(const std::vector<std::uint8_t>& plain) {
  // compressBound gives the largest possible result; compress2 then sets size to the bytes really
  // written, and the buffer is cut to that.
  uLongf size = compressBound(plain.size());
  Bytes out(size);
  compress2(out.data(), &size, plain.data(), plain.size(), 6);
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> gzipBytesOf(const std::vector<std::uint8_t>& plain) {
  z_stream z{};
  // 31 is the full 15-bit window plus 16, which makes zlib write a gzip header and trailer instead
  // of its own.
  deflateInit2(&z, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&z, plain.size()) + 32);
  z.next_in = const_cast<Bytef*>(plain.data());
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  // One call with Z_FINISH has to take all the input, which is why the buffer was sized from
  // deflateBound.
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::vector<std::uint8_t> unzlibOf(const std::uint8_t* data, std::size_t size,
                                   std::size_t rawSize) {
  Bytes out(rawSize);
  uLongf n = rawSize;
  // rawSize must be exact: data that unpacks to more or to less gives an empty result, just as
  // damaged data does.
  if (uncompress(out.data(), &n, data, size) != Z_OK || n != rawSize) return {};
  return out;
}

std::vector<std::uint8_t> gunzipOf(const std::vector<std::uint8_t>& gz) {
  z_stream z{};
  inflateInit2(&z, 31);
  // Room for 1 MiB. Longer contents do not reach Z_STREAM_END in the single call below and come
  // back empty, as damaged input does.
  Bytes out(1 << 20);
  z.next_in = const_cast<Bytef*>(gz.data());
  z.avail_in = static_cast<uInt>(gz.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  out.resize(z.total_out);
  inflateEnd(&z);
  return rc == Z_STREAM_END ? out : Bytes{};
}

}  // namespace quillet::test
