#pragma once
// File > "&Open tilemap", "&Save tile&map" and "Save tilemap &As...".
#include <QString>

#include "commands/FileCommand.h"

namespace quillet {

class TilemapCommands {
 public:
  explicit TilemapCommands(const CommandContext& context) : c_(context) {}

  // The dialog, then the open of the path chosen.
  void open();
  OpenResult open(const QString& path);
  void save();
  void saveAs();

 private:
  CommandContext c_;
};

}  // namespace quillet
