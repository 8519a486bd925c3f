#pragma once
// "Replace Tile" and "Remove Duplicate Tiles": map entries rewritten, and for the second the
// bank's bytes with its tiles folded, in one step.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Types.h"
#include "document/EditStep.h"
#include "state/MapShaping.h"

namespace quillet {

class EditorDocument;

class RewriteTilesStep final : public EditStep {
 public:
  // `cells` are indices of map entries with their values before and after; `bytesBefore` and
  // `bytesAfter` bank b's tile data (both empty when the bank stays).
  RewriteTilesStep(EditorDocument& document, const QString& text, int b,
                   std::vector<std::int32_t> cells, std::vector<MapEntry> before,
                   std::vector<MapEntry> after, std::vector<std::uint8_t> bytesBefore = {},
                   std::vector<std::uint8_t> bytesAfter = {});
  bool changesSomething() const override {
    return before_ != after_ || bytesBefore_ != bytesAfter_;
  }
  bool changesFile(StepTarget file) const override;

 protected:
  void apply(bool after) override;
  void absorb(const EditStep&) override {}

 private:
  EditorDocument& document_;
  int bank_;
  std::vector<std::int32_t> cells_;
  std::vector<MapEntry> before_, after_;
  std::vector<std::uint8_t> bytesBefore_, bytesAfter_;
  // The cells a shaped map's file held before the step, for its undo.
  std::optional<HeldCells> heldBefore_;
};

}  // namespace quillet
