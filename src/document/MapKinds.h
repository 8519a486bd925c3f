#pragma once
// The map kinds of a document, and which of them its map is now.
#include "document/MapKindRules.h"
#include "document/Mode7ImageMapKind.h"
#include "document/NametableMapKind.h"
#include "document/PlainMapKind.h"
#include "document/ShapedMapKind.h"

namespace quillet {

class MapKinds {
 public:
  MapKinds(const EditorState& state, const NesScreen& nes, const Mode7Images& images)
      : state_(state),
        images_(images),
        plain_(state),
        shaped_(state),
        mode7Image_(state, images),
        nametable_(state, nes) {}
  // A nametable opened is one until a tilemap is; a tilemap read in a layout is a shaped map, the
  // map of a Mode 7 image one in the image's layout that still belongs to the image.
  const MapKindRules& current() const;

 private:
  const EditorState& state_;
  const Mode7Images& images_;
  PlainMapKind plain_;
  ShapedMapKind shaped_;
  Mode7ImageMapKind mode7Image_;
  NametableMapKind nametable_;
};

}  // namespace quillet
