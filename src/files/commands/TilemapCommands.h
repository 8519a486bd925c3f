#pragma once
// File > "&Open tilemap", "&Save tile&map" and "Save tilemap &As...".
#include "files/commands/FileCommand.h"

namespace quillet {

class TilemapCommands {
 public:
  explicit TilemapCommands(const CommandContext& context) : c_(context) {}

  void open();
  void save();
  void saveAs();

 private:
  CommandContext c_;
};

}  // namespace quillet
