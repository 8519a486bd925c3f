#pragma once
// Recoloured map tiles kept between renders. Redrawing an unchanged map recolours the same
// tiles with the same palette numbers again; looking every pixel's colour up anew costs several
// times a plain copy of the cell, so the recoloured pixels of each tile are kept per palette
// number. An entry is used only while the palette's contents and the step it was made with are
// unchanged and the tile's colour indices still equal the copy it was made from (compared once
// per render, as the tile's first cell is drawn), so nothing that changes them is ever drawn
// stale.
// The object belongs to whoever renders; the renderer is given it as an argument.
#include <array>
#include <cstdint>
#include <vector>

#include "core/Types.h"
#include "engine/ColourLookup.h"

namespace quillet {

class RecolourCache {
 public:
  // Tile numbers a map entry can hold: the entries kept are indexed by them.
  static constexpr std::int32_t kTiles = 1024;

  RecolourCache();
  ~RecolourCache();

  // Starts a render with `palette` (256 entries) and palette step `step`: entries made with
  // other contents or another step are dropped, and every tile is compared again before use.
  void begin(const Color16* palette, int step);

  // Tile t (below kTiles) with the 64 colour `indices` of its pixels, drawn with palette number
  // p (1..7): index i becomes palette[(p * step + i) & 0xFF] with the palette and step given to
  // begin, mirrored left to right when `mirrored`: the cell as it is drawn, but for a vertical
  // flip.
  const Color16* recoloured(std::int32_t t, const std::uint8_t* indices, int p, bool mirrored) {
    const Entry& e = entries_[t];
    const int k = p | (mirrored ? 8 : 0);
    if (e.checked == render_ && (e.made >> k & 1)) return made_[e.slot[k]].pixels;
    return make(t, indices, k);
  }

 private:
  struct alignas(64) Entry {
    // The render that last compared the pixels; as begin starts a new render for every
    // palette, an entry checked in this render was made with the palette in use.
    std::uint64_t checked = 0;
    std::uint64_t generation = 0;  // the palette and step its pixels were recoloured with
    // Tiles by palette number p, mirrored at p + 8: bit k tells that slot[k] holds tile k.
    std::uint16_t made = 0;
    std::int16_t slot[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::uint8_t indices[64];  // what the tile's recoloured pixels were made from
  };
  struct Tile {
    Color16 pixels[64];
  };
  const Color16* make(std::int32_t t, const std::uint8_t* indices, int k);

  std::array<Color16, 256> palette_{};
  int step_ = -1;  // none yet: the first begin fills the palette
  PaletteRows rows_{palette_.data(), 0};
  std::uint64_t generation_ = 0;  // counts the palette and step changes
  std::uint64_t render_ = 0;
  std::vector<Entry> entries_ = std::vector<Entry>(kTiles);  // by tile number
  // The recoloured tiles of this generation, packed so that a map's worth stays in the cache;
  // at most one per slot of an entry, as an entry keeps its slots when its pixels change.
  std::vector<Tile> made_;
};

}  // namespace quillet
