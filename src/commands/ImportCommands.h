#pragma once
// File > "Import tile sheet from PNG...", "Import picture as tiles and map..." and "Load palette
// from PNG...": art drawn elsewhere brought in, each as one step of the edit history. A
// cancelled dialog or a refused file changes nothing.
#include <QString>

#include "commands/FileCommand.h"
#include "core/Types.h"

namespace quillet {

struct PictureMap;

class ImportCommands {
 public:
  explicit ImportCommands(const CommandContext& context) : c_(context) {}

  void importSheetPng();
  void importPicture();
  void loadPalettePng();

 private:
  // Asks where the map of a further picture of a shared import goes and writes it there.
  void saveFurtherMap(const QString& picturePath, const PictureMap& map, TileFormat format);

  CommandContext c_;
};

}  // namespace quillet
