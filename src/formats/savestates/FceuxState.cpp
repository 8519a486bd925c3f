// FCEUX states (.fcs): a 16-byte "FCSX" header, then a body (zlib unless the size says raw) of
// chunks (u8 type, u32 size) holding records (4-byte tag, u32 size, data). The PPU chunk holds
// the nametable RAM, palettes, OAM and registers; the mapper chunk the CHR RAM, when there is any.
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

constexpr const char* kName = "FCEUX";
constexpr std::size_t kHeaderBytes = 16;
constexpr std::uint8_t kPpuChunk = 3;
constexpr std::uint8_t kMapperChunk = 0x10;
// Stands in the header's compressed size field when the body is stored raw.
constexpr std::uint32_t kRawBody = 0xFFFFFFFF;

// Records by chunk type and tag (NUL padding dropped).
using Records = std::map<std::pair<int, std::string>, BytePlace>;

// Walks the chunks and, inside each, its records, noting where the data lies without copying it.
// Gives an empty string on success, otherwise the refusal text.
std::string readChunks(std::span<const std::uint8_t> b, Records& out) {
  for (std::size_t at = 0; at < b.size();) {
    if (!fits(b, at, 5)) return truncatedAt(kName, "chunk at byte " + std::to_string(at), b.size());
    const int type = b[at];
    const std::size_t size = le(b, at + 1, 4);
    at += 5;
    if (!fits(b, at, size)) return pastTheEnd(kName, "chunk " + std::to_string(type), size);
    // fits has shown that the chunk lies inside the body, so `end` bounds the records and none can
    // reach into the next chunk.
    const std::size_t end = at + size;
    while (at < end) {
      if (end - at < 8) return truncatedAt(kName, "record at byte " + std::to_string(at), end);
      std::string tag(b.begin() + at, b.begin() + at + 4);
      tag.erase(std::find(tag.begin(), tag.end(), '\0'), tag.end());
      const std::size_t recordBytes = le(b, at + 4, 4);
      at += 8;
      // Compared with the bytes left instead of adding to `at`, so a huge size cannot wrap around.
      if (recordBytes > end - at) return pastTheEnd(kName, "record " + tag, recordBytes);
      // emplace keeps the first record when a chunk type and tag come twice.
      out.emplace(std::make_pair(type, tag), BytePlace{at, recordBytes});
      at += recordBytes;
    }
  }
  return {};
}

}  // namespace

SaveStateRead readFceux(std::span<const std::uint8_t> file, const SaveStateOptions& options) {
  if (file.size() < 4 || std::memcmp(file.data(), "FCSX", 4) != 0) {
    return refuse(
        "The FCEUX save state is of the old format (before FCEUX 2); only states that start "
        "with \"FCSX\" are read.");
  }
  if (file.size() < kHeaderBytes) return refuse(truncatedAt(kName, "header", file.size()));
  SaveState st;
  st.format = SaveStateFormat::Fceux;
  st.nes = true;
  // The header holds the unpacked size at byte 4, the version at 8 and the compressed size at 12.
  const std::uint32_t rawBytes = le(file, 4, 4);
  st.version = static_cast<int>(le(file, 8, 4));
  const std::uint32_t zlibBytes = le(file, 12, 4);
  // Must come before inflating, as rawBytes is then the limit given to inflateZlib.
  if (rawBytes > kMaxStateBytes) return refuse(pastTheEnd(kName, "body", rawBytes));
  if (zlibBytes == kRawBody) {
    if (!fits(file, kHeaderBytes, rawBytes)) return refuse(pastTheEnd(kName, "body", rawBytes));
    st.body.assign(file.begin() + kHeaderBytes, file.begin() + kHeaderBytes + rawBytes);
    // storedBody counts from the start of the file; the places of the records count from the start
    // of the unpacked body.
    st.storedBody = {kHeaderBytes, rawBytes};
  } else {
    if (!fits(file, kHeaderBytes, zlibBytes)) {
      return refuse(pastTheEnd(kName, "compressed body", zlibBytes));
    }
    auto body = inflateZlib(file.subspan(kHeaderBytes, zlibBytes), rawBytes);
    // The limit stops a body that is too long; the size test also refuses one that ends short of
    // the header's figure.
    if (!body || body->size() != rawBytes) return refuse(corrupt(kName, "zlib"));
    st.body = std::move(*body);
    st.storedBody = {kHeaderBytes, zlibBytes};
    st.compressed = true;
  }
  Records records;
  if (std::string e = readChunks(st.body, records); !e.empty()) return refuse(e);
  const std::span<const std::uint8_t> b(st.body);
  NesScreenState& s = st.nesScreen;
  NesStatePlaces& p = st.nesPlaces;
  // Finds a record of at least `least` bytes and sets `out` to its first `least` bytes, so a
  // longer record is accepted and its tail ignored. `out` stays untouched on a refusal.
  const auto need = [&](int chunk, const char* tag, std::size_t least, BytePlace& out) {
    const auto it = records.find({chunk, tag});
    if (it == records.end()) return std::string("The FCEUX save state has no ") + tag + " record.";
    if (it->second.size < least) {
      return wrongSize(kName, std::string(tag) + " record", it->second.size, std::to_string(least));
    }
    out = {it->second.offset, std::max<std::size_t>(least, 1)};
    return std::string();
  };
  // All six lookups run before the loop starts, and the first refusal in this order is returned.
  // The copies below rely on every place having been found and being long enough.
  for (const std::string& e :
       {need(kPpuChunk, "NTAR", kNesNametableRamBytes, p.nametableRam),
        need(kPpuChunk, "PRAM", kNesPaletteRamBytes, p.paletteRam),
        need(kPpuChunk, "SPRA", kNesOamBytes, p.oam), need(kPpuChunk, "PPUR", 1, p.control),
        need(kPpuChunk, "XOFF", 1, p.fineX), need(kPpuChunk, "TADD", 2, p.t)}) {
    if (!e.empty()) return refuse(e);
  }
  s.nametableRam.assign(b.begin() + p.nametableRam.offset,
                        b.begin() + p.nametableRam.offset + kNesNametableRamBytes);
  std::memcpy(s.paletteRam.data(), b.data() + p.paletteRam.offset, kNesPaletteRamBytes);
  std::memcpy(s.oam.data(), b.data() + p.oam.offset, kNesOamBytes);
  s.control = b[p.control.offset];
  s.fineX = b[p.fineX.offset] & 7;
  // The record is two bytes, low byte first; t has 15 bits, so the top one is cleared.
  s.t = static_cast<std::uint16_t>(le(b, p.t.offset, 2) & 0x7FFF);
  // CHR RAM is optional: a missing or empty record is no refusal and leaves s.chr as it was.
  if (const auto it = records.find({kMapperChunk, "CHRR"});
      it != records.end() && it->second.size) {
    p.chrRam = {it->second.offset, std::min(it->second.size, kNesChrBytes)};
    // Zeros fill whatever a shorter record does not cover; a longer one is cut to kNesChrBytes.
    s.chr.assign(kNesChrBytes, 0);
    std::memcpy(s.chr.data(), b.data() + p.chrRam.offset, p.chrRam.size);
  }
  // false because no mirroring was read from the state; readMesen2 passes whether it recognised
  // one.
  applyNesOptions(st, false, options);
  return {std::move(st), {}};
}

}  // namespace quillet::statefmt
