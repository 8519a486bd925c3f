#pragma once
// Steps of the PNG imports that replace whole parts of the document: a converted picture (a
// bank, the map and the palettes at once) and a palette taken from a PNG. Each holds the other
// version of its parts and exchanges it with the document's, so redo and undo are the same move.
#include <array>

#include "document/DocumentParts.h"
#include "document/EditStep.h"

namespace quillet {

class EditorDocument;

// "Import Picture": bank b, the map and the palettes become the converted picture's.
class ImportPictureStep final : public EditStep {
 public:
  ImportPictureStep(EditorDocument& document, int b, BankContents bank, MapContents map,
                    PaletteContents palettes);
  bool changesSomething() const override { return true; }
  bool changesFile(StepTarget file) const override;

 protected:
  void apply(bool after) override;
  void absorb(const EditStep&) override {}

 private:
  EditorDocument& document_;
  int bank_;
  BankContents bankContents_;
  MapContents mapContents_;
  PaletteContents paletteContents_;
  bool applied_ = false;
};

// "Load Palette": the loaded palette becomes `colours` and the table in use, as a palette loaded
// to be seen; the switch stays as it is. Undone, the table in use is the one before again.
class LoadPaletteStep final : public EditStep {
 public:
  LoadPaletteStep(EditorDocument& document, const std::array<Color16, 256>& colours);
  bool changesSomething() const override { return before_ != after_; }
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
