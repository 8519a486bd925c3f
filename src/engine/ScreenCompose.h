#pragma once
// The whole picture of a console as it composes it from a save state's memories and registers
// (ConsoleScreen.h), into Color16 buffers, and each background on its own. Composing a rectangle
// redraws only its pixels, for edits that know where they show.
#include <cstdint>
#include <vector>

#include "core/Types.h"
#include "engine/ConsoleScreen.h"

namespace quillet {

// A rectangle of screen pixels: columns x .. x + w - 1 of rows y .. y + h - 1.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const ScreenRect&) const = default;
};

// What to draw besides what the registers say: a layer or the sprites may be hidden to look
// at the rest; nothing hidden draws the screen as the console shows it.
struct ComposeOptions {
  bool sprites = true;
  std::uint8_t layers = 0x0F;  // bit n: BG n+1 (NES: bit 0, the background)
};

// A CGRAM word (entry `index` of `cgram`, low byte first) as Color16.
Color16 cgramColour(const std::uint8_t* cgram, int index);

// Composes the pixels of `rect` (clipped to the 256 x 224 screen) into `buffer` (stride 256,
// 224 rows): the backdrop, the backgrounds on the main screen with their scroll, in the mode's
// priority order, and the sprites of OAM. Pixels outside `rect` stay as they are.
void composeSnesScreen(const SnesScreenState& s, const ComposeOptions& options, Color16* buffer,
                       ScreenRect rect = {0, 0, kSnesScreenWidth, kSnesScreenHeight});

// The pixel size of background `layer`'s whole map (16 x 16 tiles double it; Mode 7's BG1 is
// 1024 x 1024); 0 x 0 for a layer the mode does not have.
struct PixelSize {
  int w = 0;
  int h = 0;
};
PixelSize snesLayerSize(const SnesScreenState& s, int layer);

// Background `layer`'s whole map, unscrolled, into a buffer of snesLayerSize pixels (stride its
// width); colour index 0 draws as entry 0 of the cell's palette.
void renderSnesLayer(const SnesScreenState& s, int layer, Color16* buffer);

// The screen rectangles (up to four, as the scroll wraps the map) where map entry (col, row)
// of background `layer` shows; empty when it shows nowhere.
std::vector<ScreenRect> snesScreenRectsOfEntry(const SnesScreenState& s, int layer, int col,
                                               int row);

// Composes the pixels of `rect` (clipped to 256 x 240) of an NES screen into `buffer`
// (stride 256, 240 rows): the background scrolled across the four nametables, the sprites in
// front of it or behind its opaque pixels. `master` holds the Color16 of the 64 colour numbers.
void composeNesScreen(const NesScreenState& s, const Color16* master, const ComposeOptions& options,
                      Color16* buffer, ScreenRect rect = {0, 0, kNesScreenWidth, kNesScreenHeight});

// The four nametables as the PPU sees them (mirroring applied), 512 x 480 pixels, unscrolled.
void renderNesNametables(const NesScreenState& s, const Color16* master, Color16* buffer512x480);

}  // namespace quillet
