#include "undo/PaletteSteps.h"

#include "document/EditorDocument.h"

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

}  // namespace quillet
