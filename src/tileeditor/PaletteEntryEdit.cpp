/*
 * Edits one palette entry through a colour dialog with live preview, and tells the picker which
 * entries to frame and what text to show. editPaletteEntry keeps the palettes as they were, shows
 * each trial colour through exchangePalettes, and pushes an undo step only when a colour was
 * chosen. paletteWithEntry works on its own copy, so each trial starts from the same saved
 * contents.
 */
#include "tileeditor/PaletteEntryEdit.h"

#include <memory>

#include "document/EditorDocument.h"
#include "formats/PaletteFile.h"
#include "formats/PaletteFormats.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "tileeditor/NesColourPick.h"
#include "undo/PaletteSteps.h"

namespace quillet {

PaletteContents paletteWithEntry(PaletteContents contents, int entry, Color16 colour) {
  if (!contents.usingLoaded) {
    contents.loadedPalette = defaultPalette;
    contents.usingLoaded = true;
  }
  contents.loadedPalette[static_cast<std::size_t>(entry)] = colour;
  return contents;
}

void editPaletteEntry(EditorDocument& document, Platform& platform, int entry) {
  if (entry < 0 || entry > 255) return;
  // An NES palette holds colour numbers, not colours: its entries pick a master colour.
  if (entry < 16 && showsNesPalette(document)) {
    pickNesPaletteEntry(document, platform, entry);
    return;
  }
  const EditorState& s = document.state();
  const PaletteContents before = paletteContentsOf(s);
  const Color16 colour = s.activePalette[entry];
  const std::uint16_t word = color16ToSnes(colour);
  // A word left as it was keeps the colour exactly, also its sixth bit of green.
  const auto colourOf = [colour, word](std::uint16_t w) {
    return w == word ? colour : snesToColor16(w);
  };
  const auto show = [&document](PaletteContents contents) { document.exchangePalettes(contents); };
  const ColourEditRequest request{entry, word, s.usingDefaultPalette()};
  const std::optional<std::uint16_t> chosen = platform.editColour(
      request, [&](std::uint16_t w) { show(paletteWithEntry(before, entry, colourOf(w))); });
  // The last trial is taken back on both outcomes: Cancel then leaves the old palettes, and OK
  // pushes its step from the state named `before`.
  show(before);
  if (!chosen) return;
  document.history().push(std::make_unique<EditPaletteStep>(
      document, before, paletteWithEntry(before, entry, colourOf(*chosen))));
}

EntryRun entriesOfCurrentTile(const EditorState& state) {
  const int b = state.curBank;
  if (!state.bankLoaded(b)) return {};
  const int format = state.banks[b].format;
  if (format < 0 || format >= kTileFormatCount || tileFormat(format).paletteStep == 0) return {};
  // Bits 10 to 12 of the attribute give p, 0 to 7: $0C00 gives 3, so a step of 16 starts the run
  // at entry 48.
  const int p = state.paletteSupport ? (state.curAttr & 0x1C00) >> 10 : 0;
  return {p * tileFormat(format).paletteStep, 1 << tileFormat(format).bitsPerPixel};
}

QString pickerEntryText(const EditorState& state, int entry) {
  return messageWith(Message::PickerEntryStatus,
                     {QString::number(entry),
                      QString::asprintf("%04X", color16ToSnes(state.activePalette[entry]))});
}

}  // namespace quillet
