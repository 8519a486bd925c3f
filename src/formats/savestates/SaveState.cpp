/*
 * Picks the reader for a save state by its leading bytes, builds a state from a raw memory dump,
 * and writes an edited screen back into a file. Both writers keep nothing between calls: they read
 * the given file again to learn its places, copy the decoded body, overwrite the edited memories
 * at those places and let rewrap rebuild the container. The file given to a writer must therefore
 * be the whole original, not an earlier decoded body. Errors travel as a message beside an empty
 * optional.
 */
#include "formats/savestates/SaveState.h"

#include <algorithm>
#include <cstring>

#include "formats/savestates/Compression.h"
#include "formats/savestates/StateBytes.h"
#include "formats/savestates/StateFormats.h"

namespace quillet {

namespace {

// The size test comes first, so a file shorter than the text is refused before memcmp can read
// past it.
bool startsWith(std::span<const std::uint8_t> b, const char* text) {
  const std::size_t n = std::strlen(text);
  return b.size() >= n && std::memcmp(b.data(), text, n) == 0;
}

// The file again around `body` (the state's body with some values changed, its size kept).
std::vector<std::uint8_t> rewrap(std::span<const std::uint8_t> file, const SaveState& st,
                                 const std::vector<std::uint8_t>& body) {
  switch (st.format) {
    case SaveStateFormat::Zsnes:
    case SaveStateFormat::RawDump:
      // The body is the whole file here, so there is nothing around it to restore.
      return body;
    case SaveStateFormat::Snes9x:
      // The gzip stream wraps the whole state, so the body replaces the entire file and storedBody
      // is not needed.
      return st.compressed ? gzipBytes(body) : body;
    case SaveStateFormat::Mesen2:
    case SaveStateFormat::Fceux:
      break;
  }
  const std::size_t start = st.storedBody.offset;
  const std::size_t end = start + st.storedBody.size;
  std::vector<std::uint8_t> out(file.begin(), file.begin() + start);
  if (st.compressed) {
    const std::vector<std::uint8_t> z = deflateZlib(body);
    // Mesen2 keeps the compressed size just before the data, FCEUX in its header.
    const std::size_t sizeField = st.format == SaveStateFormat::Mesen2 ? start - 4 : 12;
    // At this point out holds just the bytes before the stored body, and the size field lies among
    // them. With a body starting at byte 100, Mesen2's field is bytes 96 to 99.
    statebytes::putLe32(out.data() + sizeField, static_cast<std::uint32_t>(z.size()));
    out.insert(out.end(), z.begin(), z.end());
  } else {
    // No size field is touched, because an uncompressed body keeps its length.
    out.insert(out.end(), body.begin(), body.end());
  }
  // The tail is taken from the old end in the original file, since the new compressed data may be
  // longer or shorter than the old.
  out.insert(out.end(), file.begin() + end, file.end());
  return out;
}

// The length comes from the place alone, so the caller must make sure that `from` holds at least
// place.size bytes.
void put(std::vector<std::uint8_t>& body, const BytePlace& place, const std::uint8_t* from) {
  std::memcpy(body.data() + place.offset, from, place.size);
}

}  // namespace

namespace statefmt {

// Options only fill gaps: a value the state holds wins over the caller's. The reader must have set
// nesPlaces.chrRam before this call, as its size decides whether CHR is missing.
void applyNesOptions(SaveState& st, bool hasMirroring, const SaveStateOptions& options) {
  NesScreenState& s = st.nesScreen;
  if (!hasMirroring) {
    if (options.mirroring) {
      s.mirroring = *options.mirroring;
    } else {
      st.needsMirroring = true;
    }
  }
  if (st.nesPlaces.chrRam.size == 0) {
    s.chr.assign(kNesChrBytes, 0);
    if (options.romChr) {
      // A shorter ROM leaves zeros after its data, and a longer one is cut at kNesChrBytes.
      std::copy_n(options.romChr->begin(), std::min(options.romChr->size(), kNesChrBytes),
                  s.chr.begin());
    } else {
      st.needsRomChr = true;
    }
  }
}

}  // namespace statefmt

std::string layerAddressRefusal(const SnesScreenState& s) {
  const int mode = s.mode & 7;
  if (mode == 7) return {};  // the map and tiles are at word 0
  for (int n = 0; n < 4; ++n) {
    // A layer the mode does not draw may hold any leftover address without the state being
    // refused.
    if (snesBitsPerPixel(mode, n) == 0) continue;
    const SnesBackground& bg = s.bg[n];
    for (const auto& [what, word] : {std::pair{"map", bg.mapWord}, {"character", bg.charWord}}) {
      // Only the start is tested: word $7FFF passes and $8000 is refused.
      if (word >= kSnesVramWords) {
        return "BG" + std::to_string(n + 1) + "'s " + what + " address (word " +
               statebytes::hex(word) + ") is past video memory, which ends at word $7FFF.";
      }
    }
  }
  return {};
}

SaveStateRead readSaveState(std::span<const std::uint8_t> file, const SaveStateOptions& options) {
  // The version is left out of this text so that states of other versions still reach readZsnes,
  // which names the version it refuses.
  if (startsWith(file, "ZSNES Save State File")) return statefmt::readZsnes(file);
  // A gzip file is taken for snes9x unopened; readSnes9x checks the magic once it is decompressed.
  if (isGzip(file) || startsWith(file, "#!s9xsnp:")) return statefmt::readSnes9x(file);
  if (startsWith(file, "MSS")) return statefmt::readMesen2(file, options);
  if (startsWith(file, "FCS")) return statefmt::readFceux(file, options);
  return statefmt::refuse(
      "The file is no save state this editor reads: it starts with none of the headers of "
      "ZSNES, snes9x, Mesen2 or FCEUX states.");
}

SaveStateRead readRawDump(std::span<const std::uint8_t> vram, std::span<const std::uint8_t> cgram,
                          const SnesScreenState& registers) {
  if (vram.size() != kSnesVramBytes) {
    return statefmt::refuse("The video memory file holds " + std::to_string(vram.size()) +
                            " bytes, not 65536.");
  }
  if (cgram.size() != kSnesCgramBytes) {
    return statefmt::refuse("The CGRAM file holds " + std::to_string(cgram.size()) +
                            " bytes, not 512.");
  }
  if (std::string e = layerAddressRefusal(registers); !e.empty()) return statefmt::refuse(e);
  SaveState st;
  st.format = SaveStateFormat::RawDump;
  st.snes = registers;
  // These copies must follow the assignment of `registers`, which also brings its own vram and
  // cgram.
  std::copy(vram.begin(), vram.end(), st.snes.vram.begin());
  std::copy(cgram.begin(), cgram.end(), st.snes.cgram.begin());
  st.snesPlaces.vram = {0, kSnesVramBytes};
  // Offset 0 counts within the CGRAM file, not within body, which holds video memory alone.
  st.snesPlaces.cgram = {0, kSnesCgramBytes};
  st.body.assign(vram.begin(), vram.end());
  st.storedBody = {0, vram.size()};
  return {std::move(st), {}};
}

SaveStateWrite writeSnesScreen(std::span<const std::uint8_t> file, const SnesScreenState& edited) {
  SaveStateRead read = readSaveState(file);
  if (!read.state) return {std::nullopt, read.error};
  const SaveState& st = *read.state;
  if (st.nes) return {std::nullopt, "The save state is of an NES game, not of a SNES one."};
  std::vector<std::uint8_t> body = st.body;
  // Only video memory and colours are taken from `edited`; changes to its registers or OAM are not
  // saved.
  put(body, st.snesPlaces.vram, edited.vram.data());
  if (st.format == SaveStateFormat::Snes9x) {
    for (int i = 0; i < 256; ++i) {  // snes9x keeps the colour words big-endian
      // Colour $1234 is 34 12 in `edited` and becomes 12 34 in the file, the reverse of the swap
      // in readSnes9x.
      body[st.snesPlaces.cgram.offset + 2 * i] = edited.cgram[2 * i + 1];
      body[st.snesPlaces.cgram.offset + 2 * i + 1] = edited.cgram[2 * i];
    }
  } else {
    put(body, st.snesPlaces.cgram, edited.cgram.data());
  }
  return {rewrap(file, st, body), {}};
}

SaveStateWrite writeNesScreen(std::span<const std::uint8_t> file, const NesScreenState& edited,
                              const SaveStateOptions& options) {
  SaveStateRead read = readSaveState(file, options);
  if (!read.state) return {std::nullopt, read.error};
  const SaveState& st = *read.state;
  if (!st.nes) return {std::nullopt, "The save state is of a SNES game, not of an NES one."};
  const NesStatePlaces& p = st.nesPlaces;
  // put copies as many bytes as the place says, so a shorter source has to be stopped here.
  if (edited.nametableRam.size() < p.nametableRam.size ||
      (p.chrRam.size != 0 && edited.chr.size() < p.chrRam.size)) {
    return {std::nullopt, "The edited screen holds less nametable or CHR memory than the state."};
  }
  std::vector<std::uint8_t> body = st.body;
  put(body, p.nametableRam, edited.nametableRam.data());
  put(body, p.paletteRam, edited.paletteRam.data());
  // With size 0 the CHR came from the options or is blank, and the file has no room for it.
  if (p.chrRam.size != 0) put(body, p.chrRam, edited.chr.data());
  return {rewrap(file, st, body), {}};
}

}  // namespace quillet
