#pragma once
// File > "E&xport map as PNG..." and "Export tile &sheet as PNG...": the map as drawn, and the
// whole bank in use as an indexed sheet.
#include "commands/FileCommand.h"

namespace quillet {

class ExportCommands {
 public:
  explicit ExportCommands(const CommandContext& context) : c_(context) {}

  void exportMapPng();
  void exportSheetPng();

 private:
  CommandContext c_;
};

}  // namespace quillet
