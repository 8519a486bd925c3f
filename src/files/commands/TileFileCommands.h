#pragma once
// File > "Open &tiles file" > "Tile File #1"/"#2", "Save &tile data", Option > "Swap Tile
// Files" and "Tile file offset...", and the six tile formats of the View menu.
#include "files/commands/FileCommand.h"

namespace quillet {

class TileFileCommands {
 public:
  explicit TileFileCommands(const CommandContext& context) : c_(context) {}

  // Opens a tile file into bank 0 or 1. False when its buffers could not be allocated (the
  // notice has been shown): the editor cannot go on and closes.
  bool open(int bank);
  void save();
  void swap();
  // Moves the window of the bank in use to an offset the user types: hexadecimal after "$" or
  // "0x", decimal otherwise.
  void askOffset();
  void setFormat(int format);

 private:
  CommandContext c_;
};

}  // namespace quillet
