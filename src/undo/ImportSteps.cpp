#include "undo/ImportSteps.h"

#include "document/EditorDocument.h"

namespace quillet {

ImportPictureStep::ImportPictureStep(EditorDocument& document, int b, BankContents bank,
                                     MapContents map, PaletteContents palettes)
    : EditStep(QStringLiteral("Import Picture"), StepTarget::Map, -1),
      document_(document),
      bank_(b),
      bankContents_(std::move(bank)),
      mapContents_(std::move(map)),
      paletteContents_(palettes) {}

void ImportPictureStep::apply(bool) {
  // The palettes go last: their refresh decodes the bank in use through the table then in use,
  // so the bank that came in shows its own colours, whichever way the step goes.
  const EditorDocument::HeldTileNote held = document_.noteHeldTile(bank_);
  document_.exchangeBank(bank_, bankContents_);
  document_.exchangeMap(mapContents_);
  // The import turns palette support on; undone and redone, the step leaves the switch, which
  // is the user's and set outside the history, as it is now.
  if (applied_) paletteContents_.paletteSupport = document_.state().paletteSupport;
  applied_ = true;
  document_.exchangePalettes(paletteContents_);
  // The Tile Editor's tile follows in the colours of the palettes that came in.
  document_.followHeldTile(held);
}

bool ImportPictureStep::changesFile(StepTarget file) const {
  return file == StepTarget::Map || file == (bank_ == 0 ? StepTarget::Bank0 : StepTarget::Bank1);
}

LoadPaletteStep::LoadPaletteStep(EditorDocument& document, const std::array<Color16, 256>& colours)
    : EditStep(QStringLiteral("Load Palette"), StepTarget::Map, -1),
      document_(document),
      before_(paletteContentsOf(document.state())),
      after_{colours, true, document.state().paletteSupport} {}

void LoadPaletteStep::apply(bool after) {
  PaletteContents contents = after ? after_ : before_;
  // The switch is the user's, set outside the history: the step leaves it as it is now.
  contents.paletteSupport = document_.state().paletteSupport;
  document_.exchangePalettes(contents);
}

}  // namespace quillet
