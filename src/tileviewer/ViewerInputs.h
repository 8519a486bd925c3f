#pragma once
// The Tile Viewer's keys and mouse actions.
#include <vector>

#include "platform/InputRows.h"

namespace quillet {

const std::vector<InputRow>& tileViewerInputs();

inline constexpr char kViewerArea[] = "Tile Viewer";

}  // namespace quillet
