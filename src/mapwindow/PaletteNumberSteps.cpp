// Option > "Next palette number" and "Previous palette number": the palette bits of the current
// Map Value stepped without the attribute buttons, as they would set them.
#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "mapwindow/MapWindow.h"

namespace quillet {

void MapWindow::stepPaletteNumber(int step) {
  const EditorState& s = document_.state();
  const int palettes = document_.mapKind().paletteCount();
  const int number = (s.curAttr & kPaletteMask) >> kPaletteShift;
  const int next = ((number + step) % palettes + palettes) % palettes;
  const auto attr =
      static_cast<std::uint16_t>((s.curAttr & ~kPaletteMask) | (next << kPaletteShift));
  document_.setCurrentValue(s.curTile, attr);
}

}  // namespace quillet
