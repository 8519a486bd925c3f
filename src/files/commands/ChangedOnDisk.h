#pragma once
// The question before a save overwrites a tile file that something else changed since it was
// opened: its length on disk is no longer that of the file the bank holds.
#include "platform/Platform.h"

namespace quillet {

struct EditorState;

// Yes when bank b's file is as long as when it was opened, or is no longer there to overwrite
// (nothing is asked); otherwise the user's answer to whether the save may overwrite it.
Answer askToOverwriteChangedTileFile(Platform& platform, const EditorState& state, int b);

}  // namespace quillet
