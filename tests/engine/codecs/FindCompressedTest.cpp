#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "FormatModels.h"
#include "engine/codecs/CodecTable.h"
#include "support/TestBytes.h"

namespace quillet::codecs {
namespace {

using test::Bytes;

const FoundStream* findAt(const std::vector<FoundStream>& found, std::size_t offset) {
  for (const FoundStream& f : found)
    if (f.offset == offset) return &f;
  return nullptr;
}

// Noise with compressed blocks put in at known offsets: one plausible (2 KiB of tiles), one
// too short (496 bytes of tiles) and one of no whole number of tiles (2056 bytes).
struct PlantedRom {
  Bytes rom;
  std::size_t good = 3000, goodUsed = 0;
  std::size_t tooShort = 9000, notTiles = 12000;
};

PlantedRom plant(const Codec& codec) {
  PlantedRom p;
  // Values below 0xF0 for the noise: the RLE's tag must be missing from its data, and so few
  // end codes of the LZ formats keep the noise from ending streams of its own everywhere.
  p.rom = test::randomBytes(16384, 77);
  for (auto& b : p.rom) b = static_cast<std::uint8_t>(b % 0xF0);
  auto put = [&](std::size_t at, const Bytes& data) {
    const auto stream = codec.compress(data);
    EXPECT_TRUE(stream.has_value());
    std::copy(stream->begin(), stream->end(), p.rom.begin() + at);
    return stream->size();
  };
  p.goodUsed = put(p.good, test::tileLikeBytes(128, 16, 1));
  put(p.tooShort, test::tileLikeBytes(31, 16, 2));
  Bytes odd = test::tileLikeBytes(128, 16, 3);
  odd.resize(odd.size() + 8, 0x11);
  put(p.notTiles, odd);
  return p;
}

TEST(FindCompressed, ListsPlausibleBlocksOnly) {
  for (const Codec& codec : allCodecs()) {
    SCOPED_TRACE(std::string(codec.name));
    const PlantedRom p = plant(codec);
    FindOptions options;
    const auto found = codec.find(p.rom, options);
    const FoundStream* good = findAt(found, p.good);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->produced, 2048u);
    // The GBA stream's padding is not read.
    EXPECT_LE(good->used, p.goodUsed);
    EXPECT_GE(good->used + 3, p.goodUsed);
    EXPECT_EQ(findAt(found, p.tooShort), nullptr);
    EXPECT_EQ(findAt(found, p.notTiles), nullptr);
    // Every find is what the decompressor reads there.
    std::set<std::size_t> offsets;
    for (const FoundStream& f : found) {
      SCOPED_TRACE(f.offset);
      EXPECT_TRUE(offsets.insert(f.offset).second);
      const Decompressed d = codec.decompress(std::span(p.rom).subspan(f.offset));
      ASSERT_TRUE(d.ok());
      EXPECT_EQ(d.used, f.used);
      EXPECT_EQ(d.bytes.size(), f.produced);
      EXPECT_GE(f.produced, options.minOutput);
      EXPECT_EQ(f.produced % options.tileBytes, 0u);
    }
    // Tiles of 8 bytes make the 2056 bytes a whole number of them.
    options.tileBytes = 8;
    EXPECT_NE(findAt(codec.find(p.rom, options), p.notTiles), nullptr);
  }
}

TEST(FindCompressed, ListsEveryStartOfAStreamThatEndsAtTheSameByte) {
  for (std::string_view name : {"lz1", "lz2", "lz3", "lz5", "hal"}) {
    SCOPED_TRACE(std::string(name));
    const Codec& codec = *codecByCommandName(name);
    // 32 commands of one direct byte (00 00) lead into a stream of 1024 bytes: from each of
    // them the rest decodes (a whole number of 16-byte tiles from every 32nd), and the stream
    // itself is not hidden by those before it.
    Bytes rom(64, 0x00);
    const auto stream = codec.compress(Bytes(1024, 0x41));
    rom.insert(rom.end(), stream->begin(), stream->end());
    const auto found = codec.find(rom, {});
    for (std::size_t start = 0; start <= 64; start += 32) {
      const FoundStream* f = findAt(found, start);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->produced, 1024u + (64 - start) / 2);
      EXPECT_EQ(f->offset + f->used, rom.size());
    }
  }
}

TEST(FindCompressed, ReportsProgressAndStopsWhenToldTo) {
  for (const Codec& codec : allCodecs()) {
    SCOPED_TRACE(std::string(codec.name));
    PlantedRom p = plant(codec);
    p.rom.resize(1 << 18, 0x00);
    std::vector<double> fractions;
    FindOptions options;
    options.progress = [&](double fraction) {
      fractions.push_back(fraction);
      return true;
    };
    const auto all = codec.find(p.rom, options);
    EXPECT_NE(findAt(all, p.good), nullptr);
    ASSERT_GE(fractions.size(), 4u);
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_GE(fractions.front(), 0.0);
    EXPECT_LE(fractions.back(), 1.0);

    int calls = 0;
    options.progress = [&](double) {
      ++calls;
      return false;
    };
    EXPECT_TRUE(codec.find(p.rom, options).empty());
    EXPECT_EQ(calls, 1);
  }
}

TEST(CodecTable, NamesEachCodecOnceForTheEditorAndTheCommandLine) {
  std::set<std::string_view> names, commandNames;
  for (const Codec& codec : allCodecs()) {
    EXPECT_TRUE(names.insert(codec.name).second);
    EXPECT_TRUE(commandNames.insert(codec.commandName).second);
    EXPECT_EQ(codecByCommandName(codec.commandName), &codec);
  }
  EXPECT_EQ(names, (std::set<std::string_view>{"LC_LZ1", "LC_LZ2", "LC_LZ3", "LC_LZ5", "HAL",
                                               "GBA LZ77", "NES RLE"}));
  EXPECT_EQ(codecByCommandName("none"), nullptr);
  EXPECT_EQ(codecByCommandName(""), nullptr);
}

}  // namespace
}  // namespace quillet::codecs
