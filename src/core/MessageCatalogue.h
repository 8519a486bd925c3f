#pragma once
// Every message and question text the editor and its command line show, each once. A text
// takes its values in place of %1, %2, ...
#include <string>
#include <vector>

namespace quillet {

enum class Message {
  AllocationError,
  AllocationFatal,
  TileMemoryError,
  TilemapOpenFailed,
  TilemapTooLarge,
  // A tilemap read in a shape (formats/MapLayout.h); %1, %2: the largest map's entries and bytes.
  TilemapNoEntries,
  TilemapLargerThanLargestMap,
  TilemapShapeUnreadable,
  TilemapSaveFailed,
  TilemapSaved,
  // %1, %2, %3: the path, the length when opened and the length now.
  TilemapChangedQuestion,
  TileFileOpenFailed,
  TileFileTooLarge,
  // %1, %2, %3: the path, the length when opened and the length now.
  TileFileChangedQuestion,
  TileFileOffsetCaption,
  TileFileOffsetPrompt,
  TileFileOffsetInvalid,  // %1: the text typed
  // %1, %2: the offset typed and the file's length.
  TileFileOffsetPastEnd,
  TileFileSaveQuestion,
  TileFileSaveCaption,
  TileFileSaveFailed,
  TileFileSaved,
  // The status line after a save: %1, the path written.
  SavedToStatus,
  SaveStateOpenFailed,
  PaletteLoadFailed,
  PaletteLoaded,
  PaletteLoadedInUse,  // the loads that put the loaded palette in use
  PaletteSaveFailed,
  PaletteSaved,
  // CGRAM words and the palettes of paint programs.
  CgramEntryCaption,
  CgramEntryPrompt,
  CgramEntryInvalid,   // %1: the text typed
  CgramEntryPastEnd,   // %1: the entry typed
  CgramTooLong,        // %1, %2: the path, its length
  CgramPastLastEntry,  // %1, %2: the colours of the file, the first entry
  // "Map size and layout..." and the saves of a map read in a layout; %1: the layout chosen
  // (state/MapShaping.h's layoutText).
  MapLayoutCaption,
  MapLayoutColumns,
  MapLayoutRows,
  MapLayoutEntrySize,
  MapLayoutTwoBytes,
  MapLayoutOneByte,
  MapLayoutOrder,
  MapLayoutRowMajor,
  MapLayoutScreens,
  MapLayoutTileBase,
  MapLayoutSizeOutOfRange,
  MapLayoutBadEntryBytes,
  MapLayoutScreensNotWhole,
  MapLayoutTileBaseOutOfRange,
  MapLayoutEntryTooWide,  // a save of a 1-byte map holding an entry above 255
  // Option > "Map size from file"; %1, %2: the map's columns and rows, or %1 the file's length.
  MapSizeFromFileHint,
  MapSizeFromFileNoShape,
  MapSizeFromFileNametable,
  PaintPaletteLoadFailed,
  PaintPaletteSaveFailed,
  PaintPaletteUnknown,         // %1: the path
  PaintPaletteBadLine,         // %1, %2: the line number, the path
  PaintPaletteTooManyColours,  // %1, %2: the path, its colours
  PaintPaletteMissingColours,  // %1, %2: the path, the colours it says it holds
  PaintPaletteBadHexLine,      // %1, %2, %3: the line number, the path, the digits a colour has
  PaintPaletteTooLarge,        // %1, %2, %3: the path, its length, the longest file read
  PaintPaletteUtf16,           // %1: the path
  PaletteNoColours,            // %1: the path
  ExportFailed,
  ExportNoBank,
  ExportNoTiles,
  UnsavedTileQuestion,  // %1: the path
  UnsavedTileCaption,
  UnsavedTileSaved,       // %1: the path
  UnsavedTileSaveFailed,  // %1: the path
  UnsavedMapQuestion,     // %1: the path
  UnsavedMapCaption,
  UnsavedMapSaved,       // %1: the path
  UnsavedMapSaveFailed,  // %1: the path
  UntitledFile,          // the name a question shows for a file not yet named
  // %1, %2: the file and the copy of its bytes from before a save that did not finish.
  SaveCopyRestoreQuestion,
  SaveCopyRestoreCaption,
  SaveCopyRestoreFailed,  // %1, %2: the file and the copy
  // The imports' refusals; %1, %2, ... are the values messageWith fills in, in this order.
  SheetTooManyTiles,           // tiles of the sheet, tiles that fit from the first one shown
  SheetIndexTooLarge,          // x, y, the index, the largest index the format holds
  SheetColourNotInPalette,     // x, y, its Color16 value as four hex digits
  PictureNotMultipleOf8,       // width, height
  PictureTooLarge,             // columns, rows of cells; the largest map's columns, rows, cells
  PictureCellTooManyColours,   // cell column, row, its colours, the colours allowed
  PictureTooManyColours,       // colours, limit
  PictureTooManySubpalettes,   // subpalettes needed, limit
  PictureTooManyTiles,         // distinct tiles, limit
  PictureNoRoomAfterBase,      // tile base, tiles that fit from it, new tiles the picture needs
  PictureSubpalettesPastLast,  // first subpalette + subpalettes, the subpalettes there are
  TilesInNotWholeTiles,        // bytes of the file, bytes of a tile of the format in use
  PriorityMaskSizeDiffers,     // the mask's width, height; the picture's width, height
  PictureScreensNotWhole,      // columns, rows of cells
  // The options dialog of the picture import.
  ImportOptionsCaption,
  ImportOptionsTileBase,
  ImportOptionsPaletteBase,
  ImportOptionsSubpalettes,
  ImportOptionsFlips,
  ImportOptionsReuse,
  ImportOptionsPriority,
  ImportOptionsMorePictures,
  // Reading PNG files for the imports.
  PngCannotRead,
  PngFileTooLarge,  // the limit in MB
  PngNotPng,
  PngDamaged,
  PngPictureTooLarge,    // width, height; the largest width, height
  PngTooManyCells,       // cells, the most cells
  PngPartlyTransparent,  // x, y
  PngNoColourTable,
  // The settings file is not kept this session; %1: its path.
  SettingsNoFolder,
  SettingsNotAFile,
  SettingsTooLarge,
  SettingsNotText,
  SettingsUnreadable,
  SettingsUnparsable,
  SettingsReadOnly,
  SettingsWriteFailed,
  // Mode 7 video memory images; %1, %2: a length and the one it must have.
  Mode7VramOpenFailed,
  Mode7VramWrongLength,
  Mode7VramHalfWrongLength,
  // NES screens: nametables (%1: the file's length), NES palettes, master palettes, iNES ROMs.
  NesNametableOpenFailed,
  NesNametableWrongLength,
  NesNametableTooWide,
  NesNametableOptionsCaption,
  NesNametableLayoutLabel,
  NesPatternTableLabel,
  NesNametableSaveFailed,
  NesNametableSaved,
  NesNotNametable,
  NesPaletteOpenFailed,
  NesPaletteWrongLength,
  NesPaletteAreaLoaded,  // %1: the file's length
  NesMasterPaletteOpenFailed,
  NesMasterPaletteWrongLength,
  NesNoPalette,
  NesPaletteSaveFailed,
  NesPaletteSaved,
  InesChrRam,      // %1: the path
  InesTruncated,   // %1: the path
  InesBoundaries,  // %1: the parts of the ROM and where they start
  InesChrStatus,   // %1: the CHR data's offset, as "$004010"
  InesNotRom,      // %1: the path
  InesOpenTitle,
  // The colour dialog of a palette entry; %1: the entry.
  ColourEntryCaption,
  ColourEntryCopiesVga,
  ColourEntryRed,
  ColourEntryGreen,
  ColourEntryBlue,
  ColourEntryWord,
  // The NES colour dialog; %1: the entry, the colour number as two hex digits.
  NesColourCaption,
  NesColourShared,
  NesColourChosen,
  PickerEntryStatus,  // %1, %2: the entry, its colour word as four hex digits
  // The Tile Editor's tile holds pixels its bank tile does not; %1: the tile.
  UnwrittenPixelsHint,
  UnwrittenPixelsKept,
  // Tile usage; %1: cells, tiles or the tile typed.
  TileUsageStatus,
  ReplaceTileCaption,
  ReplaceTileFromPrompt,
  ReplaceTileToPrompt,
  ReplaceTileInvalid,  // %1: the text typed; %2: the largest tile number
  ReplaceTileDone,     // %1, %2, %3: the cells rewritten, tile A, tile B
  DuplicatesRemoved,   // %1: the tiles removed
};

// The text of `message` with its %1, %2, ... marks as they are.
const char* messageTemplate(Message message);
// The text of a message that counts things in %1, for a count of 1; nullptr for the others.
const char* messageSingular(Message message);

// The text of `message` with `values` in place of %1, %2, ... in order; a count of 1 in %1
// reads in the singular.
std::string messageFilled(Message message, const std::vector<std::string>& values = {});

}  // namespace quillet
