/*
 * Swaps map entries, and a bank's bytes where they differ, between stored before and after values.
 * The bank is written first, then the map, and an undo ends with the held cells. Those are read
 * from the document on construction, so the step must be built before the map changes.
 */
#include "undo/TileUsageSteps.h"

#include <QList>
#include <algorithm>

#include "document/EditorDocument.h"

namespace quillet {

RewriteTilesStep::RewriteTilesStep(EditorDocument& document, const QString& text, int b,
                                   std::vector<std::int32_t> cells, std::vector<MapEntry> before,
                                   std::vector<MapEntry> after,
                                   std::vector<std::uint8_t> bytesBefore,
                                   std::vector<std::uint8_t> bytesAfter)
    : EditStep(text, StepTarget::Map, -1),
      document_(document),
      bank_(b),
      cells_(std::move(cells)),
      before_(std::move(before)),
      after_(std::move(after)),
      bytesBefore_(std::move(bytesBefore)),
      bytesAfter_(std::move(bytesAfter)),
      heldBefore_(heldCellsOf(document.state())) {}

bool RewriteTilesStep::changesFile(StepTarget file) const {
  if (file == StepTarget::Map) return before_ != after_;
  // With bank_ 1 and differing bytes this is true for Bank1 and false for Bank0.
  return bytesBefore_ != bytesAfter_ &&
         file == (bank_ == 0 ? StepTarget::Bank0 : StepTarget::Bank1);
}

void RewriteTilesStep::apply(bool after) {
  if (bytesBefore_ != bytesAfter_) {
    std::vector<std::uint8_t>& data = document_.state().banks[bank_].tileData;
    const std::vector<std::uint8_t>& bytes = after ? bytesAfter_ : bytesBefore_;
    // A tile is 64 pixels: a pixelCount of 4096 names tiles 0 to 63.
    const int tiles = document_.state().banks[bank_].pixelCount / 64;
    QList<int> all;
    for (int t = 0; t < tiles; ++t) all.push_back(t);
    document_.changeBankTiles(bank_, all, [&] {
      // The shorter length bounds the copy; the bank is not resized.
      std::copy_n(bytes.begin(), std::min(bytes.size(), data.size()), data.begin());
    });
  }
  if (before_ == after_) return;
  std::vector<MapWrite> writes;
  writes.reserve(cells_.size());
  const std::vector<MapEntry>& values = after ? after_ : before_;
  // values[i] belongs to cells_[i], so the vectors must run in parallel.
  for (std::size_t i = 0; i < cells_.size(); ++i) writes.push_back({cells_[i], values[i]});
  document_.writeMapEntries(writes);
  if (!after && heldBefore_) document_.restoreMapHeldCells(*heldBefore_);
}

}  // namespace quillet
