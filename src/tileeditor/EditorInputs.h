#pragma once
// The Tile Editor's keys and mouse actions, the drawing tools' keys among them.
#include <vector>

#include "platform/InputRows.h"

namespace quillet {

const std::vector<InputRow>& tileEditorInputs();

inline constexpr char kEditorArea[] = "Tile Editor";
inline constexpr char kPixelGridArea[] = "Tile Editor: pixel grid";
inline constexpr char kPickerArea[] = "Tile Editor: colour picker";

}  // namespace quillet
