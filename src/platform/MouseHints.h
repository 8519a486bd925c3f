#pragma once
// The tooltips that name the mouse actions of the three drawing areas.
#include <QString>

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

inline QString pixelGridHint() {
  return QStringLiteral(
      "Left click: paint with the left colour\n"
      "Right click: paint with the right colour\n"
      "Ctrl+click: take the pixel's colour as the button's colour");
}

}  // namespace quillet
