#include "formats/PaletteFile.h"

#include <gtest/gtest.h>

#include <array>

#include "core/EditorState.h"
#include "storage/FileIO.h"
#include "support/TempDir.h"

namespace quillet {
namespace {

constexpr Color16 kOld = 0x5A5A;

std::array<Color16, 256> filled(Color16 value) {
  std::array<Color16, 256> table;
  table.fill(value);
  return table;
}

TEST(SnesToColor16, TheGreenTakesBitsFourToNine) {
  const std::pair<std::uint16_t, Color16> cases[] = {
      {0x7FFF, 0xFFFF}, {0x001F, 0xF820}, {0x03E0, 0x07C0}, {0x7C00, 0x001F},
      {0x8000, 0x0000}, {0x0010, 0x8020},  // the top bit of red is also green's lowest bit
  };
  for (const auto& [word, colour] : cases) {
    EXPECT_EQ(snesToColor16(word), colour) << std::hex << word;
  }
}

TEST(IsSaveStateName, JudgesTheExtensionOfTheFileOwnName) {
  const std::pair<const char*, bool> cases[] = {
      {"game.zst", true},
      {"GAME.ZS3", true},
      {"game.ZS1", true},
      {"game.zs", true},
      {"/saves/game.zSt9", true},
      {".ZS3", true},
      {".zs", true},
      {"game.sav", false},
      {"a.sav", false},
      {"game.z", false},
      {"x.z", false},
      {"game.zip", false},  // a "z" alone is not enough: the "s" counts too
      {"rom.z64", false},
      {"game", false},
      {"/a.b/game", false},
      {"/saves.zst/game", false},
      {"C:\\s.zs\\game", false},
      {"/a.b/game.zst", true},
      {"archive.zst.bak", false},
      {".zst", true},
      {"", false},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(isSaveStateName(path), expected) << path;
}

TEST(LoadPaletteBytes, OnlyTheEntriesTheBytesReachChange) {
  struct Case {
    std::size_t bytes;
    int whole;     // entries fully replaced
    bool lowByte;  // one more entry gets only its low byte
  } cases[] = {{0, 0, false}, {10, 5, false}, {11, 5, true}, {512, 256, false}, {700, 256, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    auto table = filled(kOld);
    loadPaletteBytes(table.data(), std::vector<std::uint8_t>(c.bytes, 0x11));
    for (int i = 0; i < 256; ++i) {
      Color16 expected = kOld;
      if (i < c.whole) expected = 0x1111;
      if (i == c.whole && c.lowByte) expected = 0x5A11;
      ASSERT_EQ(table[i], expected) << "entry " << i;
    }
  }
}

TEST(PaletteFile, WritesTheTableLowByteFirstAndReadsItBack) {
  test::TempDir dir;
  const std::string path = dir.file("vga colours.pal");
  ASSERT_TRUE(writePalette(path, defaultPalette.data()));
  const auto bytes = readFileBytes(path, kPaletteFileBytes);
  ASSERT_TRUE(bytes.has_value());
  ASSERT_EQ(bytes->size(), 512u);
  EXPECT_EQ((*bytes)[2], 0x15);  // entry 1 = 0x0015
  EXPECT_EQ((*bytes)[3], 0x00);
  EXPECT_EQ((*bytes)[12], 0xA0);  // entry 6 = 0xAAA0
  EXPECT_EQ((*bytes)[13], 0xAA);

  auto loaded = filled(0);
  loadPaletteBytes(loaded.data(), *bytes);
  EXPECT_EQ(loaded, defaultPalette);
}

// The colour memory at 0x618 of a save state, read as the import does; a file too short for
// all 256 words changes only the entries whose word it holds completely.
TEST(LoadSaveStatePalette, ConvertsTheWholeWordsPresent) {
  test::TempDir dir;
  struct Case {
    std::size_t fileSize;
    int changed;
  } cases[] = {{0, 0},          {100, 0},           {0x618, 0},
               {0x618 + 11, 5}, {0x618 + 512, 256}, {0x618 + 4000, 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileSize);
    std::vector<std::uint8_t> file(c.fileSize, 0xEE);
    for (std::size_t i = kSaveStatePaletteOffset; i + 1 < c.fileSize; i += 2) {
      file[i] = 0x1F;  // word 0x001F, pure red
      file[i + 1] = 0x00;
    }
    const auto words =
        readFileBytes(dir.write("state.zst", file), kPaletteFileBytes, kSaveStatePaletteOffset);
    ASSERT_TRUE(words.has_value());
    auto table = filled(kOld);
    loadSaveStatePalette(table.data(), *words);
    for (int i = 0; i < 256; ++i) {
      ASSERT_EQ(table[i], i < c.changed ? 0xF820 : kOld) << "entry " << i;
    }
  }
}

}  // namespace
}  // namespace quillet
