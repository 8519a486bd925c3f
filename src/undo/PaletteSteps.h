#pragma once
// "Edit Palette Entry": the palettes before and after a colour dialog's OK (the loaded table,
// which table is in use, the palette-support switch).
#include <array>
#include <cstdint>

#include "document/DocumentParts.h"
#include "document/EditStep.h"

namespace quillet {

class EditorDocument;

class EditPaletteStep final : public EditStep {
 public:
  EditPaletteStep(EditorDocument& document, const PaletteContents& before,
                  const PaletteContents& after);
  bool changesSomething() const override;
  // The palette has no modified flag: no file's content changes.
  bool changesFile(StepTarget) const override { return false; }

 protected:
  void apply(bool after) override;
  void absorb(const EditStep&) override {}

 private:
  EditorDocument& document_;
  PaletteContents before_;
  PaletteContents after_;
};

// "Edit Palette Entry" of an NES palette: one of its 16 background colour numbers before and
// after a pick of a master colour. Only that byte changes each way, and only while it holds
// what the other way left, so an NES palette loaded since keeps all its numbers. The colours at
// entries 0-15 of the loaded palette are drawn again from the numbers through the master palette of
// the moment, so the screen always shows what "Save NES palette" writes; where a palette file has
// been loaded over them since, they stay that file's colours.
class EditNesPaletteStep final : public EditStep {
 public:
  EditNesPaletteStep(EditorDocument& document, int byte, std::uint8_t before, std::uint8_t after);
  bool changesSomething() const override { return before_ != after_; }
  // The NES palette is saved by its own command, never as the map or a tile file.
  bool changesFile(StepTarget) const override { return false; }

 protected:
  void apply(bool after) override;
  void absorb(const EditStep&) override {}

 private:
  EditorDocument& document_;
  int byte_;
  std::uint8_t before_;
  std::uint8_t after_;
};

}  // namespace quillet
