#include "document/MapKinds.h"

namespace quillet {

const MapKindRules& MapKinds::current() const {
  if (state_.mapKind == MapKind::NesNametable) return nametable_;
  if (state_.mapShape) return shaped_;
  return plain_;
}

}  // namespace quillet
