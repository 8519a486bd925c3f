// Every file a reader cannot take is refused with one message saying why, and nothing is read.
#include <gtest/gtest.h>

#include <functional>

#include "formats/savestates/SaveState.h"
#include "formats/savestates/StateContainers.h"
#include "support/StateWriters.h"

namespace quillet {
namespace {

using Bytes = std::vector<std::uint8_t>;

// n must not exceed the size of b, because resize would then append zeros instead of cutting.
Bytes cut(Bytes b, std::size_t n) {
  b.resize(n);
  return b;
}

// A text that is not found fails the test by name. Otherwise an unchanged, valid file would go on
// to the reader and the failure would be harder to explain.
Bytes replaced(Bytes b, const std::string& from, const std::string& to) {
  EXPECT_TRUE(test::replaceOnce(b, from, to)) << from;
  return b;
}

// `at` is not checked and must lie inside the file.
Bytes withByte(Bytes b, std::size_t at, std::uint8_t v) {
  b[at] = v;
  return b;
}

// A gzip or zlib stream with bytes in its middle spoiled.
Bytes spoiled(Bytes b, std::size_t from) {
  // XOR with a value other than 0 changes every byte it touches, so up to 64 bytes are sure to
  // differ. The second condition stops at the end of a short file, and a start past the end would
  // change nothing.
  for (std::size_t i = from; i < from + 64 && i < b.size(); ++i) b[i] ^= 0x5A;
  return b;
}

// A file and the exact text of its refusal. Changing a message in a reader means changing it here
// too.
struct Refusal {
  const char* name;
  Bytes file;
  std::string message;
};

TEST(SaveStateRefusal, EachBadFileGetsItsOneMessage) {
  const SnesScreenState snes = test::snesScene(1, 2);
  const NesScreenState nes = test::nesScene(3, false);
  // The plain files are for edits inside the data, where a tag or size can be found and changed.
  // In a compressed file such an edit would already fail as corrupt data and never reach the check
  // it is meant for.
  const Bytes zsnes = test::zsnesState(snes);
  const Bytes s9x = test::snes9xState(snes, 12, false);
  const Bytes mesen = test::mesen2SnesState(snes, 4, false);
  const Bytes mesenZ = test::mesen2SnesState(snes, 4, true);
  const Bytes fceux = test::fceuxState(nes, true, false);
  const Bytes fceuxZ = test::fceuxState(nes, true, true);
  // Each snes9x block has an 11-byte header, such as "DMA:000192:", before its data. After the
  // 14-byte file header come four blocks with 9, 48, 15 and 2652 bytes of data, so the DMA block
  // starts at byte 14 + 20 + 59 + 26 + 2663 = 2782. A change in the size of these blocks in the
  // test's writer must be carried over here.
  const std::size_t dmaAt = 14 + (11 + 9) + (11 + 48) + (11 + 15) + (11 + 2652);
  SnesScreenState farMap = snes;
  // Video memory is 65536 bytes or 32768 words, so 0x7FFF is the last valid word address. The
  // message counts layers from 1, which makes bg[1] BG2.
  farMap.bg[1].mapWord = 0xFC00;
  // Positions in the messages are computed from the same numbers that cut the files. The ZSNES
  // file ends 1000 bytes into its video memory, at byte 134163 + 1000 = 135163. The FCEUX body is
  // the file without its 16-byte header, and it still claims its full size after the last byte is
  // cut off.
  const std::vector<Refusal> cases = {
      {"unknown header", Bytes{'P', 'K', 3, 4, 0, 0},
       "The file is no save state this editor reads: it starts with none of the headers of "
       "ZSNES, snes9x, Mesen2 or FCEUX states."},
      {"empty file", Bytes{},
       "The file is no save state this editor reads: it starts with none of the headers of "
       "ZSNES, snes9x, Mesen2 or FCEUX states."},
      {"ZSNES of another version", replaced(zsnes, "V143", "V060"),
       "The ZSNES save state is of version 060; only version 143 (ZSNES 1.43 to 1.51) is read."},
      {"ZSNES truncated", cut(zsnes, 0x20C13 + 1000),
       "The ZSNES save state is truncated: it ends at byte " + std::to_string(0x20C13 + 1000) +
           ", before its video memory."},
      {"snes9x version 5", replaced(s9x, "#!s9xsnp:0012", "#!s9xsnp:0005"),
       "The snes9x save state is of version 5; versions 6 to 12 are read."},
      {"snes9x version 13", test::snes9xState(snes, 13, true),
       "The snes9x save state is of version 13; versions 6 to 12 are read."},
      {"snes9x corrupt gzip", spoiled(test::snes9xState(snes, 12, true), 200),
       "The snes9x save state's gzip data is corrupt or incomplete."},
      {"snes9x gzip cut short", cut(test::snes9xState(snes, 12, true), 5000),
       "The snes9x save state's gzip data is corrupt or incomplete."},
      // The header, NAM, CPU, REG, PPU, DMA, then 100 bytes of VRA.
      {"snes9x block past the end", cut(s9x, dmaAt + 11 + 192 + 11 + 100),
       "The snes9x save state's VRA block claims 65536 bytes, more than the rest of the file "
       "holds."},
      {"snes9x block header spoiled", replaced(s9x, "DMA:000192:", "DMA:00x192:"),
       "The snes9x save state's block header at byte " + std::to_string(dmaAt) + " is malformed."},
      {"snes9x without VRA", replaced(s9x, "VRA:", "VRB:"),
       "The snes9x save state has no VRA block."},
      {"snes9x map past video memory", test::snes9xState(farMap, 12, false),
       "BG2's map address (word $FC00) is past video memory, which ends at word $7FFF."},
      {"Mesen2 format 5", withByte(mesen, 7, 5),
       "The Mesen2 save state is of file format version 5; versions 3 and 4 are read."},
      {"Mesen2 Game Boy", withByte(mesen, 11, 1),
       "The Mesen2 save state is of a Game Boy; only SNES and NES states are read."},
      {"Mesen2 truncated header", cut(mesen, 9),
       "The Mesen2 save state is truncated: it ends at byte 9, before its header."},
      {"Mesen2 corrupt zlib", spoiled(mesenZ, mesenZ.size() - 3000),
       "The Mesen2 save state's zlib data is corrupt or incomplete."},
      {"Mesen2 record past the end", cut(mesen, mesen.size() - 10),
       "The Mesen2 save state's record spc.dsp.regs claims 128 bytes, more than the rest of the "
       "file holds."},
      {"Mesen2 without a needed record", replaced(mesen, "ppu.cgram", "ppu.cgrax"),
       "The Mesen2 save state has no ppu.cgram record."},
      {"Mesen2 record of the wrong size",
       replaced(mesen, std::string("ppu.oamRam\0\x20\x02", 14),
                std::string("ppu.oamRax\0\x20\x02", 14)),
       "The Mesen2 save state has no ppu.oamRam record."},
      {"FCEUX old format", Bytes{'F', 'C', 'S', 0xFF, 0, 0, 0, 0},
       "The FCEUX save state is of the old format (before FCEUX 2); only states that start with "
       "\"FCSX\" are read."},
      {"FCEUX truncated header", cut(fceux, 12),
       "The FCEUX save state is truncated: it ends at byte 12, before its header."},
      {"FCEUX corrupt zlib", spoiled(fceuxZ, 40),
       "The FCEUX save state's zlib data is corrupt or incomplete."},
      {"FCEUX body past the end", cut(fceux, fceux.size() - 1),
       "The FCEUX save state's body claims " + std::to_string(fceux.size() - 16) +
           " bytes, more than the rest of the file holds."},
      {"FCEUX without nametables", replaced(fceux, "NTAR", "NTAX"),
       "The FCEUX save state has no NTAR record."},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    const SaveStateRead read = readSaveState(c.file);
    EXPECT_FALSE(read.state);
    EXPECT_EQ(read.error, c.message);
    // A save into such a file writes nothing and says the same.
    const SaveStateWrite w = writeSnesScreen(c.file, snes);
    EXPECT_FALSE(w.bytes);
    EXPECT_EQ(w.error, c.message);
  }
}

TEST(SaveStateRefusal, FceuxRecordPastItsChunkIsRefused) {
  // The body is written uncompressed so that the record's tag can be searched for in the file.
  Bytes f = test::fceuxState(test::nesScene(3, false), true, false);
  // The size of the PPU chunk's PRAM record, four bytes after its tag.
  for (std::size_t i = 16; i + 8 < f.size(); ++i) {
    if (std::memcmp(f.data() + i, "PRAM", 4) == 0) {
      // The size is stored low byte first, so i + 5 is its second byte and 0x40 there adds 0x4000,
      // or 16384. With the 32 bytes of palette memory left in the low byte, the record claims
      // 16416 bytes, the number in the message.
      f[i + 5] = 0x40;  // 32 + 0x4000 bytes
      break;
    }
  }
  const SaveStateRead read = readSaveState(f);
  EXPECT_FALSE(read.state);
  EXPECT_EQ(read.error,
            "The FCEUX save state's record PRAM claims 16416 bytes, more than the rest of the file "
            "holds.");
}

TEST(SaveStateRefusal, RawDumpsOfTheWrongSizeOrAddressesPastVideoMemory) {
  // Mode 0 is the one SNES mode with four background layers, so BG4's address counts here.
  const SnesScreenState scene = test::snesScene(0, 1);
  const Bytes vram(scene.vram.begin(), scene.vram.end());
  const Bytes cgram(scene.cgram.begin(), scene.cgram.end());
  // One byte short is already refused: the dump must have the exact size.
  EXPECT_EQ(readRawDump(Bytes(vram.begin(), vram.end() - 1), cgram, scene).error,
            "The video memory file holds 65535 bytes, not 65536.");
  // 32 bytes are a valid set of 16 colours elsewhere, but a raw dump needs all 256 colours, 512
  // bytes.
  EXPECT_EQ(readRawDump(vram, Bytes(32), scene).error, "The CGRAM file holds 32 bytes, not 512.");
  SnesScreenState far = scene;
  // 0x9000 is above the last word, 0x7FFF. Only the character address is changed, so the message
  // must name that and not the map address.
  far.bg[3].charWord = 0x9000;
  const SaveStateRead read = readRawDump(vram, cgram, far);
  EXPECT_FALSE(read.state);
  EXPECT_EQ(read.error,
            "BG4's character address (word $9000) is past video memory, which ends at word $7FFF.");
  // A layer the mode does not have may hold anything.
  far.mode = 1;
  // Mode 1 has the layers BG1 to BG3, so the same bad address in BG4 no longer matters and the
  // read succeeds.
  EXPECT_TRUE(readRawDump(vram, cgram, far).state);
}

}  // namespace
}  // namespace quillet
