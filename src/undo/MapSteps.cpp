#include "undo/MapSteps.h"

#include <optional>
#include <vector>

#include "document/EditorDocument.h"

namespace quillet {

PlaceTilesStep::PlaceTilesStep(EditorDocument& document)
    : EditStep(QStringLiteral("Place Tiles"), StepTarget::Map, PlaceTilesId),
      document_(document),
      heldBefore_(heldCellsOf(document.state())) {}

void PlaceTilesStep::write(int col, int row, MapEntry value) {
  const TileMap& map = document_.state().mainMap;
  const std::int32_t index = row * map.cols + col;
  const MapEntry now = map.entries[static_cast<std::size_t>(index)];
  cells_.note(index, &now, &value, 1);
}

void PlaceTilesStep::apply(bool after) {
  std::vector<MapWrite> writes;
  cells_.forEach(after, [&](std::int32_t index, const std::vector<MapEntry>& v) {
    writes.push_back({index, v[0]});
  });
  // Entries past the map as it is now (it may have shrunk since) are skipped by the document.
  document_.writeMapEntries(writes);
  if (!heldBefore_) return;
  if (after) {
    const std::optional<std::size_t> held = document_.mapKind().heldCells();
    holds_ = holds_ || (held && *held != heldBefore_->count);
  } else {
    document_.restoreMapHeldCells(*heldBefore_);
  }
}

void PlaceTilesStep::absorb(const EditStep& later) {
  const auto& step = static_cast<const PlaceTilesStep&>(later);
  cells_.absorb(step.cells_);
  holds_ = holds_ || step.holds_;
}

ResizeMapStep::ResizeMapStep(EditorDocument& document, std::uint16_t colsAfter,
                             std::uint16_t rowsAfter)
    : EditStep(QStringLiteral("Resize Map"), StepTarget::Map, -1),
      document_(document),
      colsBefore_(document.state().mainMap.cols),
      rowsBefore_(document.state().mainMap.rows),
      colsAfter_(colsAfter),
      rowsAfter_(rowsAfter) {}

void ResizeMapStep::apply(bool after) {
  // The size keys leave the modified flag alone, and so does their undo.
  document_.resizeMap(after ? colsAfter_ : colsBefore_, after ? rowsAfter_ : rowsBefore_);
}

ReshapeMapStep::ReshapeMapStep(EditorDocument& document, MapShapeContents other)
    : EditStep(QStringLiteral("Map Layout"), StepTarget::Map, -1),
      document_(document),
      other_(std::move(other)) {}

void ReshapeMapStep::apply(bool) {
  // The file's bytes stay what they are: the modified flag is left alone, as the size keys do.
  document_.exchangeMapShape(other_);
}

}  // namespace quillet
