#pragma once
// Reading the files the editor and its command line open (palettes by their kind, tile files,
// tilemaps, pictures to convert): each gives back what went wrong as a catalogue text
// (core/MessageCatalogue.h), with the path's bytes where the text names the file. The menus
// show that text in a notice (commands/FileReads.h), the command line prints it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/MessageCatalogue.h"
#include "core/Types.h"
#include "engine/PictureConversion.h"
#include "engine/SheetImport.h"
#include "formats/FileKind.h"
#include "formats/MapLayout.h"
#include "formats/PaletteFormats.h"
#include "state/TileFile.h"
#include "storage/FileIO.h"

namespace quillet {

// How a read ended: nothing wrong (no message), or the catalogue's text why not.
struct Refusal {
  std::string message;
  bool outOfMemory = false;  // a bank's buffers could not be allocated: the editor cannot go on
  bool ok() const { return message.empty(); }
};

// Palettes. `colours` is the loaded palette with the file's colours put in place.
struct PaletteColoursRead {
  Refusal refusal;
  std::array<Color16, 256> colours{};
  bool jasc = false;   // a JASC-PAL file
  bool placed = true;  // false for a save state read under a name that is no save state's
};
// The kind a palette file opens as by its name, a *.pal that starts as a JASC-PAL file as a
// paint program's palette.
FileKind paletteKindOfFile(const std::string& path);
// `path` read as a palette of `kind` over `loaded`; CGRAM words go from palette entry `entry` on.
PaletteColoursRead readPaletteColours(FileKind kind, const std::string& path,
                                      const std::array<Color16, 256>& loaded,
                                      std::size_t entry = 0);
// CGRAM words in two steps, for the menu, which asks for the entry between them.
struct CgramWordsRead {
  Refusal refusal;
  std::vector<std::uint8_t> bytes;
};
CgramWordsRead readCgramWords(const std::string& path);
PaletteColoursRead placeCgramColours(const std::vector<std::uint8_t>& bytes, std::size_t entry,
                                     const std::array<Color16, 256>& loaded);

// Tile files and tilemaps: the whole file, told apart from one too large or unreadable.
struct FileBytesRead {
  Refusal refusal;
  FileRead file;
};
FileBytesRead readTileFileBytes(const std::string& path);
FileBytesRead readTilemapFileBytes(const std::string& path);
// The notice of a bank whose buffers could not be allocated.
Message bankLoadFailure(BankLoadResult r);

// The file's bytes read in `layout`; without a size given, 32 columns and the rows the bytes
// hold (a last row held in part among them, whole screens for a map of screens).
struct MapShapeRead {
  Refusal refusal;
  ShapedMap map;
};
MapShapeRead shapeTilemapBytes(const std::vector<std::uint8_t>& bytes, MapLayout layout,
                               bool sizeGiven);

// A PNG picture converted into tiles of `format`, a map and a palette, as large as the largest
// map the editor holds.
struct PictureFileConversion {
  Refusal refusal;
  PictureConversion conversion;
};
PictureFileConversion convertPictureFile(const std::string& path, TileFormat format,
                                         const ConversionOptions& options = {});

// Several PNG pictures converted together into one tile set and palette (convertPictures), each
// as large as the largest map a layout holds. On a refusal `failedPicture` names the picture
// the message is about, -1 when it is about all of them together.
struct PictureSetFileConversion {
  Refusal refusal;
  int failedPicture = 0;
  PictureSetConversion conversion;
};
PictureSetFileConversion convertPictureFiles(const std::vector<std::string>& paths,
                                             TileFormat format,
                                             const ConversionOptions& options = {});

// The priority bits of `map` from the PNG picture at `path` (setPriorityFromMask): refused when
// it cannot be read or is not the picture's size.
Refusal readPriorityMaskFile(const std::string& path, PictureMap& map);

// Why a palette file of `path` was refused (empty for a read that was not).
std::string paletteRefusalMessage(const PaletteRead& read, const std::string& path);

// The texts of the engine's refusals of a tile sheet and of a picture to convert.
std::string sheetRefusalMessage(const SheetError& error, int width, int height);
std::string conversionRefusalMessage(const ConversionError& error, int width, int height,
                                     const MapLimits& limits);

}  // namespace quillet
