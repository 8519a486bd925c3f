#pragma once
// File > the three palette file items, Option > "Swap Color &Palettes" and
// "Enable Palette support".
#include "files/commands/FileCommand.h"

namespace quillet {

class PaletteCommands {
 public:
  explicit PaletteCommands(const CommandContext& context) : c_(context) {}

  void loadZstPalette();
  void loadPalFile();
  void savePalFile();
  void swapPalettes();
  void togglePaletteSupport();

 private:
  CommandContext c_;
};

}  // namespace quillet
