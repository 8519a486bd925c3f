// Every reader reads the states the tests write in each emulator's layout, for the modes the
// editor opens, and says where each value sits.
#include <gtest/gtest.h>

#include <functional>

#include "formats/savestates/SaveState.h"
#include "formats/savestates/StateContainers.h"
#include "support/StateWriters.h"

namespace quillet {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Pairs a writer with the format the reader must recognise. The name appears only in failure
// messages.
struct SnesWriter {
  const char* name;
  SaveStateFormat format;
  std::function<Bytes(const SnesScreenState&)> write;
};

// The list is built on the first call and kept for the rest of the run, so the reference returned
// stays valid.
const std::vector<SnesWriter>& snesWriters() {
  static const std::vector<SnesWriter> writers = {
      {"ZSNES", SaveStateFormat::Zsnes, [](const auto& s) { return test::zsnesState(s); }},
      {"snes9x 12 gzip", SaveStateFormat::Snes9x,
       [](const auto& s) { return test::snes9xState(s, 12, true); }},
      {"snes9x 11 plain", SaveStateFormat::Snes9x,
       [](const auto& s) { return test::snes9xState(s, 11, false); }},
      {"snes9x 10 plain", SaveStateFormat::Snes9x,
       [](const auto& s) { return test::snes9xState(s, 10, false); }},
      {"snes9x 6 gzip, long size form", SaveStateFormat::Snes9x,
       [](const auto& s) { return test::snes9xState(s, 6, true, true); }},
      {"Mesen2 format 4 zlib", SaveStateFormat::Mesen2,
       [](const auto& s) { return test::mesen2SnesState(s, 4, true); }},
      {"Mesen2 format 3 raw", SaveStateFormat::Mesen2,
       [](const auto& s) { return test::mesen2SnesState(s, 3, false); }},
  };
  return writers;
}

// Copies the bytes a place points to, counted from the start of st.body. There is no range check,
// so the place must lie inside the body. A place of size 0 gives an empty vector.
Bytes at(const SaveState& st, const BytePlace& p) {
  return Bytes(st.body.begin() + p.offset, st.body.begin() + p.offset + p.size);
}

TEST(SaveStateRead, EverySnesFormatGivesTheScreenOfEachModeAndWhereItSits) {
  for (const SnesWriter& w : snesWriters()) {
    // Mode 1 twice: with and without BG3 in front.
    for (const auto& [mode, seed] : {std::pair{0, 1u}, {1, 2u}, {1, 3u}, {3, 4u}, {7, 5u}}) {
      SCOPED_TRACE(std::string(w.name) + ", mode " + std::to_string(mode));
      // The scene is both the input and the expected result: it is written in the emulator's
      // layout and has to come back unchanged from the reader.
      const SnesScreenState scene = test::snesScene(mode, seed);
      const SaveStateRead read = readSaveState(w.write(scene));
      // Stops here on failure, since the next line dereferences the optional. The reader's message
      // is printed as the reason.
      ASSERT_TRUE(read.state) << read.error;
      const SaveState& st = *read.state;
      EXPECT_EQ(st.format, w.format);
      EXPECT_FALSE(st.nes);
      // These fields are also part of the full comparison below. Checking them one by one first
      // makes a failure name the field, where the full comparison only says that something
      // differs.
      EXPECT_EQ(st.snes.mode, scene.mode);
      EXPECT_EQ(st.snes.bg3Priority, scene.bg3Priority);
      EXPECT_EQ(st.snes.bg, scene.bg);
      EXPECT_EQ(st.snes.mainScreen, scene.mainScreen);
      EXPECT_EQ(st.snes.obsel, scene.obsel);
      EXPECT_TRUE(st.snes == scene);
      EXPECT_EQ(at(st, st.snesPlaces.vram), Bytes(scene.vram.begin(), scene.vram.end()));
      EXPECT_EQ(at(st, st.snesPlaces.oam), Bytes(scene.oam.begin(), scene.oam.end()));
      // The places point at bytes as the emulator stores them, while the scene keeps its colours
      // low byte first. Only the expected copy is swapped, so word 0x1234 is 34 12 in the scene
      // and 12 34 in a snes9x body.
      Bytes cgram(scene.cgram.begin(), scene.cgram.end());
      if (w.format == SaveStateFormat::Snes9x) {  // big-endian words there
        for (std::size_t i = 0; i < cgram.size(); i += 2) std::swap(cgram[i], cgram[i + 1]);
      }
      EXPECT_EQ(at(st, st.snesPlaces.cgram), cgram);
      // The mode is the low three bits of the SNES background mode register. The bits above hold
      // BG3's priority and the tile sizes, so they are masked off.
      EXPECT_EQ(st.body[st.snesPlaces.mode.offset] & 7, mode);
    }
  }
}

TEST(SaveStateRead, ZsnesValuesSitAtTheirFileOffsets) {
  const SaveStateRead read = readSaveState(test::zsnesState(test::snesScene(1, 2)));
  ASSERT_TRUE(read.state) << read.error;
  // Fixed numbers catch what comparing contents cannot, such as a place that points at another
  // spot with the same bytes. Offsets and sizes are in bytes, and layers count from 0, so
  // mapAddress[2] belongs to BG3 and vscroll[3] to BG4.
  const SnesStatePlaces& p = read.state->snesPlaces;
  EXPECT_EQ(p.vram, (BytePlace{0x20C13, 65536}));
  EXPECT_EQ(p.cgram, (BytePlace{0x618, 512}));
  EXPECT_EQ(p.oam, (BytePlace{0x218, 544}));
  EXPECT_EQ(p.mapAddress[2], (BytePlace{0x6F, 2}));
  EXPECT_EQ(p.vscroll[3], (BytePlace{0xA7, 2}));
  EXPECT_EQ(p.mainScreen, (BytePlace{0xB4, 1}));
}

struct NesCase {
  const char* name;
  SaveStateFormat format;
  // False for a cartridge with CHR ROM: the state then lacks the tile graphics, and the reader
  // must ask for them through needsRomChr.
  bool stateHasChr;
  // False for the FCEUX rows, where the reader has to report needsMirroring.
  bool stateHasMirroring;
  std::function<Bytes(const NesScreenState&)> write;
};

TEST(SaveStateRead, NesStatesGiveTheScreenAskingForTheRomsChrAndTheMirroringOnlyWhenMissing) {
  const std::vector<NesCase> cases = {
      {"Mesen2 CHR RAM", SaveStateFormat::Mesen2, true, true,
       [](const auto& s) { return test::mesen2NesState(s, true, true); }},
      {"Mesen2 CHR ROM, raw body", SaveStateFormat::Mesen2, false, true,
       [](const auto& s) { return test::mesen2NesState(s, false, false); }},
      {"FCEUX CHR RAM", SaveStateFormat::Fceux, true, false,
       [](const auto& s) { return test::fceuxState(s, true, true); }},
      {"FCEUX CHR ROM, raw body", SaveStateFormat::Fceux, false, false,
       [](const auto& s) { return test::fceuxState(s, false, false); }},
  };
  for (const NesCase& c : cases) {
    for (const bool tall : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (tall ? ", 8x16 sprites" : ", 8x8 sprites"));
      const NesScreenState scene = test::nesScene(tall ? 21 : 22, tall);
      const Bytes file = c.write(scene);
      // Reading without options must succeed even when something is missing. The flags then tell
      // the caller what to supply in a second read.
      const SaveStateRead bare = readSaveState(file);
      ASSERT_TRUE(bare.state) << bare.error;
      EXPECT_EQ(bare.state->format, c.format);
      EXPECT_TRUE(bare.state->nes);
      EXPECT_EQ(bare.state->needsRomChr, !c.stateHasChr);
      EXPECT_EQ(bare.state->needsMirroring, !c.stateHasMirroring);

      // The second read gets both values in every case, also where the state has its own. romChr
      // equals the scene's graphics, so the check of chr holds whichever source the reader uses.
      SaveStateOptions options;
      options.romChr = scene.chr;
      options.mirroring = NesMirroring::Vertical;
      const SaveStateRead read = readSaveState(file, options);
      ASSERT_TRUE(read.state) << read.error;
      const SaveState& st = *read.state;
      EXPECT_FALSE(st.needsRomChr);
      EXPECT_FALSE(st.needsMirroring);
      EXPECT_EQ(st.nesScreen.nametableRam, scene.nametableRam);
      EXPECT_EQ(st.nesScreen.paletteRam, scene.paletteRam);
      EXPECT_EQ(st.nesScreen.oam, scene.oam);
      EXPECT_EQ(st.nesScreen.chr, scene.chr);
      EXPECT_EQ(st.nesScreen.t, scene.t);
      EXPECT_EQ(st.nesScreen.fineX, scene.fineX);
      EXPECT_EQ(st.nesScreen.mirroring, NesMirroring::Vertical);
      // FCEUX keeps the whole control register, Mesen2 its bits as records.
      EXPECT_EQ(st.nesScreen.control & 0x38, scene.control & 0x38);
      EXPECT_EQ(at(st, st.nesPlaces.nametableRam), scene.nametableRam);
      // With CHR ROM there is nothing in the state to point at, so the place must be empty even
      // though chr itself was filled from the options.
      EXPECT_EQ(at(st, st.nesPlaces.chrRam), c.stateHasChr ? scene.chr : Bytes{});
    }
  }
}

TEST(SaveStateRead, MesenMirroringRecordGivesTheArrangement) {
  for (const auto& [type, mirroring] : {std::pair{0, NesMirroring::Horizontal},
                                        {1, NesMirroring::Vertical},
                                        {2, NesMirroring::SingleA},
                                        {3, NesMirroring::SingleB}}) {
    NesScreenState scene = test::nesScene(30, false);
    scene.mirroring = mirroring;
    // No options are passed, so the arrangement can only come from the state's own record.
    const SaveStateRead read = readSaveState(test::mesen2NesState(scene, true, true));
    ASSERT_TRUE(read.state) << read.error;
    EXPECT_EQ(read.state->nesScreen.mirroring, mirroring) << type;
  }
}

TEST(SaveStateRead, RawDumpTakesTheRegistersTyped) {
  const SnesScreenState scene = test::snesScene(1, 3);
  // The two memories come as plain bytes and the scene supplies the registers. The whole scene
  // must come back, so whatever the dumps do not hold has to be taken from the third argument.
  const SaveStateRead read = readRawDump(scene.vram, scene.cgram, scene);
  ASSERT_TRUE(read.state) << read.error;
  EXPECT_TRUE(read.state->snes == scene);
  EXPECT_EQ(read.state->format, SaveStateFormat::RawDump);
}

}  // namespace
}  // namespace quillet
