#include "engine/RecolourCache.h"

#include <cstring>

namespace quillet {
namespace {

// Whether two tiles' 64 pixels are equal: one pass of wide compares the compiler can vectorise.
bool samePixels(const Color16* a, const Color16* b) {
  std::uint64_t differ = 0;
  for (int i = 0; i < 16; ++i) {
    std::uint64_t x, y;
    std::memcpy(&x, a + 4 * i, sizeof x);
    std::memcpy(&y, b + 4 * i, sizeof y);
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
  if (!lookup_) {
    lookup_ = std::make_unique<ColourLookup>(palette_.data());
  } else {
    *lookup_ = ColourLookup(palette_.data());
  }
}

const Color16* RecolourCache::make(std::int32_t t, const Color16* pixels, int k) {
  Entry& e = entries_[t];
  if (e.generation != generation_) {
    e = Entry{};
    e.generation = generation_;
    std::memcpy(e.pixels, pixels, sizeof e.pixels);
  } else if (e.checked != render_ && !samePixels(e.pixels, pixels)) {
    std::memcpy(e.pixels, pixels, sizeof e.pixels);
    e.made = 0;
  }
  e.checked = render_;
  if (e.slot[k] < 0) {
    e.slot[k] = static_cast<std::int16_t>(made_.size());
    made_.emplace_back();
  }
  Color16* out = made_[e.slot[k]].pixels;
  if (!(e.made >> k & 1)) {
    recolour(*lookup_, rows_.row(k & 7), e.pixels, out, 64, (k & 8) != 0);
    e.made |= static_cast<std::uint16_t>(1u << k);
  }
  return out;
}

}  // namespace quillet
