#pragma once
// The mouse pointers of the drawing tools over the Tile Editor's grid, drawn here in black and
// white so that they show on every colour of a tile: a pencil, a paint bucket, and a cross
// beside a small line or rectangle. Each one's hot spot is where the tool draws.
#include <QCursor>

#include "tileeditor/DrawingTools.h"

namespace quillet {

QCursor toolCursor(DrawingTool tool);

}  // namespace quillet
