/*
 * Tells the built-in colour table from a loaded one by address.
 */
#include "core/EditorState.h"

namespace quillet {

bool EditorState::usingDefaultPalette() const {
  return activePalette == defaultPalette.data();
}

}  // namespace quillet
