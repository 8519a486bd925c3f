/*
 * Builds the list of keys and mouse actions of the Tile Editor once and hands out that same list
 * on each call. The window makes its tooltips from the list and asks it about a key before acting
 * on it, so a new key needs a row here as well as its handling there.
 */
#include "tileeditor/EditorInputs.h"

#include "tileeditor/DrawingTools.h"

namespace quillet {
namespace {

std::vector<InputRow> editorRows() {
  std::vector<InputRow> rows{
      {kPixelGridArea, "Left click", {}, "paint with the left colour", true},
      {kPixelGridArea, "Right click", {}, "paint with the right colour", true},
      {kPixelGridArea, "Ctrl+click", {}, "take the pixel's colour as the button's colour", true},
      {kPixelGridArea, "Drag", {}, "draw with the chosen tool; a stroke is one undo step"},
      {kPickerArea, "Left click", {}, "the left colour", true},
      {kPickerArea, "Right click", {}, "the right colour", true},
      {kPickerArea, "Double-click", {}, "edit the palette entry", true},
      {kPickerArea, "Framed", {}, "the entries the tile's palette number reaches", true},
      {kEditorArea, nullptr, {Qt::Key_Up, Qt::Key_Down}, "the left colour one back / forward"},
      {kEditorArea, nullptr, {Qt::Key_Left, Qt::Key_Right}, "the right colour one back / forward"},
  };
  // The tools' own table gives their keys.
  for (const DrawingToolInfo& tool : drawingTools()) {
    // The tools' table stores the key as a plain int, hence the cast; the row's text becomes, for
    // example, "Pencil tool".
    rows.push_back({kEditorArea,
                    nullptr,
                    {static_cast<Qt::Key>(tool.key)},
                    QString::fromLatin1(tool.name) + QStringLiteral(" tool")});
  }
  rows.push_back(
      {kEditorArea, "Flip-Y, Flip-X, <<, >>, Rotate Tile", {}, "flip, shift or rotate the tile"});
  rows.push_back({kEditorArea,
                  "Attribute Bits",
                  {},
                  "the current value's flips, priority and "
                  "palette number"});
  return rows;
}

}  // namespace

const std::vector<InputRow>& tileEditorInputs() {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const std::vector<InputRow> rows = editorRows();
  return rows;
}

}  // namespace quillet
