#pragma once
// File > "Open &tiles file" > "Tile File #1"/"#2", "Save &tile data", Option > "Swap Tile
// Files" and "Tile file offset...", and the six tile formats of the View menu.
#include <QString>
#include <optional>

#include "commands/FileCommand.h"
#include "commands/SaveOffers.h"
#include "core/Types.h"

namespace quillet {

// Where a tile file opens. The command line, drops and the recent files open an NES ROM at its
// CHR data in N.E.S 2-Bitplane, as the ROM item does.
enum class TileFileStart {
  FileStart,  // offset 0, in the bank's format: File > "Open tiles file"
  ChrOfARom,  // an NES ROM at its CHR data, any other file at offset 0
  RomOnly,    // an NES ROM at its CHR data; another file is refused
};

class TileFileCommands {
 public:
  explicit TileFileCommands(const CommandContext& context) : c_(context) {}

  // Opens a tile file into bank 0 or 1, from its first byte, whatever it holds (an NES ROM is
  // named in the status line). False when its buffers could not be allocated (the notice has
  // been shown): the editor cannot go on and closes.
  bool open(int bank);
  // File > "NES screens" > "Open CHR of an NES ROM...": a ROM into the bank in use, at its CHR
  // data in N.E.S 2-Bitplane. False as open(int).
  bool openRomChr();
  // Opens `path` into the bank in `format`, or else in the format the file was last shown in
  // when the settings remember it (Option > "Remember settings between sessions"), or else in
  // the bank's own format. Where the bank window starts: `start`.
  OpenResult open(int bank, const QString& path, std::optional<TileFormat> format = std::nullopt,
                  TileFileStart start = TileFileStart::ChrOfARom);
  // A bank without a file name asks for one first.
  void save();
  // Writes the bank in use to a file chosen in the dialog; the bank then belongs to it.
  void saveAs();
  void swap();
  // Moves the window of the bank in use to an offset the user types: hexadecimal after "$" or
  // "0x", decimal otherwise.
  void askOffset();
  void setFormat(int format);

 private:
  // The save dialog of tile data; the path chosen, or nothing when cancelled.
  std::optional<QString> chooseFileToSave();
  // Writes bank b to `path`, which becomes the bank's file; false when it could not be written.
  bool writeTo(int b, const QString& path);
  // The same with the menu's messages.
  void saveTo(int b, const QString& path);

  CommandContext c_;
};

}  // namespace quillet
