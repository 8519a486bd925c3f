#pragma once
// "Edit Palette Entry": the palettes before and after a colour dialog's OK (the loaded table,
// which table is in use, the palette-support switch).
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

}  // namespace quillet
