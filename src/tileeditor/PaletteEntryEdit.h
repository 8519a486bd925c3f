#pragma once
// Editing one entry of the palette in use by hand, from the Tile Editor's picker, and what the
// picker shows of the palette: the entry under the pointer and the entries a tile can reach.
#include <QString>

#include "core/EditorState.h"
#include "document/DocumentParts.h"

namespace quillet {

class EditorDocument;
class Platform;

// `palettes` with entry `entry` of the table in use set to `colour`. The built-in VGA table is
// never written: it is copied into the loaded table first, which then comes into use.
PaletteContents paletteWithEntry(PaletteContents palettes, int entry, Color16 colour);

// Runs the colour dialog of `entry` (0-255) of the palette in use; every window shows each
// colour set in it at once, and OK makes the change one undo step, Cancel takes it back. While
// entries 0-15 show an NES palette, those pick a master colour instead (NesColourPick.h).
void editPaletteEntry(EditorDocument& document, Platform& platform, int entry);

// The run of entries that the pixels of the current value's tile are drawn with: 16 from
// 16 x p for a 4-bitplane bank with palette number p, 4 from 4 x p for a 2-bitplane one, 2 from
// 2 x p for 1 bitplane; none (count 0) for the 8-bit formats, which reach every entry, and when
// no bank is loaded.
struct EntryRun {
  int first = 0;
  int count = 0;
};
EntryRun entriesOfCurrentTile(const EditorState& state);

// "Entry 37: $7FFF": the entry and its SNES colour word.
QString pickerEntryText(const EditorState& state, int entry);

}  // namespace quillet
