#pragma once
// The tooltips that name the mouse actions of the three drawing areas.
#include <QString>

#include "core/Types.h"

namespace quillet {

inline QString mapViewHint() {
  return QStringLiteral(
      "Left click: pick the cell's value (with a block: copy the block)\n"
      "Right click: place the current value (with a block: stamp the block)\n"
      "Ctrl+move: size the block from the framed cell\n"
      "Arrow keys: map width and height");
}

inline QString tileViewerHint() {
  return QStringLiteral(
      "Left click: pick the tile for the map and the Tile Editor\n"
      "Right click: write the Tile Editor's tile here (with a block: paste the block)\n"
      "Ctrl+move: size the block from the framed tile\n"
      "Up, Down, Page Up, Page Down: scroll");
}

// The line above the Tile Viewer's mouse actions: the bank in use and the format its tiles are
// read in, which the View menu's check mark need not show.
inline QString bankFormatHint(int bank, int format) {
  const bool known = format >= 0 && format < kTileFormatCount;
  return QStringLiteral("Tile File #%1: %2")
      .arg(bank + 1)
      .arg(QLatin1String(known ? tileFormatCaptions[format] : "?"));
}

inline QString pixelGridHint() {
  return QStringLiteral(
      "Left click: paint with the left colour\n"
      "Right click: paint with the right colour\n"
      "Ctrl+click: take the pixel's colour as the button's colour");
}

}  // namespace quillet
