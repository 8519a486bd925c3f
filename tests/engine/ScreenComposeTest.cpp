// The composed screens equal the screens composed pixel by pixel from the consoles' rules, whole
// or recomposed in part after an edit.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ScreenCompose.h"
#include "support/ReferenceScreen.h"
#include "support/StateWriters.h"

namespace quillet {
namespace {

// Builds console scenes from a seed, adjusts a few registers or memory bytes, and demands exact
// equality between the engine's colours and an independent reference renderer given the same
// state. The SNES tests go through composed, which allocates a full screen and passes its options
// on. Tests of partial drawing instead write rectangles into an existing buffer and compare with a
// whole composition by the engine itself, so they rely on the whole-screen tests for correctness.
// The NES tests also pass a table of 64 master colours.
std::vector<Color16> composed(const SnesScreenState& s, ComposeOptions options = {}) {
  std::vector<Color16> out(kSnesScreenWidth * kSnesScreenHeight);
  composeSnesScreen(s, options, out.data());
  return out;
}

// The multiplier is odd, so all 64 entries stay distinct even after the cast wraps (entry 31 is
// 65510, entry 32 is 2087). A wrong colour index therefore can't pass by matching another entry's
// colour.
std::vector<Color16> masterColours() {
  std::vector<Color16> m(64);
  for (int i = 0; i < 64; ++i) m[i] = static_cast<Color16>(0x0841 * i + 7);
  return m;
}

TEST(ScreenCompose, SnesScreenOfEveryModeAsTheConsoleComposesIt) {
  for (int mode = 0; mode < 8; ++mode) {
    for (const unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", seed " + std::to_string(seed));
      const SnesScreenState s = test::snesScene(mode, seed);
      EXPECT_EQ(composed(s), test::referenceSnesScreen(s));
    }
  }
}

TEST(ScreenCompose, HiddenLayersSpritesAndTheMainScreenBitsLeaveThemOut) {
  struct Case {
    std::uint8_t mainScreen;
    bool sprites;
    std::uint8_t layers;
  };
  // The cases close one gate or several: sprites by option, BG2 and BG4 by register (0x15), the
  // same two by option (0x05), everything by register (0x00), and lastly every background, leaving
  // sprites alone.
  for (const Case& c : {Case{0x1F, false, 0x0F}, Case{0x15, true, 0x0F}, Case{0x1F, true, 0x05},
                        Case{0x00, true, 0x0F}, Case{0x10, true, 0x00}}) {
    for (const int mode : {0, 1, 3, 7}) {
      SnesScreenState s = test::snesScene(mode, 3);
      s.mainScreen = c.mainScreen;
      EXPECT_EQ(composed(s, {c.sprites, c.layers}),
                test::referenceSnesScreen(s, {c.sprites, c.layers}))
          << "mode " << mode << ", TM " << int(c.mainScreen);
    }
  }
}

TEST(ScreenCompose, EachLayerAloneIsItsWholeMapUnscrolledWithColourZero) {
  for (const int mode : {0, 1, 3, 7}) {
    const SnesScreenState s = test::snesScene(mode, 2);
    for (int layer = 0; layer < 4; ++layer) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", BG" + std::to_string(layer + 1));
      const PixelSize size = snesLayerSize(s, layer);
      // A background the mode lacks must report width 0, and is skipped before anything is
      // rendered.
      if (snesBitsPerPixel(mode, layer) == 0) {
        EXPECT_EQ(size.w, 0);
        continue;
      }
      int w = 0, h = 0;
      const std::vector<Color16> expected = test::referenceSnesLayer(s, layer, w, h);
      // These must stop the test on a mismatch: out is sized from the reference's w and h, and a
      // larger engine layer would be written past its end.
      ASSERT_EQ(size.w, w);
      ASSERT_EQ(size.h, h);
      std::vector<Color16> out(static_cast<std::size_t>(w) * h);
      renderSnesLayer(s, layer, out.data());
      EXPECT_EQ(out, expected);
    }
  }
}

TEST(ScreenCompose, AnEditedEntryRecomposedInItsRectanglesGivesTheWholeNewScreen) {
  for (const int mode : {0, 1, 3, 7}) {
    // Column 127 exists only in Mode 7's 128 x 128 map; the other modes skip it below.
    for (const auto& [col, row] : {std::pair{0, 0}, {31, 31}, {40, 10}, {63, 63}, {127, 5}}) {
      // BG1 alone, its map at the top of video memory naming only its first 64 tiles, which
      // lie below the map: then the edited entry is what changes, wherever it shows.
      SnesScreenState s = test::snesScene(mode, 5);
      const int layer = 0;
      s.mainScreen = 0x01;
      SnesBackground& bg = s.bg[layer];
      bg.mapWord = 0x7000;
      bg.mapSize = 3;
      bg.charWord = 0;
      for (std::size_t b = 2 * 0x7000; b < s.vram.size(); b += 2) {
        s.vram[b] &= 0x3F;
        s.vram[b + 1] &= 0xFC;
      }
      // Composed before the edit, so any changed pixel that the rectangles miss keeps its old
      // colour and fails the comparison.
      std::vector<Color16> screen = composed(s);
      // The entry's word: Mode 7's map byte, or the background's map in screens of 32 x 32.
      std::size_t byte;
      if (mode == 7) {
        if (row >= 128 || col >= 128) continue;
        byte = 2 * (row * 128 + col);
      } else {
        if (col >= snesMapColumns(bg.mapSize) || row >= snesMapRows(bg.mapSize)) continue;
        const int screens = snesMapColumns(bg.mapSize) / 32;
        // Entry (40, 10) is in the second screen: 0x7000 + 0x400 + 10 * 32 + 8 = word 0x7548, byte
        // 0xEA90.
        byte =
            2 *
            ((bg.mapWord + ((row / 32) * screens + col / 32) * 0x400 + (row % 32) * 32 + col % 32) &
             0x7FFF);
      }
      // In the tile modes both masks keep the tile number below 64: 0x1B touches only the low six
      // bits, and 0xE4 leaves the number's top two bits clear.
      s.vram[byte] ^= 0x1B;
      // In Mode 7 the high byte of the word holds tile pixels, so changing it would alter a tile
      // wherever it is used, not just this entry.
      if (mode != 7) s.vram[byte + 1] ^= 0xE4;  // flips, priority, palette
      for (const ScreenRect& r : snesScreenRectsOfEntry(s, layer, col, row)) {
        composeSnesScreen(s, {}, screen.data(), r);
      }
      EXPECT_EQ(screen, composed(s)) << "mode " << mode << ", entry " << col << "," << row;
    }
  }
}

TEST(ScreenCompose, RectanglesReachOnlyTheirPixelsAndFollowTheScroll) {
  const SnesScreenState s = test::snesScene(1, 2);
  // The fill value marks pixels that the call must leave untouched.
  std::vector<Color16> screen(kSnesScreenWidth * kSnesScreenHeight, 0xBEEF);
  const ScreenRect r{250, 220, 40, 40};  // clipped to the screen's corner
  composeSnesScreen(s, {}, screen.data(), r);
  const std::vector<Color16> whole = composed(s);
  for (int y = 0; y < kSnesScreenHeight; ++y) {
    for (int x = 0; x < kSnesScreenWidth; ++x) {
      const bool inside = x >= 250 && y >= 220;
      ASSERT_EQ(screen[y * 256 + x], inside ? whole[y * 256 + x] : 0xBEEF) << x << "," << y;
    }
  }
  SnesScreenState t = s;
  t.bg[0] = {0, 0, 0, false, 8, 0};  // 32 x 32 map, scrolled 8 across, map line 1 at the top
  EXPECT_EQ(snesScreenRectsOfEntry(t, 0, 1, 0), (std::vector<ScreenRect>{{0, 0, 8, 7}}));
  EXPECT_EQ(snesScreenRectsOfEntry(t, 0, 1, 1), (std::vector<ScreenRect>{{0, 7, 8, 8}}));
  // Column 0 would start at x -8 and wraps round the 256-pixel map to 248.
  EXPECT_EQ(snesScreenRectsOfEntry(t, 0, 0, 1), (std::vector<ScreenRect>{{248, 7, 8, 8}}));
  EXPECT_TRUE(snesScreenRectsOfEntry(t, 0, 5, 29).empty());  // map lines 232-239: below the screen
  t.bg[0].vscroll = 250;  // map lines 251-255 and 0-218 show: entry row 0 under row 31's end
  EXPECT_EQ(snesScreenRectsOfEntry(t, 0, 1, 31), (std::vector<ScreenRect>{{0, 0, 8, 5}}));
  EXPECT_EQ(snesScreenRectsOfEntry(t, 0, 1, 0), (std::vector<ScreenRect>{{0, 5, 8, 8}}));
}

TEST(ScreenCompose, NesScreenAsTheConsoleComposesIt) {
  const std::vector<Color16> master = masterColours();
  for (const NesMirroring m :
       {NesMirroring::Horizontal, NesMirroring::Vertical, NesMirroring::SingleA,
        NesMirroring::SingleB, NesMirroring::FourScreen}) {
    for (const bool tall : {false, true}) {
      NesScreenState s = test::nesScene(tall ? 3 : 4, tall);
      s.mirroring = m;
      // Four separate nametables take 4096 bytes; resize keeps the existing bytes and fills only
      // the added ones.
      if (m == NesMirroring::FourScreen) s.nametableRam.resize(4096, 0x77);
      // Both together, then the background alone, then sprites alone.
      for (const auto& [sprites, layers] : {std::pair{true, 1}, {false, 1}, {true, 0}}) {
        SCOPED_TRACE("mirroring " + std::to_string(int(m)) + (tall ? ", 8x16" : ", 8x8"));
        std::vector<Color16> out(kNesScreenWidth * kNesScreenHeight);
        composeNesScreen(s, master.data(), {sprites, static_cast<std::uint8_t>(layers)},
                         out.data());
        EXPECT_EQ(out, test::referenceNesScreen(s, master.data(),
                                                {sprites, static_cast<unsigned>(layers)}));
      }
    }
  }
}

TEST(ScreenCompose, NesNametablesAloneAreTheBackgroundUnscrolled) {
  const std::vector<Color16> master = masterColours();
  NesScreenState s = test::nesScene(6, false);
  // The plane holds no sprites, but the reference screen would draw them.
  s.oam.fill(0xFF);  // every sprite below the screen
  std::vector<Color16> plane(512 * 480);
  renderNesNametables(s, master.data(), plane.data());
  // Each screen-sized window of the plane is the screen scrolled there.
  for (const auto& [x, y] : {std::pair{0, 0}, {256, 0}, {0, 240}, {256, 240}}) {
    // Bits 10 and 11 choose the nametable across and down, so (256, 240) gives 0x0C00; all other
    // scroll bits are zero.
    s.t = static_cast<std::uint16_t>(((x / 256) << 10) | ((y / 240) << 11));
    s.fineX = 0;
    const std::vector<Color16> screen = test::referenceNesScreen(s, master.data());
    for (int r = 0; r < 240; ++r) {
      for (int c = 0; c < 256; ++c) {
        ASSERT_EQ(plane[(y + r) * 512 + x + c], screen[r * 256 + c]) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace quillet
