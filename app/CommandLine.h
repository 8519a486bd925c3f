#pragma once
// The program's arguments: the editor (with its options and the files to open), --help,
// --version, and the two
// commands that write a PNG without any window, render and sheet.
#include <optional>
#include <string>
#include <vector>

#include "core/Types.h"
#include "formats/MapLayout.h"

namespace quillet {

enum class Command { Editor, Help, Version, Render, Sheet, Import, BadArguments };

struct Arguments {
  Command command = Command::Editor;
  // The tile format named by --format (editor, render, sheet).
  std::optional<TileFormat> format;
  // Editor: the files named among the options, in their order (formats/FileKind.h plans where
  // each goes), and --no-settings: remembered settings are neither read nor written.
  std::vector<std::string> files;
  bool noSettings = false;
  // render and sheet; map only for render.
  std::string tiles, map, palette, output;
  // render of an NES screen: --nametable FILE (in place of --map and --format, the tiles NES
  // 2-bitplane), --nes-palette FILE and --master FILE.
  std::string nametable, nesPalette, master;
  // --cgram FILE[@ENTRY] (editor, render, sheet): CGRAM words loaded from palette entry
  // cgramEntry on, over the --palette file when one is named too.
  std::string cgram;
  int cgramEntry = 0;
  int scale = 1;
  // render: how the tilemap file is read (--size, --order, --entry-bytes, --tile-base). Without
  // --size (mapSizeGiven false) the map is 32 columns wide with as many rows as the file holds.
  MapLayout mapLayout;
  bool mapSizeGiven = false;
  bool entryBytesGiven = false;
  // import: the picture (the one file named), the map and CGRAM files to write besides the
  // tiles (output), how many subpalettes it may use (0: all from the palette base on), the first
  // of them, whether flips are left out of dedupe, and the tile file whose first tiles (up to
  // --tile-base, in mapLayout.tileBase; all of them without it) are kept and reused.
  std::string picture, mapOut, cgramOut, tilesIn;
  // import of several pictures into one tile set: all pictures named (picture is the first),
  // the --map-out files (comma-separated, one per picture) and the --priority-from pictures
  // (the same), and whether --order chose the maps' order (in mapLayout.order).
  std::vector<std::string> pictures, mapOuts, priorityFrom;
  bool mapOrderGiven = false;
  int subpalettes = 0;
  int paletteBase = 0;
  bool tileBaseGiven = false;
  bool noFlips = false;
  // BadArguments: what is wrong, one line without the program's name. wantsCommand tells
  // whether the arguments asked for render or sheet (then no window is wanted either).
  std::string error;
  bool wantsCommand = false;
};

// Parses the arguments after the program's name. --help (or -h) and --version anywhere win
// over everything else.
Arguments parseArguments(const std::vector<std::string>& args);

// A --cgram value: the file and the palette entry after its last '@' ("$" or "0x" hexadecimal,
// else decimal); a value whose text after the last '@' is no number is all file name. An error
// text for an entry past 255.
struct CgramArgument {
  std::string path;
  int entry = 0;
  std::string error;
};
CgramArgument parseCgramArgument(const std::string& value);

// The format of a --format name: nes1, nes2, snes2, snes4, snes8, mode7.
std::optional<TileFormat> tileFormatNamed(const std::string& name);

// What --help and --version print, each ending in a newline.
std::string usageText();
std::string versionText();

}  // namespace quillet
