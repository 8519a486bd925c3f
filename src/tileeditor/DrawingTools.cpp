/*
 * Keeps the four drawing tools in one fixed table and turns a tool and two tile pixel positions
 * into changed pixels of an 8 x 8 tile. The enum value is both the table's index and the choice of
 * the drawing routine.
 */
#include "tileeditor/DrawingTools.h"

#include "engine/TileDrawing.h"

namespace quillet {

const std::array<DrawingToolInfo, 4>& drawingTools() {
  static const std::array<DrawingToolInfo, 4> tools{{
      {DrawingTool::Pencil, "pencilToolButton", "P", "Pencil", Qt::Key_P},
      {DrawingTool::Fill, "fillToolButton", "F", "Fill", Qt::Key_F},
      {DrawingTool::Line, "lineToolButton", "L", "Line", Qt::Key_L},
      {DrawingTool::Rectangle, "rectangleToolButton", "R", "Rectangle", Qt::Key_R},
  }};
  return tools;
}

const DrawingToolInfo& drawingToolInfo(DrawingTool tool) {
  // Indexed by the enum value, so the table's rows must stay in the order of DrawingTool.
  return drawingTools()[static_cast<int>(tool)];
}

void drawWithTool(DrawingTool tool, Color16* tile, PixelPos from, PixelPos to, Color16 value) {
  switch (tool) {
    case DrawingTool::Pencil:
      // A position off the tile draws nothing; x 3, y 2 writes element 19.
      if (to.x >= 0 && to.x < 8 && to.y >= 0 && to.y < 8) tile[to.y * 8 + to.x] = value;
      break;
    case DrawingTool::Fill:
      floodFillTile(tile, to.x, to.y, value);
      break;
    case DrawingTool::Line:
      drawTileLine(tile, from.x, from.y, to.x, to.y, value);
      break;
    case DrawingTool::Rectangle:
      drawTileRectangle(tile, from.x, from.y, to.x, to.y, value);
      break;
  }
}

}  // namespace quillet
