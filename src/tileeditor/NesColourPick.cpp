/*
 * Tells whether the palette in use still shows the loaded NES palette, and lets the user give one
 * of its entries another master colour. The pick does not write the palette itself: it pushes an
 * undo step holding the old and the new byte.
 */
#include "tileeditor/NesColourPick.h"

#include <algorithm>
#include <memory>

#include "document/EditorDocument.h"
#include "formats/NesPalette.h"
#include "platform/Platform.h"
#include "undo/PaletteSteps.h"

namespace quillet {

// Colours are compared by value, so a single differing entry among the first 16 gives false.
bool showsNesPalette(const EditorDocument& document) {
  const NesScreen& nes = document.nes();
  const EditorState& s = document.state();
  if (!nes.paletteLoaded || s.usingDefaultPalette()) return false;
  const std::array<Color16, 16> colours = nesBackgroundColours(nes.palette, nes.master);
  return std::equal(colours.begin(), colours.end(), s.loadedPalette.begin());
}

void pickNesPaletteEntry(EditorDocument& document, Platform& platform, int entry) {
  if (entry < 0 || entry > 15) return;
  const NesScreen& nes = document.nes();
  const int byte = nesPaletteByteOf(entry);
  const std::uint8_t now = nes.palette.background[static_cast<std::size_t>(byte)];
  // Only the low six bits number a master colour: a byte of 0x4F is offered as 0x0F.
  NesColourRequest request{entry, now & 0x3F, {}};
  for (int n = 0; n < 64; ++n) {
    request.colours[static_cast<std::size_t>(n)] =
        masterColour(nes.master, static_cast<std::uint8_t>(n));
  }
  // Nothing chosen, or a number outside 0-63, leaves the undo history as it was.
  const std::optional<int> chosen = platform.pickNesColour(request);
  // The number it has already keeps its byte as read, bits past 0x3F and all.
  if (!chosen || *chosen < 0 || *chosen > 0x3F || *chosen == (now & 0x3F)) return;
  document.history().push(std::make_unique<EditNesPaletteStep>(document, byte, now,
                                                               static_cast<std::uint8_t>(*chosen)));
}

}  // namespace quillet
