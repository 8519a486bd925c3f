#pragma once
// The keys and mouse actions of a window, one table a window: its key handler takes no key its
// table does not list, and its tooltips and Help > "Keyboard and mouse" are made from the same
// rows, so that what they tell is what the window does.
#include <QKeyCombination>
#include <QString>
#include <vector>

namespace quillet {

struct InputRow {
  const char* area;   // the window, or the part of it the row works on: "Tile Editor: grid"
  const char* label;  // what the user does, as shown; nullptr: the names of `keys`
  std::vector<QKeyCombination> keys;  // the keys the window's handler takes; none for the mouse
  QString action;
  bool inTooltip = false;  // a line of the area's tooltip
};

// One line of the list of keys and mouse actions.
struct GuideLine {
  QString section;  // the window, the part of it or the menu
  QString keys;     // "Ctrl+O", "Left click", "Ctrl+Z, Alt+Backspace"
  QString action;
};

// How a row is done: its label, or its keys as the menus name them ("Shift+Left / Shift+Right").
QString inputLabel(const InputRow& row);

// Whether a row lists `key`, with whatever modifiers.
bool rowsTakeKey(const std::vector<InputRow>& rows, int key);

// The tooltip of an area: a "label: action" line for each of its rows marked for it.
QString areaTooltip(const std::vector<InputRow>& rows, const char* area);

// The rows as lines of the list, each under its area.
void appendGuideLines(const std::vector<InputRow>& rows, std::vector<GuideLine>& lines);

}  // namespace quillet
