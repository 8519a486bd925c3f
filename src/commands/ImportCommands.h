#pragma once
// File > "Import tile sheet from PNG...", "Import picture as tiles and map..." and "Load palette
// from PNG...": art drawn elsewhere brought in, each as one step of the edit history. A
// cancelled dialog or a refused file changes nothing.
#include "commands/FileCommand.h"

namespace quillet {

class ImportCommands {
 public:
  explicit ImportCommands(const CommandContext& context) : c_(context) {}

  void importSheetPng();
  void importPicture();
  void loadPalettePng();

 private:
  CommandContext c_;
};

}  // namespace quillet
