#pragma once
// The Tile Editor's drawing tools: which one draws a press and a drag on the tile, the key and
// the small button that choose each. The pencil is the one at start.
#include <QString>
#include <array>

#include "core/Types.h"

namespace quillet {

enum class DrawingTool { Pencil, Fill, Line, Rectangle };

struct DrawingToolInfo {
  DrawingTool tool;
  const char* objectName;  // of its button
  const char* caption;     // the button's text
  const char* name;        // in its tooltip and the Edit menu's undo item
  int key;                 // Qt::Key_ that chooses it in the Tile Editor
};

// In the order of the buttons, top to bottom.
const std::array<DrawingToolInfo, 4>& drawingTools();
const DrawingToolInfo& drawingToolInfo(DrawingTool tool);

// Draws the tool's shape from the press at `from` to `to` (tile pixel coordinates) in `value`
// on `tile`; the pencil and the fill work at `to` alone.
void drawWithTool(DrawingTool tool, Color16* tile, PixelPos from, PixelPos to, Color16 value);

}  // namespace quillet
