// A save puts the edited video memory and colours (NES: nametables, palettes, CHR RAM) into
// the state and leaves every other byte as the file held it.
#include <gtest/gtest.h>

#include "formats/savestates/SaveState.h"
#include "formats/savestates/StateContainers.h"
#include "support/StateWriters.h"

namespace quillet {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An edit as the editor makes one: a map entry, a few tile bytes, two colours.
SnesScreenState edited(SnesScreenState s) {
  // mapWord and charWord count 16-bit words, so doubling them gives byte offsets. Each XOR mask is
  // nonzero, so its byte is sure to change. With the two colour bytes below this makes the 5
  // differences the tests count, as long as the scene keeps the addresses apart.
  s.vram[2 * s.bg[0].mapWord] ^= 0x05;
  s.vram[2 * s.bg[0].charWord + 7] ^= 0xFF;
  // The last byte of the 64 KiB video memory, so that a write that stops short is noticed.
  s.vram[0xFFFF] ^= 0x80;
  // A colour takes two bytes: this is the low byte of colour 17, at offset 34, and the next line
  // changes the high byte of colour 255, at 511, the end of the colour memory.
  s.cgram[2 * 17] ^= 0x1F;
  s.cgram[2 * 255 + 1] ^= 0x40;
  return s;
}

// Of these four one-byte edits only the last is in the tile data, so a state without CHR RAM must
// differ in 3 bytes and one with it in 4.
NesScreenState edited(NesScreenState s) {
  s.nametableRam[5] ^= 0x33;
  // A nametable is 960 tile numbers and then 64 attribute bytes, so this is the first attribute
  // byte of the second one.
  s.nametableRam[0x400 + 960] ^= 0x0C;
  // The mask keeps the colour number within 6 bits: 0x3F becomes 0, which still differs from the
  // old value.
  s.paletteRam[6] = (s.paletteRam[6] + 1) & 0x3F;
  s.chr[16 * 200 + 3] ^= 0x81;
  return s;
}

TEST(SaveStateWrite, ZsnesAndPlainSnes9xArePatchedInPlace) {
  const SnesScreenState scene = test::snesScene(1, 2);
  const SnesScreenState after = edited(scene);
  for (const int version : {10, 12}) {
    const Bytes before = test::snes9xState(scene, version, false);
    const SaveStateWrite w = writeSnesScreen(before, after);
    ASSERT_TRUE(w.bytes) << w.error;
    EXPECT_EQ(*w.bytes, test::snes9xState(after, version, false));
    EXPECT_EQ(test::differences(before, *w.bytes).size(), 5u);
  }
  const Bytes before = test::zsnesState(scene);
  const SaveStateWrite w = writeSnesScreen(before, after);
  ASSERT_TRUE(w.bytes) << w.error;
  EXPECT_EQ(*w.bytes, test::zsnesState(after));
  // The offsets come out ascending, so the colours at 0x618 stand before the video memory at
  // 0x20C13. The list also relies on the scene having its map below its tiles.
  EXPECT_EQ(test::differences(before, *w.bytes),
            (std::vector<std::size_t>{0x618 + 34, 0x618 + 511, 0x20C13 + 2 * scene.bg[0].mapWord,
                                      0x20C13 + 2 * scene.bg[0].charWord + 7, 0x20C13 + 0xFFFF}));
}

TEST(SaveStateWrite, GzipSnes9xStaysGzipWithOnlyTheEditedBytesChanged) {
  const SnesScreenState scene = test::snesScene(3, 4);
  const SaveStateWrite w = writeSnesScreen(test::snes9xState(scene, 12, true), edited(scene));
  ASSERT_TRUE(w.bytes) << w.error;
  ASSERT_TRUE((w.bytes->size() > 2 && (*w.bytes)[0] == 0x1F && (*w.bytes)[1] == 0x8B));
  // Compared after unpacking, against the state built without gzip, so the test does not depend on
  // how the compressor encodes the same bytes.
  EXPECT_EQ(test::gunzipOf(*w.bytes), test::snes9xState(edited(scene), 12, false));
}

TEST(SaveStateWrite, MesenBodyIsCompressedAgainWithEveryOtherRecordKept) {
  for (const bool compressed : {true, false}) {
    const SnesScreenState scene = test::snesScene(0, 1);
    const Bytes before = test::mesen2SnesState(scene, 4, compressed);
    const SaveStateWrite w = writeSnesScreen(before, edited(scene));
    ASSERT_TRUE(w.bytes) << w.error;
    const test::Unwrapped was = test::unwrapMesen2(before);
    const test::Unwrapped now = test::unwrapMesen2(*w.bytes);
    // The expected body comes from an uncompressed state in both rounds, since unwrapping removes
    // the only part where the two forms should differ.
    EXPECT_EQ(now.body, test::unwrapMesen2(test::mesen2SnesState(edited(scene), 4, false)).body);
    EXPECT_EQ(test::differences(was.body, now.body).size(), 5u);
    // The header up to the body's sizes is kept; the compressed size is the new stream's.
    const std::size_t sizes = compressed ? 8 : 0;
    // A compressed body's head ends in two 4-byte sizes, unpacked and packed, and these 8 bytes
    // are left out. An uncompressed body has no sizes, so there the whole head must match.
    EXPECT_EQ(Bytes(now.head.begin(), now.head.end() - sizes),
              Bytes(was.head.begin(), was.head.end() - sizes));
    EXPECT_EQ(now.tail, was.tail);
    const SaveStateRead again = readSaveState(*w.bytes);
    ASSERT_TRUE(again.state) << again.error;
    EXPECT_TRUE(again.state->snes == edited(scene));
  }
}

TEST(SaveStateWrite, NesStatesTakeNametablesPalettesAndChrRam) {
  const NesScreenState scene = test::nesScene(40, false);
  const NesScreenState after = edited(scene);
  SaveStateOptions options;
  options.romChr = scene.chr;
  options.mirroring = NesMirroring::Vertical;
  struct Case {
    const char* name;
    Bytes file;
    Bytes expectedBody;
    // Each emulator's own unwrapper, so that one loop can compare the bodies of both containers.
    test::Unwrapped (*unwrap)(const Bytes&);
    std::size_t changed;
  };
  NesScreenState afterRom = after;  // CHR ROM is no part of the state: the edit stays out
  afterRom.chr = scene.chr;
  const std::vector<Case> cases = {
      {"FCEUX CHR RAM", test::fceuxState(scene, true, true),
       test::unwrapFceux(test::fceuxState(after, true, false)).body, test::unwrapFceux, 4},
      {"FCEUX CHR ROM raw", test::fceuxState(scene, false, false),
       test::unwrapFceux(test::fceuxState(afterRom, false, false)).body, test::unwrapFceux, 3},
      {"Mesen2 CHR RAM", test::mesen2NesState(scene, true, true),
       test::unwrapMesen2(test::mesen2NesState(after, true, false)).body, test::unwrapMesen2, 4},
      {"Mesen2 CHR ROM", test::mesen2NesState(scene, false, true),
       test::unwrapMesen2(test::mesen2NesState(afterRom, false, false)).body, test::unwrapMesen2,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SaveStateWrite w = writeNesScreen(c.file, after, options);
    ASSERT_TRUE(w.bytes) << w.error;
    const test::Unwrapped was = c.unwrap(c.file);
    const test::Unwrapped now = c.unwrap(*w.bytes);
    EXPECT_EQ(now.body, c.expectedBody);
    // Counted against the body before the save. The comparison above already fixes the content;
    // this also shows that the edits were really there to be written.
    EXPECT_EQ(test::differences(was.body, now.body).size(), c.changed);
    EXPECT_EQ(now.tail, was.tail);
  }
}

TEST(SaveStateWrite, RefusesStatesItCannotReadAndTheOtherConsolesWritingNothing) {
  const Bytes nes = test::fceuxState(test::nesScene(1, false), true, true);
  const Bytes snes = test::zsnesState(test::snesScene(0, 1));
  const SaveStateWrite a = writeSnesScreen(nes, test::snesScene(0, 1));
  EXPECT_FALSE(a.bytes);
  EXPECT_EQ(a.error, "The save state is of an NES game, not of a SNES one.");
  const SaveStateWrite b = writeNesScreen(snes, test::nesScene(1, false));
  EXPECT_FALSE(b.bytes);
  EXPECT_EQ(b.error, "The save state is of a SNES game, not of an NES one.");
  // Two bytes are too few for any header. Here only the presence of a message is checked, not its
  // wording.
  const SaveStateWrite c = writeSnesScreen(Bytes{'n', 'o'}, test::snesScene(0, 1));
  EXPECT_FALSE(c.bytes);
  EXPECT_FALSE(c.error.empty());
}

}  // namespace
}  // namespace quillet
