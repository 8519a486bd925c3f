#pragma once
// Reading the files the editor opens (palettes by their kind, tile files into a bank, tilemaps,
// pictures to convert) and putting them into a document: one path for the menus, the drops,
// the recent list and the command line's render, sheet and import. Each gives back what went
// wrong as a message of the catalogue; the menus show it in a notice, the command line prints it.
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Types.h"
#include "engine/PictureConversion.h"
#include "formats/FileKind.h"
#include "formats/MapLayout.h"
#include "platform/Messages.h"
#include "storage/FileIO.h"

namespace quillet {

class EditorDocument;

// How a read ended: nothing wrong (no message), or the catalogue's message why not.
struct ReadOutcome {
  QString message;
  bool outOfMemory = false;  // a bank's buffers could not be allocated: the editor cannot go on
  bool ok() const { return message.isEmpty(); }
};

// Palettes. `colours` is the loaded palette with the file's colours put in place.
struct PaletteFileRead {
  ReadOutcome outcome;
  std::array<Color16, 256> colours{};
  bool jasc = false;   // a JASC-PAL file
  bool placed = true;  // false for a save state read under a name that is no save state's
};
// The kind a palette file opens as by its name, a *.pal that starts as a JASC-PAL file as a
// paint program's palette.
FileKind paletteKindOf(const QString& path);
// The kind a palette file named on the command line or dropped opens as: paletteKindOf, and a
// *.pal of an NES palette file's length (16 or 32 bytes) an NES palette.
FileKind namedPaletteKindOf(const QString& path);
// `path` read as a palette of `kind` over `loaded`; CGRAM words go from palette entry `entry` on.
PaletteFileRead readPaletteFile(FileKind kind, const QString& path,
                                const std::array<Color16, 256>& loaded, std::size_t entry = 0);
// CGRAM words in two steps, for the menu, which asks for the entry between them.
struct CgramFileRead {
  ReadOutcome outcome;
  std::vector<std::uint8_t> bytes;
};
CgramFileRead readCgramFile(const QString& path);
PaletteFileRead placeCgramWords(const std::vector<std::uint8_t>& bytes, std::size_t entry,
                                const std::array<Color16, 256>& loaded);

// Tile files: the whole file, then its bytes as bank `b` of `document` (the bank in use), in
// `format` when one is named. Loading clears the history: no step may write into new buffers.
struct WholeFileRead {
  ReadOutcome outcome;
  FileRead file;
};
WholeFileRead readTileFile(const std::string& path);
ReadOutcome putTileFile(EditorDocument& document, int b, FileRead&& file, const std::string& path,
                        std::optional<TileFormat> format);

// Tilemaps: the whole file, then the map of `document` read from it (the history cleared).
WholeFileRead readTilemapFile(const std::string& path);
ReadOutcome putTilemap(EditorDocument& document, const std::string& path, const FileRead& file);
// The file's bytes read in `layout`; without a size given, 32 columns and the rows the bytes
// hold (a last row held in part among them, whole screens for a map of screens).
struct ShapedMapRead {
  ReadOutcome outcome;
  ShapedMap map;
};
ShapedMapRead readTilemapInShape(const std::vector<std::uint8_t>& bytes, MapLayout layout,
                                 bool sizeGiven);

// A PNG picture converted into tiles of `format`, a map and a palette, as large as the largest
// map the editor holds.
struct PictureRead {
  ReadOutcome outcome;
  PictureConversion conversion;
};
PictureRead readPictureToConvert(const QString& path, TileFormat format,
                                 const ConversionOptions& options = {});

// Several PNG pictures converted together into one tile set and palette (convertPictures), each
// as large as the largest map a layout holds. On a refusal `failedPicture` names the picture
// the message is about, -1 when it is about all of them together.
struct PictureSetRead {
  ReadOutcome outcome;
  int failedPicture = 0;
  PictureSetConversion conversion;
};
PictureSetRead readPicturesToConvert(const std::vector<QString>& paths, TileFormat format,
                                     const ConversionOptions& options = {});

// The priority bits of `map` from the PNG picture at `path` (setPriorityFromMask): refused when
// it cannot be read or is not the picture's size.
ReadOutcome readPriorityMask(const QString& path, PictureMap& map);

}  // namespace quillet
