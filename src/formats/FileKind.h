#pragma once
// Which kind a file opens as, judged by its name alone, and the order in which a list of files
// (the command line, a drop) is opened with where each one goes.
#include <optional>
#include <string>
#include <vector>

#include "core/Types.h"

namespace quillet {

enum class FileKind {
  Tilemap,
  TileFile,
  PaletteFile,
  SaveState,
  CgramFile,
  PaintPalette,
  Nametable,   // an NES nametable file
  NesPalette,  // an NES palette file (never by name alone: a *.pal of its length); the last
};

// Where a kind goes among the steps of a list of files opened together.
enum class OpenGroup {
  Palette,   // opened first, so that the tile files are decoded through its colours
  TileFile,  // into a bank
  Map,       // a tilemap or a nametable, each in turn
};

// What a kind is, in one row a kind: a new kind of file is a row here and the rows of its
// reader (commands/FileReads.cpp) and its opening (commands/FileOpening.cpp).
struct FileKindRow {
  FileKind kind;
  OpenGroup group;
  // Whether a name opens as this kind (its path and its extension in lower case); none for a
  // kind no name tells alone.
  bool (*takesName)(const std::string& path, const std::string& extension);
  // A palette that comes into use as soon as it is loaded (a converter's or a paint program's),
  // not only loaded beside the one in use.
  bool paletteInUseAtOnce = false;
  // Its load is quiet: no notice says that it loaded.
  bool quietLoad = false;
  // A palette file that goes on the recent list only when its name says how to read it again.
  bool recentOnlyWhenNamed = false;
  // Its colours go from a palette entry the user is asked for when it opens by name alone (the
  // recent list), as from the menu.
  bool asksEntry = false;
  // The kind it opens as from the recent list when the list keeps no choices of its own for it.
  std::optional<FileKind> recentWithoutChoicesAs{};
};
const FileKindRow& fileKindRow(FileKind kind);

// By the extension of the file's own name, ignoring case: ".map" a tilemap, ".pal" a palette
// file, a save state as the save-state import judges it (".zs" and anything after), ".cgr" and
// ".palette" CGRAM words, the extensions of the paint programs' palettes (PaintPalettes.h: ".gpl",
// ".act", ".txt", ".hex") those, ".nam" an NES nametable, any other name (no extension, ".dat",
// ".chr", ...) a tile file.
FileKind fileKindOf(const std::string& path);

// The format a tile file opens in by its name when none is named or remembered: NES 2-bitplane
// for the NES's pattern tables (".chr") and ROMs (".nes"); nothing for another name.
std::optional<TileFormat> tileFormatOfName(const std::string& path);

// One file to open and where it goes.
struct OpenStep {
  FileKind kind = FileKind::TileFile;
  std::string path;
  int bank = 0;   // tile files: 0 for "Tile File #1", 1 for "Tile File #2"
  int entry = 0;  // CGRAM files: the palette entry of the first colour
  bool operator==(const OpenStep&) const = default;
};

struct OpenPlan {
  // In the order they are opened: the palettes first, so that every tile file opened after them
  // is decoded through their colours; then the tile files, the one for `firstBank` last so that
  // its bank ends up in use; then the tilemaps and nametables, each in turn (the last that opens
  // is shown).
  std::vector<OpenStep> steps;
  // Tile files after the second, in their order: two banks hold two files. Each stands in for a
  // tile file of the steps that fails to open, in its bank; those left over are not opened.
  std::vector<std::string> spareTileFiles;
  // A palette is among the files: the loaded palette becomes the one in use, since that is what
  // naming one asks for.
  bool usesLoadedPalette = false;
};

// The plan for `files` in the order given. The first tile file goes into `firstBank` (0 or 1),
// a second into the other bank. Palettes and tilemaps keep their order among themselves.
OpenPlan planOpening(const std::vector<std::string>& files, int firstBank = 0);

// The plan with CGRAM words of `path` loaded from `entry` on after the palettes it names, so
// that they go over a whole palette file named with them, and before its tile files.
OpenPlan withCgram(OpenPlan plan, const std::string& path, int entry);

// What is said of a spare tile file of a plan that is not opened since two tile files had
// opened: one line, without the program's name, on the command line's stderr or in a notice.
std::string leftOutTileFileMessage(const std::string& path);

}  // namespace quillet
