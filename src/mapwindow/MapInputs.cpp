/*
 * Holds the one table of keys and mouse actions over the map. The key guide lists it, the map view
 * makes its tooltip from it, and MapWindow::keyPressed asks it whether a key is taken before
 * acting on it. A key handled there therefore needs its row here as well.
 */
#include "mapwindow/MapInputs.h"

namespace quillet {

const std::vector<InputRow>& mapWindowInputs() {
  // Built at the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<InputRow> rows{
      {kMapArea, "Left click", {}, "pick the cell's value (with a block: copy the block)", true},
      {kMapArea,
       "Right click",
       {},
       "place the current value (with a block: stamp the block)",
       true},
      {kMapArea, "Middle click", {}, "place, as a right click"},
      {kMapArea, "Left or right drag", {}, "pick or place on every cell the pointer passes"},
      {kMapArea, "Ctrl+move", {}, "size the block from the framed cell", true},
      {kMapArea, "Wheel", {}, "scroll the map up and down"},
      {kMapArea, "Shift+wheel", {}, "scroll the map left and right"},
      {kMapArea, "Ctrl+wheel", {}, "step through the scales 1:1, 2:1 and 4:1"},
      {kMapArea,
       "Arrow keys",
       {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down},
       "map width and height",
       true},
      {kMapArea, nullptr, {Qt::Key_PageUp, Qt::Key_PageDown}, "scroll the view a row up / down"},
      {kMapArea, nullptr, {Qt::Key_Home, Qt::Key_End}, "scroll the view a column left / right"},
  };
  return rows;
}

}  // namespace quillet
