#pragma once
// The line of the Tile Viewer's tooltip that names its bank and format; the lines of the mouse
// actions come from the windows' input tables (platform/InputRows.h).
#include <QString>

#include "core/Types.h"

namespace quillet {

// The line above the Tile Viewer's mouse actions: the bank in use and the format its tiles are
// read in, which the View menu's check mark need not show.
inline QString bankFormatHint(int bank, int format) {
  const bool known = format >= 0 && format < kTileFormatCount;
  return QStringLiteral("Tile File #%1: %2")
      .arg(bank + 1)
      .arg(QLatin1String(known ? tileFormat(format).caption : "?"));
}

}  // namespace quillet
