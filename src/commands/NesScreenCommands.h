#pragma once
// File > "NES screens": nametables opened into the map and saved back, NES palettes shown at
// entries 0-15 of the palette in use through a master palette, and both saved back.
#include <QString>
#include <optional>
#include <string>

#include "commands/FileCommand.h"
#include "formats/NesNametable.h"

namespace quillet {

enum class FileDialogText;

class NesScreenCommands {
 public:
  explicit NesScreenCommands(const CommandContext& context) : c_(context) {}

  // "Open NES nametable...": the file dialog, then open(path).
  void openNametable();
  // Reads the nametable file at `path` into the map after the dialog of its layout and
  // pattern table.
  OpenResult openNametable(const QString& path);
  // The same without the dialog when `known` (the choices it was opened with before, from
  // File > "Recent files") fits the file's count of nametables; otherwise the dialog asks,
  // starting at the known pattern table.
  OpenResult openNametable(const QString& path, std::optional<NametableChoices> known);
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
  // Writes the map as a nametable over `path` after the changed-on-disk question; false, with
  // any notice shown, when nothing was written.
  bool writeNametableTo(const std::string& path);
  // The open dialog of an NES palette file, then `load` of the file chosen.
  void loadThroughDialog(FileDialogText which,
                         OpenResult (NesScreenCommands::*load)(const QString&));
  // The 16 colours of the NES palette through the master palette at entries 0-15 of the loaded
  // palette, which becomes the palette in use.
  void showNesPalette();

  CommandContext c_;
};

// A nametable file opened or saved goes on the recent list with the choices that read it as the
// map holds it, so that reopening it from there reads it the same way.
void addRecentNametable(Settings& settings, const QString& path, const NametableRecord& record);

}  // namespace quillet
