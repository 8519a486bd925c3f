/*
 * Turns a message identifier into the English text the editor shows, with the values of the moment
 * put into numbered places. A fixed template is looked up by identifier, a second lookup offers a
 * singular wording for messages that count something, and the filling step chooses between the two
 * and replaces %1, %2 and so on in a copy. Nothing is stored between calls, so calls may come in
 * any order. The order of the values is the contract with the callers: a template and the code
 * that fills it have to agree on what each number stands for.
 */
#include "core/MessageCatalogue.h"

namespace quillet {

// The result points to a string literal, so it lives as long as the program and must not be freed.
// Places such as %1 are still in it: a text that has them goes through messageFilled before it is
// shown.
const char* messageTemplate(Message message) {
  // There is no default label here, so a compiler that warns about unhandled enumerators can name
  // a Message that was added without a text. Adding a default would silence that.
  switch (message) {
    case Message::AllocationError:
      return "Error: Could not allocate needed memory.";
    case Message::AllocationFatal:
      return "Fatal Error: Could not allocate needed memory!";
    case Message::TileMemoryError:
      return "Error: Out of memory for Tiles.";
    case Message::TilemapOpenFailed:
      return "Could not Open Tilemap File.";
    case Message::TilemapTooLarge:
      // 64 MiB is 64 x 1024 x 1024 = 67108864 bytes. The limit is written into the text instead of
      // arriving as a value, so a change to it has to be made here and in TileFileTooLarge as
      // well.
      return "Could not Open Tilemap File: it is larger than 64 MiB (67108864 bytes).";
    case Message::TilemapNoEntries:
      return "The tilemap file holds no map entries.";
    case Message::TilemapLargerThanLargestMap:
      return "The tilemap file is larger than the largest map (%1 entries, %2 bytes): give its "
             "size to draw a part of it.";
    case Message::TilemapShapeUnreadable:
      return "The tilemap file cannot be read in that shape.";
    case Message::TilemapSaveFailed:
      return "Could not Save Tilemap File.";
    case Message::TilemapSaved:
      return "Tilemap File Saved";
    case Message::TileFileOpenFailed:
      return "Could not Open Tile File.";
    case Message::TileFileTooLarge:
      return "Could not Open Tile File: it is larger than 64 MiB (67108864 bytes).";
    case Message::SaveCopyRestoreQuestion:
      // %1 is the file to be restored and %2 the copy it is restored from. SaveCopyRestoreFailed
      // takes the two in the same order; swapped, the question would offer to overwrite the copy.
      return "A save into '%1' did not finish, so the file may be damaged. A copy of its bytes "
             "from before that save is kept in '%2'.\nRestore the file from that copy? (No opens "
             "the file as it is and keeps the copy until the file is saved.)";
    case Message::SaveCopyRestoreCaption:
      return "Restore File...";
    case Message::SaveCopyRestoreFailed:
      return "Could not restore '%1' from '%2'.";
    case Message::TilemapChangedQuestion:
      // The values are the name, the length when the file was opened and the length now. A file
      // can change without growing or shrinking, so the two lengths may read the same.
      return "MAP file '%1' changed on disk since it was opened: it was %2 bytes long and is %3 "
             "bytes now.\nOverwrite it with the map of the editor?";
    case Message::TileFileChangedQuestion:
      return "TILE file '%1' changed on disk since it was opened: it was %2 bytes long and is %3 "
             "bytes now.\nOverwrite it with the tile data of the editor?";
    case Message::TileFileOffsetCaption:
      return "Tile file offset...";
    case Message::TileFileOffsetPrompt:
      return "Offset of the tile window in the file ($hex, 0xhex or decimal):";
    case Message::TileFileOffsetInvalid:
      // Shows what was typed, unchanged, and repeats the notations the prompt above offers; the
      // two texts have to keep naming the same ones. The example $01A000 is 106496 in decimal.
      return "'%1' is no file offset. Type it in hexadecimal after $ or 0x (as $01A000), or in "
             "decimal.";
    case Message::TileFileOffsetPastEnd:
      return "Offset %1 lies past the end of the tile file, which is %2 bytes long.";
    case Message::TileFileSaveQuestion:
      return "Save the tiles?";
    case Message::TileFileSaveCaption:
      return "Save Tile File...";
    case Message::TileFileSaveFailed:
      return "Could not Save Tile File.";
    case Message::TileFileSaved:
      return "Success: Tile File Saved";
    case Message::SavedToStatus:
      return "Saved to '%1'";
    case Message::SaveStateOpenFailed:
      return "Fatal Error: Unable to open *.ZST file.";
    case Message::PaletteLoadFailed:
      return "Could not Load SNES palette file.";
    case Message::PaletteLoaded:
      return "Palette File Loaded";
    case Message::PaletteLoadedInUse:
      return "Palette File Loaded: its colours are in use now (Option > \"Swap Color Palettes\" "
             "brings back the built-in VGA colours).";
    case Message::PaletteSaveFailed:
      return "Could not Save SNES palette file.";
    case Message::PaletteSaved:
      return "Palette File Saved";
    case Message::CgramEntryCaption:
      return "Load SNES palette (CGRAM words)...";
    case Message::CgramEntryPrompt:
      // A subpalette has 16 colours with 4 bitplanes and 4 colours with 2, which gives the two
      // formulas: subpalette 3 starts at entry 48 in the first case and at entry 12 in the second.
      return "Palette entry of the first colour (0 to 255; 16 x p puts a 4-bitplane subpalette p "
             "in place, 4 x p a 2-bitplane one):";
    case Message::CgramEntryInvalid:
      return "'%1' is no palette entry. Type a number from 0 to 255, in decimal or in hexadecimal "
             "after $ or 0x.";
    case Message::CgramEntryPastEnd:
      return "Entry %1 lies past the last palette entry, 255: nothing was loaded.";
    case Message::CgramTooLong:
      // A CGRAM colour is a 2-byte word, so 256 colours make the 512 bytes named here.
      return "'%1' is %2 bytes long: CGRAM holds 512 bytes (256 colours), so it is no CGRAM file. "
             "Nothing was loaded.";
    case Message::CgramPastLastEntry:
      // %1 is the number of colours and %2 the first entry. For example, 32 colours from entry 240
      // on would end at entry 271, while from entry 224 on they end exactly at 255.
      return "The %1 colours of the file do not fit from entry %2 on: the palette ends at entry "
             "255. Nothing was loaded.";
    case Message::MapLayoutCaption:
      return "Map size and layout...";
    case Message::MapLayoutColumns:
      return "Columns:";
    case Message::MapLayoutRows:
      return "Rows:";
    case Message::MapLayoutEntrySize:
      return "Entry size:";
    case Message::MapLayoutTwoBytes:
      return "2 bytes";
    case Message::MapLayoutOneByte:
      return "1 byte (Mode 7)";
    case Message::MapLayoutOrder:
      return "Order:";
    case Message::MapLayoutRowMajor:
      return "Row-major";
    case Message::MapLayoutScreens:
      return "SNES 32 x 32 screens";
    case Message::MapLayoutTileBase:
      return "Tile base:";
    case Message::MapLayoutSizeOutOfRange:
      return "'%1': a map has 1 to 128 columns and at most 16384 cells. The map was left as "
             "it is.";
    case Message::MapLayoutBadEntryBytes:
      return "'%1': a map entry is 2 bytes, or 1 byte for a Mode 7 map. The map was left as it "
             "is.";
    case Message::MapLayoutScreensNotWhole:
      // Both sides count: 64 x 32 cells are two whole screens, but 40 x 30 cells cannot be cut
      // into screens of 32 x 32.
      return "'%1': screen order needs columns and rows that are multiples of 32. The map was "
             "left as it is.";
    case Message::MapLayoutTileBaseOutOfRange:
      // The two limits follow from the width of the tile number: 10 bits in a 2-byte entry reach
      // 1023, and the 8 bits of a 1-byte entry reach 255.
      return "'%1': the tile base lies past the largest tile number of the entry (1023, or 255 "
             "for 1-byte entries). The map was left as it is.";
    case Message::MapLayoutEntryTooWide:
      return "The map holds a tile number above 255, which a 1-byte map entry cannot hold. "
             "Nothing was saved.";
    case Message::MapSizeFromFileHint:
      return "The file holds %1 x %2 entries: Option > Map size from file";
    case Message::MapSizeFromFileNoShape:
      return "The map's file is %1 bytes long, the length of no usual map: Option > \"Map size "
             "and layout...\" reads it in the shape you give.";
    case Message::MapSizeFromFileNametable:
      return "A nametable keeps the shape of its nametables: Option > Map size from file reads "
             "tilemap files.";
    case Message::PaintPaletteLoadFailed:
      return "Could not Load palette file.";
    case Message::PaintPaletteSaveFailed:
      return "Could not Save palette file.";
    case Message::PaintPaletteUnknown:
      return "'%1' is no JASC-PAL, GIMP or Adobe colour table (.act) palette. Nothing was loaded.";
    case Message::PaintPaletteBadLine:
      // The line number comes first and the file name second, unlike the neighbouring palette
      // messages that begin with the name. PaintPaletteBadHexLine keeps this order and adds the
      // number of digits as %3.
      return "Line %1 of '%2' is no colour: it needs three numbers from 0 to 255 (red, green, "
             "blue). Nothing was loaded.";
    case Message::PaintPaletteTooManyColours:
      return "'%1' holds %2 colours: the palette has 256 entries. Nothing was loaded.";
    case Message::PaintPaletteMissingColours:
      return "'%1' says it holds %2 colours but ends before them. Nothing was loaded.";
    case Message::PaintPaletteBadHexLine:
      return "Line %1 of '%2' is no colour: it needs %3 hexadecimal digits. Nothing was loaded.";
    case Message::PaintPaletteTooLarge:
      return "'%1' is %2 bytes long: a JASC-PAL, GIMP or Adobe colour table palette is read up "
             "to %3 bytes. Nothing was loaded.";
    case Message::PaintPaletteUtf16:
      return "'%1' is UTF-16 text: palettes are read as UTF-8 or ASCII text. Save it as UTF-8 "
             "and load it again. Nothing was loaded.";
    case Message::PaletteNoColours:
      return "'%1' holds no colours. Nothing was loaded.";
    case Message::ExportFailed:
      return "Could not export the PNG file.";
    case Message::ExportNoBank:
      return "No tile file is loaded in the bank in use.";
    case Message::ExportNoTiles:
      return "The tile file in use holds no tiles.";
    case Message::UnsavedTileQuestion:
      return "TILE file '%1' not saved.\nSave this file?";
    case Message::UnsavedTileCaption:
      return "Save TILE File...";
    case Message::UnsavedTileSaved:
      return "Success: TILE data successfully saved to '%1'.";
    case Message::UnsavedTileSaveFailed:
      return "Error: Could not save TILE data to '%1'.";
    case Message::UnsavedMapQuestion:
      return "MAP file '%1' not saved.\nSave this file?";
    case Message::UnsavedMapCaption:
      return "Save MAP File...";
    case Message::UnsavedMapSaved:
      return "Success: MAP data successfully saved to '%1'.";
    case Message::UnsavedMapSaveFailed:
      return "Error: Could not save MAP data to '%1'.";
    case Message::UntitledFile:
      return "(no name)";
    case Message::SheetTooManyTiles:
      return "The picture holds %1 tiles, but from the first tile the Tile Viewer shows only %2 "
             "fit in the tile file.";
    case Message::SheetIndexTooLarge:
      // %4 is the highest index, not the number of colours: for a format of 16 colours it is 15.
      // PictureCellTooManyColours differs, as its %4 is a number of colours with colour 0 counted,
      // so 16 for the same format.
      return "Pixel (%1, %2) has colour index %3: the tile format in use holds indices 0 to %4.";
    case Message::SheetColourNotInPalette:
      // The $ belongs to the template, so the value is passed as bare digits; a value with its own
      // $ would show two. NesColourChosen and PickerEntryStatus work the same way.
      return "Pixel (%1, %2) has the colour $%3, which the palette in use does not hold.";
    case Message::PictureNotMultipleOf8:
      return "The picture is %1 x %2 pixels: its width and height must be multiples of 8.";
    case Message::PictureTooLarge:
      // Columns, rows and cells are named separately because a picture can keep to the first two
      // limits and still break the third: by the limits in MapLimits.h, 80 x 100 cells pass on
      // columns and rows, but 8000 cells exceed 6400.
      return "The picture has %1 x %2 cells of 8 x 8 pixels: a map holds at most %3 columns, %4 "
             "rows and %5 cells.";
    case Message::PictureCellTooManyColours:
      return "Cell (%1, %2) has %3 colours, colour 0 included: the tile format in use allows %4.";
    case Message::PictureTooManyColours:
      return "The picture has %1 colours: at most %2 can be imported.";
    case Message::PictureTooManySubpalettes:
      return "The picture needs %1 subpalettes: at most %2 can be used.";
    case Message::PictureTooManyTiles:
      return "The picture has %1 different tiles: at most %2 can be imported.";
    case Message::PictureNoRoomAfterBase:
      return "From tile %1 on there is room for %2 tiles, but the picture needs %3 new ones.";
    case Message::PictureSubpalettesPastLast:
      // %1 is the sum, worked out by the caller. With 8 subpalettes, first subpalette 6 and a
      // number of 2 give 8, which fits; 6 and 3 give 9, which does not.
      return "The first subpalette and the number of subpalettes add up to %1: there are only %2.";
    case Message::TilesInNotWholeTiles:
      // %2 is the size of one tile in the format in use. With 32-byte tiles, 100 bytes are three
      // tiles and 4 bytes over.
      return "The tile file holds %1 bytes: that is no whole number of %2-byte tiles of the "
             "format in use.";
    case Message::PriorityMaskSizeDiffers:
      // The size of the priority picture comes first, then the size it has to match.
      return "The priority picture is %1 x %2 pixels: it must be as large as the picture, %3 x %4.";
    case Message::PictureScreensNotWhole:
      return "The picture has %1 x %2 cells: screen order needs whole screens of 32 x 32 cells.";
    case Message::ImportOptionsCaption:
      return "Import picture options";
    case Message::ImportOptionsTileBase:
      return "First tile number (the bank's tiles before it stay):";
    case Message::ImportOptionsPaletteBase:
      return "First subpalette:";
    case Message::ImportOptionsSubpalettes:
      return "Subpalettes it may use:";
    case Message::ImportOptionsFlips:
      return "Flipped tiles count as the same";
    case Message::ImportOptionsReuse:
      return "Reuse the bank's tiles before the first tile number";
    case Message::ImportOptionsPriority:
      return "Priority from a second picture (its cells that are not black)";
    case Message::ImportOptionsMorePictures:
      return "More pictures sharing these tiles (each map saved to a file of its own)";
    case Message::PngCannotRead:
      return "Could not read the PNG file.";
    case Message::PngFileTooLarge:
      // The unit is part of the text, so the value has to be given in megabytes and not in bytes.
      return "The file is larger than %1 MB: it is not read as a PNG picture.";
    case Message::PngNotPng:
      return "The file is not a PNG picture.";
    case Message::PngDamaged:
      return "The PNG file is damaged or incomplete.";
    case Message::PngPictureTooLarge:
      return "The picture is %1 x %2 pixels: at most %3 x %4 can be imported.";
    case Message::PngTooManyCells:
      return "The picture has %1 cells of 8 x 8 pixels: at most %2 can be imported.";
    case Message::PngPartlyTransparent:
      return "Pixel (%1, %2) is partly transparent.";
    case Message::PngNoColourTable:
      return "The PNG file has no colour table: only an indexed PNG holds a palette.";
    case Message::SettingsNoFolder:
      return "Settings will not be kept this session: the system names no configuration folder "
             "for them.";
    case Message::SettingsNotAFile:
      return "Settings will not be kept this session: '%1' is not a regular file.";
    case Message::SettingsTooLarge:
      return "Settings will not be kept this session: '%1' is larger than a settings file gets "
             "(1 MiB).";
    case Message::SettingsNotText:
      return "Settings will not be kept this session: '%1' is not a settings file (it holds bytes "
             "that are not text).";
    case Message::SettingsUnreadable:
      return "Settings will not be kept this session: '%1' could not be read.";
    case Message::SettingsUnparsable:
      return "Settings will not be kept this session: '%1' could not be read as a settings file.";
    case Message::SettingsReadOnly:
      return "Settings will not be kept this session: '%1' is read-only.";
    case Message::SettingsWriteFailed:
      return "Settings will not be kept for the rest of this session: '%1' could not be written.";
    case Message::Mode7VramOpenFailed:
      return "Could not Open Mode 7 video memory image.";
    case Message::Mode7VramWrongLength:
      return "Could not Open Mode 7 video memory image: the file is %1 bytes long; a Mode 7 video "
             "memory image is %2 bytes long.";
    case Message::Mode7VramHalfWrongLength:
      return "Could not save into the Mode 7 video memory image: the part saved is %1 bytes "
             "long; the image holds %2 bytes of it.";
    case Message::NesNametableOpenFailed:
      return "Could not Open NES nametable.";
    case Message::NesNametableWrongLength:
      // One nametable is 32 x 30 = 960 tile bytes, or 1024 with its 64 attribute bytes; 2048 and
      // 4096 bytes are two and four nametables of 1024.
      return "Could not Open NES nametable: the file is %1 bytes long; a nametable file is 960, "
             "1024, 2048 or 4096 bytes long.";
    case Message::NesNametableTooWide:
      // Four nametables of 32 columns make 128 columns, over the 80 that kMapLimitCols allows.
      // Stacked they are 32 x 120 and as 2 x 2 they are 64 x 60, both 3840 cells, which
      // mapSizeFits accepts.
      return "Four nametables side by side are wider than the map can be: choose stacked or 2 x 2.";
    case Message::NesNametableOptionsCaption:
      return "Open NES nametable";
    case Message::NesNametableLayoutLabel:
      return "Nametables of the file:";
    case Message::NesPatternTableLabel:
      return "Pattern table:";
    case Message::NesNametableSaveFailed:
      return "Could not Save NES nametable.";
    case Message::NesNametableSaved:
      return "NES nametable Saved";
    case Message::NesNotNametable:
      return "The map is not an NES nametable: open one with \"Open NES nametable...\".";
    case Message::NesPaletteOpenFailed:
      return "Could not Load NES palette.";
    case Message::NesPaletteWrongLength:
      return "Could not Load NES palette: the file is %1 bytes long; an NES palette file is 16 or "
             "32 bytes long, a palette area 64 to 256 bytes.";
    case Message::NesPaletteAreaLoaded:
      return "The file is %1 bytes long: its first 32 bytes were loaded as the NES palette. A save "
             "writes the other bytes back as they are.";
    case Message::NesMasterPaletteOpenFailed:
      return "Could not Load NES master palette.";
    case Message::NesMasterPaletteWrongLength:
      // 192 bytes are 64 colours of 3 bytes each, and 1536 bytes are eight such tables, one for
      // each setting of the console's three colour emphasis bits.
      return "Could not Load NES master palette: the file is %1 bytes long; a master palette file "
             "is 192 or 1536 bytes long. The current master palette is kept.";
    case Message::NesNoPalette:
      return "No NES palette is loaded: load one with \"Load NES palette...\".";
    case Message::NesPaletteSaveFailed:
      return "Could not Save NES palette.";
    case Message::NesPaletteSaved:
      return "NES palette Saved";
    case Message::InesChrRam:
      return "'%1' is an NES ROM with CHR RAM (CHR size 0): it holds no tiles. The bank window "
             "starts at offset 0.";
    case Message::InesTruncated:
      return "The iNES header of '%1' claims more PRG or CHR data than the file holds. The bank "
             "window starts at offset 0.";
    case Message::InesBoundaries:
      // The caller joins the whole list of parts into the single value %1. The full stop comes
      // from the template, so the list should not end with one.
      return "Parts of this NES ROM: %1.";
    case Message::InesChrStatus:
      // No $ stands before %1 here, so a hexadecimal offset has to bring its own prefix in the
      // value, unlike the texts that print $ themselves.
      return "NES ROM: CHR data at %1 (Tile file offset...)";
    case Message::InesNotRom:
      return "Could not open '%1' as an NES ROM: it has no iNES header.";
    case Message::InesOpenTitle:
      return "Open CHR of an NES ROM...";
    case Message::ColourEntryCaption:
      return "Palette Entry %1";
    case Message::ColourEntryCopiesVga:
      return "The built-in VGA palette is never changed: OK copies it into the loaded palette, "
             "changes this entry there and puts the loaded palette in use.";
    case Message::ColourEntryRed:
      return "Red (0-31):";
    case Message::ColourEntryGreen:
      // Green has the same 5-bit range as red and blue here, although a Color16 as built for the
      // VGA table gives green 6 bits, 0 to 63. The range of the dialog is thus not the range of
      // the stored field.
      return "Green (0-31):";
    case Message::ColourEntryBlue:
      return "Blue (0-31):";
    case Message::ColourEntryWord:
      return "Colour word ($):";
    case Message::NesColourCaption:
      return "NES Palette Entry %1";
    case Message::NesColourShared:
      // A subpalette has four entries, so entry 0 of the four subpalettes falls on 0, 4, 8 and 12.
      return "Entry 0 of every subpalette is the shared background colour: a change shows in "
             "entries 0, 4, 8 and 12.";
    case Message::NesColourChosen:
      return "Colour number: $%1";
    case Message::PickerEntryStatus:
      return "Entry %1: $%2";
    case Message::UnwrittenPixelsHint:
      return "unwritten pixels of tile %1: a right click in the Tile Viewer writes them";
    case Message::UnwrittenPixelsKept:
      return "Kept: unwritten pixels of tile %1";
    case Message::TileUsageStatus:
      // Wording for any count other than 1, zero included ("Used by 0 cells"). A change to this
      // text, to ReplaceTileDone or to DuplicatesRemoved has to be repeated in messageSingular.
      return "Used by %1 cells";
    case Message::ReplaceTileCaption:
      return "Replace tile in map";
    case Message::ReplaceTileFromPrompt:
      return "Tile to replace (tile A):";
    case Message::ReplaceTileToPrompt:
      return "Tile to put in its place (tile B):";
    case Message::ReplaceTileInvalid:
      return "'%1' is no tile number. Type a number from 0 to %2, in decimal or in hexadecimal "
             "with $ or 0x.";
    case Message::ReplaceTileDone:
      // The count has to stay in %1, because messageFilled looks only at the first value when it
      // decides on the singular.
      return "%1 cells of tile %2 now use tile %3";
    case Message::DuplicatesRemoved:
      return "%1 duplicate tiles removed";
  }
  // Reached only for a value that matches no case. An empty text instead of a null pointer matters
  // to messageFilled, which builds a std::string from the result, and that needs a valid pointer.
  return "";
}

// The text of a message that counts things in %1, for a count of 1; nullptr for the others.
const char* messageSingular(Message message) {
  // A null result is the normal answer here and means "use the general template". A new counting
  // message needs its own case, or a count of 1 is shown with the plural text.
  switch (message) {
    case Message::TileUsageStatus:
      return "Used by %1 cell";
    case Message::ReplaceTileDone:
      // Noun and verb both change ("cell", "uses"), so the singular is a whole sentence and not an
      // ending added to the plural. The places keep their numbers, so the same list of values
      // fills either text.
      return "%1 cell of tile %2 now uses tile %3";
    case Message::DuplicatesRemoved:
      return "%1 duplicate tile removed";
    default:
      return nullptr;
  }
}

// Fills place %n with values[n - 1] and returns a new string. For ReplaceTileDone with "1", "5"
// and "9" the singular is taken, then %3, %2 and %1 are replaced in turn: "1 cell of tile 5 now
// uses tile 9". An empty list gives the template as it stands.
std::string messageFilled(Message message, const std::vector<std::string>& values) {
  // A count of 1 reads in the singular.
  const char* one = values.empty() || values[0] != "1" ? nullptr : messageSingular(message);
  // The test above compares text, so just the exact value "1" asks for the singular. A first value
  // of "1" that is no count does no harm: PickerEntryStatus has no singular, so palette entry 1
  // still gets its usual template.
  std::string text = one ? one : messageTemplate(message);
  // From the last place to the first, so that %1 never matches the start of a %1x.
  for (std::size_t i = values.size(); i >= 1; --i) {
    // Builds the place to look for, such as "%3" when i is 3. The index is unsigned, so the loop
    // counts from size() down to 1 and reads values[i - 1]; a condition of i >= 0 would never end.
    std::string mark(1, '%');
    mark += std::to_string(i);
    // Finds the leftmost match only, so a template should use each place once. In the templates
    // here lower numbers stand before higher ones, so when a file name already put in for %2
    // happens to contain "%1", the search still meets the template's own %1 first.
    const std::size_t at = text.find(mark);
    // A value without a place in the text is skipped, so a singular wording could leave a value
    // out. The other way round, a place without a value stays visible as "%2" in the result.
    if (at != std::string::npos) text.replace(at, mark.size(), values[i - 1]);
  }
  return text;
}

}  // namespace quillet
