#pragma once
// File > "Open Mode 7 video memory image...": an interleaved image read into the map (128 x 128
// one-byte entries) and into the bank in use (SNES Mode-7 tiles); the saves write each half
// back into it (commands/Mode7Saves.h).
#include <QString>

#include "commands/FileCommand.h"

namespace quillet {

class Mode7Commands {
 public:
  explicit Mode7Commands(const CommandContext& context) : c_(context) {}

  // The dialog, then open(path). False when the bank's buffers could not be allocated (the
  // notice has been shown): the editor cannot go on and closes.
  bool open();
  OpenResult open(const QString& path);

 private:
  CommandContext c_;
};

}  // namespace quillet
