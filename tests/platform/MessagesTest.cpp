// The catalogue's texts that the editor's own commands show, word for word, with the path in
// place where a text names a file.
#include <gtest/gtest.h>

#include "platform/Messages.h"

namespace quillet::test {
namespace {

// Every row is given the same P, also where the text names no file. Those rows thus check that the
// path is left out, and the others that it lands between the quotes. The comparison is exact, so
// case, full stops and the line break inside a question all count.
TEST(Messages, NoticesAndQuestionsHaveTheirExactWording) {
  const struct {
    Message message;
    const char* text;  // with the path P where the text names a file
  } cases[] = {
      {Message::AllocationError, "Error: Could not allocate needed memory."},
      {Message::AllocationFatal, "Fatal Error: Could not allocate needed memory!"},
      {Message::TileMemoryError, "Error: Out of memory for Tiles."},
      {Message::TilemapOpenFailed, "Could not Open Tilemap File."},
      {Message::TilemapSaveFailed, "Could not Save Tilemap File."},
      {Message::TilemapSaved, "Tilemap File Saved"},
      {Message::TileFileOpenFailed, "Could not Open Tile File."},
      {Message::TileFileSaveQuestion, "Save the tiles?"},
      {Message::TileFileSaveCaption, "Save Tile File..."},
      {Message::TileFileSaveFailed, "Could not Save Tile File."},
      {Message::TileFileSaved, "Success: Tile File Saved"},
      {Message::SaveStateOpenFailed, "Fatal Error: Unable to open *.ZST file."},
      {Message::PaletteLoadFailed, "Could not Load SNES palette file."},
      {Message::PaletteLoaded, "Palette File Loaded"},
      {Message::PaletteSaveFailed, "Could not Save SNES palette file."},
      {Message::PaletteSaved, "Palette File Saved"},
      {Message::UnsavedTileQuestion, "TILE file 'P' not saved.\nSave this file?"},
      {Message::UnsavedTileCaption, "Save TILE File..."},
      {Message::UnsavedTileSaved, "Success: TILE data successfully saved to 'P'."},
      {Message::UnsavedTileSaveFailed, "Error: Could not save TILE data to 'P'."},
      {Message::UnsavedMapQuestion, "MAP file 'P' not saved.\nSave this file?"},
      {Message::UnsavedMapCaption, "Save MAP File..."},
      {Message::UnsavedMapSaved, "Success: MAP data successfully saved to 'P'."},
      {Message::UnsavedMapSaveFailed, "Error: Could not save MAP data to 'P'."},
  };
  for (const auto& c : cases) {
    // The expected text holds P already in place, so the row compares the finished message and not
    // its pattern.
    EXPECT_EQ(messageText(c.message, QStringLiteral("P")), QString::fromUtf8(c.text));
  }
}

// The first value is the count, and it alone decides between singular and plural. With 1, 7, 31
// both noun and verb change: "1 cell of tile 7 now uses tile 31"; with 3 they read "3 cells" and
// "now use". Zero takes the plural.
TEST(Messages, ACountOfOneReadsInTheSingular) {
  const struct {
    Message message;
    // In the order the text uses them: for ReplaceTileDone the count, the tile replaced, then the
    // tile now used. The row 11, 1, 1 shows that neither a count that merely starts with 1 nor a
    // tile numbered 1 brings the singular.
    QStringList values;
    const char* text;
  } cases[] = {
      {Message::DuplicatesRemoved, {"1"}, "1 duplicate tile removed"},
      {Message::DuplicatesRemoved, {"0"}, "0 duplicate tiles removed"},
      {Message::DuplicatesRemoved, {"2"}, "2 duplicate tiles removed"},
      {Message::ReplaceTileDone, {"1", "7", "31"}, "1 cell of tile 7 now uses tile 31"},
      {Message::ReplaceTileDone, {"3", "7", "31"}, "3 cells of tile 7 now use tile 31"},
      {Message::ReplaceTileDone, {"11", "1", "1"}, "11 cells of tile 1 now use tile 1"},
      {Message::TileUsageStatus, {"1"}, "Used by 1 cell"},
      {Message::TileUsageStatus, {"12"}, "Used by 12 cells"},
  };
  for (const auto& c : cases) {
    // The values go in as strings, the count too, so the singular has to be picked from the text
    // "1".
    EXPECT_EQ(messageWith(c.message, c.values), QString::fromUtf8(c.text));
  }
}

}  // namespace
}  // namespace quillet::test
