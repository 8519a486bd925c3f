#include "undo/PaletteSteps.h"

#include <algorithm>

#include "document/EditorDocument.h"
#include "formats/NesPalette.h"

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

EditNesPaletteStep::EditNesPaletteStep(EditorDocument& document, int byte, std::uint8_t before,
                                       std::uint8_t after)
    : EditStep(QStringLiteral("Edit Palette Entry"), StepTarget::Map, -1),
      document_(document),
      byte_(byte),
      before_(before),
      after_(after) {}

void EditNesPaletteStep::apply(bool after) {
  NesScreen& nes = document_.nes();
  PaletteContents contents = paletteContentsOf(document_.state());
  // Colours a palette file put over the NES ones since stay: only the numbers change then.
  const std::array<Color16, 16> shown = nesBackgroundColours(nes.palette, nes.master);
  const bool showsNes = std::equal(shown.begin(), shown.end(), contents.loadedPalette.begin());
  std::uint8_t& number = nes.palette.background[static_cast<std::size_t>(byte_)];
  // An NES palette loaded since has replaced the number this step set: nothing to take back.
  if (number != (after ? before_ : after_)) return;
  number = after ? after_ : before_;
  if (!showsNes) return;
  const std::array<Color16, 16> colours = nesBackgroundColours(nes.palette, nes.master);
  // Which table is in use stays as the user has it now.
  std::copy(colours.begin(), colours.end(), contents.loadedPalette.begin());
  document_.exchangePalettes(contents);
}

}  // namespace quillet
