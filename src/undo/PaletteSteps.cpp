#include "undo/PaletteSteps.h"

#include <algorithm>

#include "document/EditorDocument.h"
#include "files/NesPalette.h"

namespace quillet {

EditPaletteStep::EditPaletteStep(EditorDocument& document, const PaletteContents& before,
                                 const PaletteContents& after)
    : EditStep(QStringLiteral("Edit Palette Entry"), StepTarget::Map, -1),
      document_(document),
      before_(before),
      after_(after) {}

bool EditPaletteStep::changesSomething() const {
  return before_.loadedPalette != after_.loadedPalette ||
         before_.usingLoaded != after_.usingLoaded ||
         before_.paletteSupport != after_.paletteSupport;
}

void EditPaletteStep::apply(bool after) {
  PaletteContents contents = after ? after_ : before_;
  document_.exchangePalettes(contents);
}

EditNesPaletteStep::EditNesPaletteStep(EditorDocument& document, const Numbers& before,
                                       const Numbers& after)
    : EditStep(QStringLiteral("Edit Palette Entry"), StepTarget::Map, -1),
      document_(document),
      before_(before),
      after_(after) {}

void EditNesPaletteStep::apply(bool after) {
  NesScreen& nes = document_.nes();
  nes.palette.background = after ? after_ : before_;
  PaletteContents contents = paletteContentsOf(document_.state());
  const std::array<Color16, 16> colours = nesBackgroundColours(nes.palette, nes.master);
  std::copy(colours.begin(), colours.end(), contents.loadedPalette.begin());
  contents.usingLoaded = true;
  document_.exchangePalettes(contents);
}

}  // namespace quillet
