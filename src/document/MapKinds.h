#pragma once
// The map kinds of a document, and which of them its map is now.
#include "document/MapKindRules.h"
#include "document/NametableMapKind.h"
#include "document/PlainMapKind.h"
#include "document/ShapedMapKind.h"

namespace quillet {

class MapKinds {
 public:
  MapKinds(const EditorState& state, const NesScreen& nes)
      : state_(state), plain_(state), shaped_(state), nametable_(state, nes) {}
  // A nametable opened is one until a tilemap is; a tilemap read in a layout is a shaped map.
  const MapKindRules& current() const;

 private:
  const EditorState& state_;
  PlainMapKind plain_;
  ShapedMapKind shaped_;
  NametableMapKind nametable_;
};

}  // namespace quillet
