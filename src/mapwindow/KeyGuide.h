#pragma once
// The list behind Help > "Keyboard and mouse": the menus' keys read from their items as they
// are now, the keys the standard-shortcuts option would give them instead, and the windows' own
// keys and mouse actions from their input tables.
#include <vector>

#include "platform/InputRows.h"

class QMenuBar;

namespace quillet {

// `standardKeys`: whether Option > "Keyboard: standard shortcuts" is on.
std::vector<GuideLine> keyGuideLines(const QMenuBar& menus, bool standardKeys);

// The lines as a table, a heading before each new section.
QString keyGuideHtml(const std::vector<GuideLine>& lines);

}  // namespace quillet
