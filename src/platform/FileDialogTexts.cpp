/*
 * Keeps one constant row of wording and starting settings for each file dialog and hands out the
 * row an enumerator selects. Rows and enumerators are matched by position alone, so a new dialog
 * needs both at the same place in their lists. The rows are compile-time constants made of string
 * literals, so the returned reference and its pointers stay valid for the whole run.
 */
#include "platform/FileDialogTexts.h"

namespace quillet {
namespace {

// toQtNameFilters trims the blanks around both fields, so this becomes "PNG images ( *.png )
// (*.png)".
constexpr const char* kPng = "PNG images ( *.png ) | *.png";
constexpr const char* kNametables =
    "NES nametables ( *.nam, *.bin )| *.nam; *.bin|All files ( *.* )| *.*";
// Shared by both NES loading dialogs and the saving one, so an edit changes all three.
constexpr const char* kNesPalettes =
    "NES palettes ( *.pal, *.bin )| *.pal; *.bin|All files ( *.* )| *.*";
constexpr const char* kPalFiles = "SNES palette files ( *.pal ) | *.pal";

// In the order of FileDialogText.
constexpr FileDialogTexts kTexts[] = {
    {"Open a Tilemap file...", "Tilemaps ( *.map, *.dat )| *.map; *.dat", 0, nullptr,
     DialogFolder::Tilemap},
    {"Save a Tilemap file...", "Tilemap files ( *.map ) | *.map; *.dat", 1, ".dat",
     DialogFolder::Tilemap},
    {"Save a Menu Map file...", "Menu Map files ( *.map ) | *.map; *.dat", 1, ".dat",
     DialogFolder::Tilemap},
    {"Open a TILE file...", "Tile files ( *.dat ) | *.dat; All files ( *.* ) | *.*", 1, nullptr,
     DialogFolder::TileFile},
    {"Save a TILE file...", "Tile files ( *.16b ) | *.16b", 1, nullptr, DialogFolder::TileFile},
    {"Load a ZSNES savestate file...", "ZST files (*.zs*)|*.zs*", 1, ".zs*",
     DialogFolder::SaveState},
    {"Load a SNES palette file...", kPalFiles, 1, ".pal", DialogFolder::PaletteFile},
    {"Save a SNES palette file...", kPalFiles, 1, ".pal", DialogFolder::PaletteFile},
    {"Load SNES palette (CGRAM words)...",
     "SNES CGRAM words (*.cgr;*.palette;*.pal;*.bin)|*.cgr;*.palette;*.pal;*.bin|All files "
     "(*.*)|*.*",
     1, ".cgr", DialogFolder::PaletteFile},
    {"Save palette as CGRAM words...",
     "SNES CGRAM words (*.cgr;*.palette;*.bin)|*.cgr;*.palette;*.bin", 1, ".cgr",
     DialogFolder::PaletteFile},
    {"Load palette from JASC, GIMP or ACT file...", nullptr, 1, ".pal", DialogFolder::PaletteFile},
    {"Save palette as JASC, GIMP or ACT file...", nullptr, 1, ".pal", DialogFolder::PaletteFile},
    {"Open NES nametable...", kNametables, 1, nullptr, DialogFolder::Tilemap},
    {"Save NES nametable as...", kNametables, 1, ".nam", DialogFolder::Tilemap},
    {"Load NES palette...", kNesPalettes, 1, nullptr, DialogFolder::PaletteFile},
    {"Load NES master palette...", kNesPalettes, 1, nullptr, DialogFolder::PaletteFile},
    {"Save NES palette", kNesPalettes, 1, ".pal", DialogFolder::PaletteFile},
    {"Open Mode 7 video memory image...",
     "Mode 7 video memory images ( *.vram, *.bin )| *.vram; *.bin|All files ( *.* )| *.*", 1,
     nullptr, DialogFolder::Tilemap},
    {"Import tile sheet from PNG...", kPng, 1, ".png", DialogFolder::Picture},
    {"Import picture as tiles and map...", kPng, 1, ".png", DialogFolder::Picture},
    {"Priority picture for the import...", kPng, 1, ".png", DialogFolder::Picture},
    {"Next picture for the same tiles...", kPng, 1, ".png", DialogFolder::Picture},
    {"Save the map of %1 as...", "Menu Map files ( *.map ) | *.map; *.dat", 1, ".map",
     DialogFolder::Tilemap},
    {"Load palette from PNG...", kPng, 1, ".png", DialogFolder::Picture},
    {"Export map as PNG...", kPng, 1, ".png", DialogFolder::Picture},
    {"Export tile sheet as PNG...", kPng, 1, ".png", DialogFolder::Picture},
};
// ExportTileSheet is 25, so 26 rows are required. Only the count is checked: swapped rows still
// compile, and a new last enumerator has to be named here.
static_assert(std::size(kTexts) == static_cast<std::size_t>(FileDialogText::ExportTileSheet) + 1);

}  // namespace

// The value indexes the table unchecked, so it must be a declared enumerator: OpenCgram is 8 and
// gives the ninth row. Callers have to handle a null filter or extension.
const FileDialogTexts& fileDialogTexts(FileDialogText dialog) {
  return kTexts[static_cast<std::size_t>(dialog)];
}

}  // namespace quillet
