/*
 * Chooses, afresh on each call, the rules that fit the map's present state.
 */
#include "document/MapKinds.h"

namespace quillet {

const MapKindRules& MapKinds::current() const {
  if (state_.mapKind == MapKind::NesNametable) return nametable_;
  // An image's holdsMap counts only while the map has a shape; without one it is plain.
  if (state_.mapShape) {
    for (const Mode7Image& image : images_) {
      if (image.holdsMap) return mode7Image_;
    }
    return shaped_;
  }
  return plain_;
}

}  // namespace quillet
