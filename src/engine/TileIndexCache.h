#pragma once
// The colour indices of decoded tiles, kept between renders. A recoloured map cell needs each
// pixel's first index in the palette; looking that up anew on every render costs a table
// lookup per pixel, so the indices are kept per tile with the palette they were found in. An
// entry is used only while that palette is unchanged and its indices still give exactly the
// tile's pixels (the renderer checks this once per render, as it draws the tile's first cell),
// so whatever changes the pixels or the palette, a stale entry is never drawn.
#include <array>
#include <cstdint>
#include <vector>

#include "core/Types.h"
#include "engine/IndexedCells.h"

namespace quillet {

class ColourLookup;

struct TileIndices {
  const std::uint8_t* indices;  // 64, row-major
  bool allBelow16;              // every index fits the 16 colours of one palette row
  // Found in the palette given to use, for pixels whose colours it all holds: the indices give
  // the pixels they were found for back, so a check against the pixels tells whether they
  // still describe the tile (a changed pixel has a colour its old index does not give).
  bool checkable;
  bool checkedThisRender;  // found or checked since the last use: pixels cannot have changed
};

class TileIndexCache {
 public:
  // Starts a render in `palette` over up to `tiles` tiles: entries found in other contents of
  // the palette are dropped, and every entry is to be checked again before it is drawn.
  void use(const Color16* palette, std::int32_t tiles);

  TileIndices entry(std::int32_t t) const {
    const Stamp& s = stamps_[t];
    const bool current = s.generation == generation_;
    return {found_[t].index, s.allBelow16, current && s.inPalette, current && s.render == render_};
  }

  // Records that tile t's entry was checked against its pixels in this render.
  void markChecked(std::int32_t t) { stamps_[t].render = render_; }

  // Finds the first indices in the palette of tile t's 64 `pixels` through `lookup` (the
  // lookup of the palette given to use) and keeps them.
  TileIndices refresh(std::int32_t t, const Color16* pixels, const ColourLookup& lookup);

  // The palette given to use, as the colours to check entries against.
  const CellColours& paletteColours() const { return colours_; }

 private:
  struct alignas(64) Indices {
    std::uint8_t index[64];
  };
  struct Stamp {
    std::uint32_t generation = 0;  // 0: never filled
    std::uint32_t render = 0;      // the render that last found or checked the entry
    bool allBelow16 = false;
    // Every pixel's colour is held in the palette, so the indices give the pixels back; a
    // tile with other colours is looked up anew in every render that draws it.
    bool inPalette = false;
  };
  std::array<Color16, 256> palette_{};
  CellColours colours_{};  // the palette itself as cell colours, to check entries against
  std::uint32_t generation_ = 0;
  std::uint32_t render_ = 0;
  std::vector<Indices> found_;
  std::vector<Stamp> stamps_;
};

// The cache of the renderer; the map is drawn on one thread.
TileIndexCache& tileIndexCache();

}  // namespace quillet
