#pragma once
// "Pick Tile": a pick on the map or in the Tile Viewer replaces the current Map Value and the
// Tile Editor's tile, unwritten pixels and all, without a question; undoing it brings them back.
#include <array>
#include <cstdint>

#include "core/EditTile.h"
#include "core/Types.h"
#include "document/EditStep.h"

namespace quillet {

class EditorDocument;

class PickTileStep final : public EditStep {
 public:
  // From the current value and the Tile Editor's tile as they are now to `tile` | `attr` and
  // `picked` (none: the Tile Editor keeps its tile, as a pick of a tile past the bank does).
  PickTileStep(EditorDocument& document, std::uint16_t tile, std::uint16_t attr,
               const EditTile* picked);
  bool changesSomething() const override;

 protected:
  void apply(bool after) override;
  void absorb(const EditStep& later) override;

 private:
  struct Picked {
    std::uint16_t tile;
    std::uint16_t attr;
    EditTile pixels;  // with their indices
    bool operator==(const Picked&) const = default;
  };
  EditorDocument& document_;
  Picked before_;
  Picked after_;
};

}  // namespace quillet
