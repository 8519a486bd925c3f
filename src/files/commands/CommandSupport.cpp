/*
 * Turns the start directory held in the editor state into a dialog path.
 */
#include "files/commands/CommandSupport.h"

#include "core/EditorState.h"

namespace quillet {

QString dialogStartDir(const EditorState& state) {
  return toDialogPath(state.startDir);
}

}  // namespace quillet
