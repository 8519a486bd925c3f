/*
 * Answers reads from cached counts; a changed `s` or `kind` goes unnoticed until invalidate()
 * forces a recount.
 */
#include "tileviewer/TileUses.h"

namespace quillet {

std::uint32_t TileUses::of(const EditorState& s, const MapKindRules& kind, int tile) {
  if (stale_) {
    kind.countTileUses(s, counts_);
    stale_ = false;
  }
  if (tile < 0 || static_cast<std::size_t>(tile) >= counts_.size()) return 0;
  return counts_[static_cast<std::size_t>(tile)];
}

}  // namespace quillet
