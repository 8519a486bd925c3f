#pragma once
// File > "&Open tilemap", "&Save tile&map" and "Save tilemap &As...".
#include <QString>

#include "commands/FileCommand.h"
#include "formats/MapLayout.h"

namespace quillet {

class TilemapCommands {
 public:
  explicit TilemapCommands(const CommandContext& context) : c_(context) {}

  // The dialog, then the open of the path chosen.
  void open();
  OpenResult open(const QString& path);
  void save();
  void saveAs();
  // Option > "Map size and layout...": the map's file read again in the layout set in its
  // dialog, one step.
  void chooseLayout();
  // The same for a layout given: false, with its message shown and nothing changed, when the
  // map cannot take it.
  bool applyLayout(const MapLayout& layout);
  // Option > "Map size from file": the layout the length of the map's file suggests
  // (formats/MapShapeByLength.h), the tile base kept, one step.
  void sizeFromFile();

 private:
  CommandContext c_;
};

}  // namespace quillet
