/*
 * Keeps each tile's palette indices with two counters that tell how fresh they are. A render calls
 * use first: it advances the generation when the 256 colours differ, and the render count on every
 * call, so old entries go stale without being touched. refresh then fills one entry and stamps it
 * with both.
 */
#include "engine/TileIndexCache.h"

#include <cstring>

#include "engine/ColourLookup.h"

namespace quillet {

void TileIndexCache::use(const Color16* palette, std::int32_t tiles) {
  // Generation 0 marks a never filled entry, so the first call must advance it even if the palette
  // equals the zeroed initial one.
  if (generation_ == 0 || std::memcmp(palette_.data(), palette, sizeof(palette_)) != 0) {
    std::memcpy(palette_.data(), palette, sizeof(palette_));
    colours_.set(palette_.data(), 0);
    ++generation_;
  }
  ++render_;
  if (generation_ == 0 || render_ == 0) {
    // After 2^32 palettes or renders the counts start again, on entries that are all empty.
    for (Stamp& s : stamps_) s = Stamp{};
    generation_ = 1;
    render_ = 1;
  }
  if (tiles > 0 && static_cast<std::size_t>(tiles) > found_.size()) {
    found_.resize(tiles);
    stamps_.resize(tiles);
  }
}

TileIndices TileIndexCache::refresh(std::int32_t t, const Color16* pixels,
                                    const ColourLookup& lookup) {
  std::uint8_t* index = found_[t].index;
  std::uint8_t largest = 0;
  bool inPalette = true;
  for (int i = 0; i < 64; ++i) {
    index[i] = lookup[pixels[i]];
    // The OR need not be the largest index, but it is below 16 exactly when all 64 are: 9 | 6
    // gives 15.
    largest |= index[i];
    inPalette &= palette_[index[i]] == pixels[i];
  }
  stamps_[t] = {generation_, render_, largest < 16, inPalette};
  return entry(t);
}

TileIndexCache& tileIndexCache() {
  static TileIndexCache* cache = new TileIndexCache();  // kept for the whole run
  return *cache;
}

}  // namespace quillet
