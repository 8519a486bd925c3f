// Mesen2 states (.mss): a header, the last frame (zlib, skipped), the ROM's name, then a body
// of keyed records (NUL-terminated key, u32 size, value), zlib-compressed or raw. Records are
// looked up by key: their order is the emulator's business, unknown keys are skipped.
#include <algorithm>
#include <cstring>
#include <map>

#include "formats/savestates/Compression.h"
#include "formats/savestates/StateBytes.h"
#include "formats/savestates/StateFormats.h"

namespace quillet::statefmt {

namespace {

using statebytes::fits;
using statebytes::le;

constexpr const char* kName = "Mesen2";

// Names the console for the refusal text. Types 0 and 2 have no case because readMesen2 lets them
// through as SNES and NES.
const char* consoleName(std::uint32_t type) {
  switch (type) {
    case 1:
      return "Game Boy";
    case 3:
      return "PC Engine";
    case 4:
      return "Master System";
    case 5:
      return "Game Boy Advance";
    default:
      return "console this editor does not know";
  }
}

using Records = std::map<std::string, BytePlace, std::less<>>;

// The records of a body; an empty error when all of them lie inside it.
std::string readRecords(std::span<const std::uint8_t> b, Records& out) {
  // A record with the key "ab" at byte 0 has its NUL at 2, its size at 3 to 6 and its value from
  // 7; with a size of 4 the next record starts at 11.
  for (std::size_t at = 0; at < b.size();) {
    const auto* nul =
        static_cast<const std::uint8_t*>(std::memchr(b.data() + at, 0, b.size() - at));
    if (nul == nullptr)
      return truncatedAt(kName, "record key at byte " + std::to_string(at), b.size());
    std::string key(reinterpret_cast<const char*>(b.data() + at), nul - (b.data() + at));
    // Moves on only after the key is copied, since the copy above starts at the old position.
    at = nul - b.data() + 1;
    if (!fits(b, at, 4)) return truncatedAt(kName, "size of record " + key, b.size());
    const std::size_t size = le(b, at, 4);
    at += 4;
    if (!fits(b, at, size)) return pastTheEnd(kName, "record " + key, size);
    // The first record of a key wins. The key is moved away here, so the refusals that name it
    // have to come earlier.
    out.emplace(std::move(key), BytePlace{at, size});
    at += size;
  }
  return {};
}

// Looks up the records a console's screen needs and reads them as integers or byte arrays.
class RecordReader {
 public:
  // Keeps a view of the body and a reference to the records, so both must outlive the reader and
  // the body must not be resized meanwhile.
  RecordReader(std::span<const std::uint8_t> body, const Records& records)
      : body_(body), records_(records) {}
  // Empty while every required lookup has succeeded. Callers may read many records in a row and
  // test this once, before they use any of the places.
  const std::string& error() const { return error_; }

  // An integer record (1 to 4 bytes, little-endian); 0 with the error set when missing.
  std::uint32_t value(const std::string& key, BytePlace* place = nullptr) {
    const BytePlace* p = find(key);
    if (p == nullptr) return 0;
    // le is asked for as many bytes as the record has, so flags and wider integers share this
    // path: the bytes 34 12 give 0x1234.
    if (p->size == 0 || p->size > 4) {
      fail(wrongSize(kName, "record " + key, p->size, "1 to 4"));
      return 0;
    }
    if (place) *place = *p;
    return le(body_, p->offset, p->size);
  }
  // An optional integer record: `fallback` when there is none.
  std::uint32_t valueOr(const std::string& key, std::uint32_t fallback) {
    const auto it = records_.find(key);
    // A record of an unusable size also gives the fallback, without setting the error.
    if (it == records_.end() || it->second.size == 0 || it->second.size > 4) return fallback;
    return le(body_, it->second.offset, it->second.size);
  }
  // A byte array record of any size.
  BytePlace anyBytes(const std::string& key) {
    const BytePlace* p = find(key);
    return p == nullptr ? BytePlace{} : *p;
  }
  // A byte array record of one of the sizes given (the first is the one named in a refusal).
  BytePlace bytes(const std::string& key, std::initializer_list<std::size_t> sizes) {
    const BytePlace* p = find(key);
    if (p == nullptr) return {};
    for (std::size_t s : sizes) {
      if (p->size == s) return *p;
    }
    // The place returned next is empty, so it must not be copied from until error() has been
    // tested.
    fail(wrongSize(kName, "record " + key, p->size, std::to_string(*sizes.begin())));
    return {};
  }

 private:
  const BytePlace* find(const std::string& key) {
    const auto it = records_.find(key);
    if (it == records_.end()) {
      fail("The Mesen2 save state has no " + key + " record.");
      return nullptr;
    }
    return &it->second;
  }
  void fail(std::string e) {
    // Keeps the first failure, so the refusal names the earliest record that was missing or of a
    // wrong size.
    if (error_.empty()) error_ = std::move(e);
  }
  std::span<const std::uint8_t> body_;
  const Records& records_;
  std::string error_;
};

// Reads all the records first, collecting places and values, and copies the memories only once the
// reader reports no error. The result is empty on success.
std::string readSnes(SaveState& st, RecordReader& r) {
  SnesScreenState& s = st.snes;
  SnesStatePlaces& p = st.snesPlaces;
  p.vram = r.bytes("ppu.vram", {kSnesVramBytes});
  p.cgram = r.bytes("ppu.cgram", {kSnesCgramBytes});
  p.oam = r.bytes("ppu.oamRam", {kSnesOamBytes});
  s.mode = r.value("ppu.bgMode", &p.mode) & 7;
  s.bg3Priority = r.value("ppu.mode1Bg3Priority", &p.bg3Priority) != 0;
  s.mainScreen = r.value("ppu.mainScreenLayers", &p.mainScreen) & 0x1F;
  for (int n = 0; n < 4; ++n) {
    const std::string k = "ppu.layers[" + std::to_string(n) + "].";
    SnesBackground& bg = s.bg[n];
    bg.mapWord = r.value(k + "tilemapAddress", &p.mapAddress[n]);
    bg.charWord = r.value(k + "chrAddress", &p.charAddress[n]);
    // Width goes to bit 0 and height to bit 1: double height alone gives 2, both give 3. The two
    // flags are separate records, hence the two places.
    bg.mapSize =
        static_cast<std::uint8_t>((r.value(k + "doubleWidth", &p.mapSize[n]) != 0) |
                                  ((r.value(k + "doubleHeight", &p.mapSizeHigh[n]) != 0) << 1));
    bg.largeTiles = r.value(k + "largeTiles", &p.largeTiles[n]) != 0;
    // Scroll offsets are 10 bits wide, so they wrap at 1024.
    bg.hscroll = r.value(k + "hscroll", &p.hscroll[n]) & 0x3FF;
    bg.vscroll = r.value(k + "vscroll", &p.vscroll[n]) & 0x3FF;
  }
  const std::uint32_t sizeCode = r.value("ppu.oamMode", &p.obsel);
  const std::uint32_t base = r.value("ppu.oamBaseAddress");
  // The second table's distance from the first, in words; absent, the distance OBSEL 0 gives.
  const std::uint32_t offset = r.valueOr("ppu.oamAddressOffset", 0x1000);
  // Packs three records back into the layout of the OBSEL register: size code in bits 5 to 7,
  // table distance in bits 3 and 4, base in bits 0 to 2. Size code 3, base 0x6000 and distance
  // 0x1000 give 0x63; distance 0x2000 gives 0x6B.
  s.obsel = static_cast<std::uint8_t>(((sizeCode & 7) << 5) | ((base >> 13) & 7) |
                                      ((((offset >> 12) - 1) & 3) << 3));
  // Has to precede the copies: a missing memory has an empty place, while memcpy takes the full
  // size whatever the place says.
  if (!r.error().empty()) return r.error();
  std::memcpy(s.vram.data(), st.body.data() + p.vram.offset, kSnesVramBytes);
  std::memcpy(s.cgram.data(), st.body.data() + p.cgram.offset, kSnesCgramBytes);
  std::memcpy(s.oam.data(), st.body.data() + p.oam.offset, kSnesOamBytes);
  return layerAddressRefusal(s);
}

std::string readNes(SaveState& st, RecordReader& r, const SaveStateOptions& options) {
  NesScreenState& s = st.nesScreen;
  NesStatePlaces& p = st.nesPlaces;
  p.paletteRam = r.bytes("ppu.paletteRam", {kNesPaletteRamBytes});
  p.oam = r.bytes("ppu.spriteRam", {kNesOamBytes});
  s.t = static_cast<std::uint16_t>(r.value("ppu.tmpVideoRamAddr", &p.t) & 0x7FFF);
  s.fineX = static_cast<std::uint8_t>(r.value("ppu.xScroll", &p.fineX) & 7);
  // Any value but 0 selects the high pattern table, so a flag and an address such as 0x1000 read
  // alike. This record is required, while the two sprite settings below fall back to 0.
  const bool highBackground = r.value("ppu.control.backgroundPatternAddr", &p.control) != 0;
  const bool highSprites = r.valueOr("ppu.control.spritePatternAddr", 0) != 0;
  const bool largeSprites = r.valueOr("ppu.control.largeSprites", 0) != 0;
  p.nametableRam =
      r.bytes("mapper.nametableRam", {kNesNametableRamBytes, 2 * kNesNametableRamBytes});
  // The record itself must be there even when it is empty; without it the state is refused.
  p.chrRam = r.anyBytes("mapper.chrRam");  // size 0 for games with CHR ROM
  const std::uint32_t mirroring = r.value("mapper.mirroringType", &p.mirroring);
  if (!r.error().empty()) return r.error();
  const std::span<const std::uint8_t> b(st.body);
  // Rebuilds the control register from separate records, with just these three bits: a high
  // background table and large sprites give 0x30. The other bits stay 0.
  s.control = static_cast<std::uint8_t>((highSprites ? 0x08 : 0) | (highBackground ? 0x10 : 0) |
                                        (largeSprites ? 0x20 : 0));
  std::memcpy(s.paletteRam.data(), b.data() + p.paletteRam.offset, kNesPaletteRamBytes);
  std::memcpy(s.oam.data(), b.data() + p.oam.offset, kNesOamBytes);
  // Keeps the length of the record, so nametableRam may be once or twice kNesNametableRamBytes.
  s.nametableRam.assign(b.begin() + p.nametableRam.offset,
                        b.begin() + p.nametableRam.offset + p.nametableRam.size);
  // The PPU sees the first 8 KiB of CHR RAM unless the board banks it.
  if (p.chrRam.size > 0) {
    p.chrRam.size = std::min(p.chrRam.size, kNesChrBytes);
    s.chr.assign(kNesChrBytes, 0);
    std::memcpy(s.chr.data(), b.data() + p.chrRam.offset, p.chrRam.size);
  }
  // Horizontal, vertical, screen A only, screen B only, four screens.
  const bool known = mirroring <= 4;
  // The cast relies on NesMirroring's values following the order above. A number past 4 leaves the
  // default in place, and applyNesOptions is told that the mirroring is not known.
  if (known) s.mirroring = static_cast<NesMirroring>(mirroring);
  applyNesOptions(st, known, options);
  return {};
}

}  // namespace

// Steps through the header with one running offset, so each field has to be read in file order,
// even those whose value is not used. The unpacked body is then indexed by key and handed to the
// reader of its console.
SaveStateRead readMesen2(std::span<const std::uint8_t> file, const SaveStateOptions& options) {
  SaveState st;
  st.format = SaveStateFormat::Mesen2;
  std::size_t at = 3;  // "MSS"
  // The next u32 of the header into `out`; false where the file ends first.
  const auto field = [&](std::uint32_t& out) {
    if (!fits(file, at, 4)) return false;
    out = le(file, at, 4);
    at += 4;
    return true;
  };
  std::uint32_t emulatorVersion = 0, formatVersion = 0, console = 0;
  if (!field(emulatorVersion) || !field(formatVersion)) {
    return refuse(truncatedAt(kName, "header", file.size()));
  }
  st.version = static_cast<int>(formatVersion);
  if (formatVersion != 3 && formatVersion != 4) {
    return refuse("The Mesen2 save state is of file format version " +
                  std::to_string(formatVersion) + "; versions 3 and 4 are read.");
  }
  // Version 4 goes straight on to the console field; skipping these bytes there would misread all
  // that follows.
  if (formatVersion <= 3) at += 40;  // the ROM's SHA-1 as text
  if (!field(console)) return refuse(truncatedAt(kName, "header", file.size()));
  if (console != 0 && console != 2) {
    return refuse(std::string("The Mesen2 save state is of a ") + consoleName(console) +
                  "; only SNES and NES states are read.");
  }
  st.nes = console == 2;
  std::uint32_t frameBuffer, width, height, scale, frameBytes, nameBytes;
  // The picture's fields are read to move past them; only frameBytes, the length of the data to
  // skip, is used.
  if (!field(frameBuffer) || !field(width) || !field(height) || !field(scale) ||
      !field(frameBytes)) {
    return refuse(truncatedAt(kName, "picture of the last frame", file.size()));
  }
  if (!fits(file, at, frameBytes))
    return refuse(pastTheEnd(kName, "picture of the last frame", frameBytes));
  at += frameBytes;
  if (!field(nameBytes)) return refuse(truncatedAt(kName, "ROM name", file.size()));
  if (!fits(file, at, nameBytes)) return refuse(pastTheEnd(kName, "ROM name", nameBytes));
  at += nameBytes;
  if (!fits(file, at, 1)) return refuse(truncatedAt(kName, "body", file.size()));
  const std::uint8_t flag = file[at++];
  if (flag == 1) {
    std::uint32_t rawBytes, zlibBytes;
    if (!field(rawBytes) || !field(zlibBytes)) {
      return refuse(truncatedAt(kName, "body sizes", file.size()));
    }
    if (!fits(file, at, zlibBytes)) return refuse(pastTheEnd(kName, "compressed body", zlibBytes));
    // Bounds the memory before inflating, since rawBytes becomes the limit.
    if (rawBytes > kMaxStateBytes) return refuse(pastTheEnd(kName, "body", rawBytes));
    auto body = inflateZlib(file.subspan(at, zlibBytes), rawBytes);
    if (!body || body->size() != rawBytes) return refuse(corrupt(kName, "zlib"));
    st.body = std::move(*body);
    st.storedBody = {at, zlibBytes};
    st.compressed = true;
  } else {
    st.body.assign(file.begin() + at, file.end());
    // A raw body has no size fields and runs to the end of the file.
    st.storedBody = {at, file.size() - at};
  }
  Records records;
  if (std::string e = readRecords(st.body, records); !e.empty()) return refuse(e);
  RecordReader reader(st.body, records);
  if (std::string e = st.nes ? readNes(st, reader, options) : readSnes(st, reader); !e.empty()) {
    return refuse(e);
  }
  // The places are offsets and not pointers, so they still hold after the state is moved out.
  return {std::move(st), {}};
}

}  // namespace quillet::statefmt
