/*
 * Recolours tiles on first use and hands out the stored pixels afterwards. begin must come before
 * the lookups of a render, as its counters decide which entries still hold. A returned pointer
 * lasts only until made_ grows or is cleared.
 */
#include "engine/RecolourCache.h"

#include <cstring>

namespace quillet {
namespace {

// Whether two tiles' 64 indices are equal: one pass of wide compares the compiler can vectorise.
bool sameIndices(const std::uint8_t* a, const std::uint8_t* b) {
  std::uint64_t differ = 0;
  for (int i = 0; i < 8; ++i) {
    std::uint64_t x, y;
    std::memcpy(&x, a + 8 * i, sizeof x);
    std::memcpy(&y, b + 8 * i, sizeof y);
    differ |= x ^ y;
  }
  return differ == 0;
}

}  // namespace

RecolourCache::RecolourCache() = default;
RecolourCache::~RecolourCache() = default;

void RecolourCache::begin(const Color16* palette, int step) {
  ++render_;
  if (step == step_ && std::memcmp(palette_.data(), palette, sizeof palette_) == 0) return;
  std::memcpy(palette_.data(), palette, sizeof palette_);
  step_ = step;
  rows_ = PaletteRows(palette_.data(), step);
  ++generation_;
  made_.clear();
}

const Color16* RecolourCache::make(std::int32_t t, const std::uint8_t* indices, int k) {
  Entry& e = entries_[t];
  // begin leaves old entries alone; each is reset here when next asked for, since its slots point
  // into the cleared made_.
  if (e.generation != generation_) {
    e = Entry{};
    e.generation = generation_;
    std::memcpy(e.indices, indices, sizeof e.indices);
  } else if (e.checked != render_ && !sameIndices(e.indices, indices)) {
    std::memcpy(e.indices, indices, sizeof e.indices);
    // The slots stay, so the new pixels overwrite the old ones and made_ does not grow.
    e.made = 0;
  }
  e.checked = render_;
  if (e.slot[k] < 0) {
    e.slot[k] = static_cast<std::int16_t>(made_.size());
    made_.emplace_back();
  }
  Color16* out = made_[e.slot[k]].pixels;
  if (!(e.made >> k & 1)) {
    // k = 13 means palette number 5, mirrored.
    colourIndices(rows_.row(k & 7), e.indices, out, 64, (k & 8) != 0);
    e.made |= static_cast<std::uint16_t>(1u << k);
  }
  return out;
}

}  // namespace quillet
