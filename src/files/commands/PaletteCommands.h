#pragma once
// File > the three palette file items, Option > "Swap Color &Palettes" and
// "Enable Palette support".
#include <QString>

#include "files/commands/FileCommand.h"

namespace quillet {

class PaletteCommands {
 public:
  explicit PaletteCommands(const CommandContext& context) : c_(context) {}

  // The dialog, then the open of the path chosen; the command line, drops and the recent files
  // open a path without the dialog.
  void loadZstPalette();
  OpenResult loadZstPalette(const QString& path);
  void loadPalFile();
  OpenResult loadPalFile(const QString& path, SuccessNotice notice = SuccessNotice::Shown);
  void savePalFile();
  void swapPalettes();
  void togglePaletteSupport();

 private:
  CommandContext c_;
};

}  // namespace quillet
