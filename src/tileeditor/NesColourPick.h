#pragma once
// Editing an entry of the palette in use while it shows an NES palette: the entry takes one of
// the 64 master colours by its number, as the console's palette holds only those.
namespace quillet {

class EditorDocument;
class Platform;

// Whether entries 0-15 of the palette in use are the NES palette loaded last, drawn through the
// master palette: the loaded palette is in use and those entries still hold its colours (a
// palette file loaded over them since makes them plain colours again).
bool showsNesPalette(const EditorDocument& document);

// Runs the dialog of the 64 master colours for `entry` (0-15); OK sets the NES palette byte the
// entry shows (byte 0 for entry 0 of every subpalette, the shared colour) to the number chosen,
// one undo step, and the colours follow.
void pickNesPaletteEntry(EditorDocument& document, Platform& platform, int entry);

}  // namespace quillet
