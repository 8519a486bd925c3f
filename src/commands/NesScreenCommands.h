#pragma once
// File > "NES screens": nametables opened into the map and saved back, NES palettes shown at
// entries 0-15 of the palette in use through a master palette, and both saved back.
#include <QString>

#include "commands/FileCommand.h"

namespace quillet {

class NesScreenCommands {
 public:
  explicit NesScreenCommands(const CommandContext& context) : c_(context) {}

  // "Open NES nametable...": the file dialog, then open(path).
  void openNametable();
  // Reads the nametable file at `path` into the map after the dialog of its layout and
  // pattern table.
  OpenResult openNametable(const QString& path);
  // "Save NES nametable" and "Save NES nametable as...".
  void saveNametable();
  void saveNametableAs();

  // "Load NES palette...", "Load NES master palette..." and "Save NES palette".
  void loadNesPalette();
  OpenResult loadNesPalette(const QString& path);
  void loadMasterPalette();
  OpenResult loadMasterPalette(const QString& path);
  void saveNesPalette();

 private:
  // The 16 colours of the NES palette through the master palette at entries 0-15 of the loaded
  // palette, which becomes the palette in use.
  void showNesPalette();

  CommandContext c_;
};

}  // namespace quillet
