#pragma once
// The sizes a map may have and the sizes of the view that shows it. A map may be larger than
// the view: the view then shows a window of it.
namespace quillet {

// The map's entry buffer: 6400 entries (80 x 80), whatever rows and cols are.
constexpr int kMapEntryCapacity = 6400;
// The map's own limits: at most 80 columns, at most 200 rows, never more cells than the buffer.
constexpr int kMapLimitCols = 80;
constexpr int kMapLimitRows = 200;

// The map view: 40 x 30 cells of 8 x 8 pixels in the 320 x 240 map buffer. Also the largest
// size the arrow keys give a map; larger ones come from Option > "Map size and layout...".
constexpr int kMapMaxCols = 40;
constexpr int kMapMaxRows = 30;
constexpr int kMapBufferWidth = 320;
constexpr int kMapBufferHeight = 240;
constexpr int kMapBufferPixels = kMapBufferWidth * kMapBufferHeight;

// True when a map of cols x rows cells fits the entry buffer and the limits above.
constexpr bool mapSizeFits(int cols, int rows) {
  return cols >= 1 && rows >= 1 && cols <= kMapLimitCols && rows <= kMapLimitRows &&
         cols * rows <= kMapEntryCapacity;
}

}  // namespace quillet
