#pragma once
// The question before a save overwrites a tile file or a tilemap that something else changed
// since it was opened or last saved: its bytes on disk are no longer those of its stamp.
#include <string>

#include "platform/Platform.h"

namespace quillet {

struct EditorState;

// Yes, without a question, when a save of bank b to `target` does not overwrite the bank's own
// file (by any spelling or link), or that file holds the bytes it held, or is no longer there
// to overwrite; otherwise the user's answer to whether the save may overwrite it.
Answer askToOverwriteChangedTileFile(Platform& platform, const EditorState& state, int b,
                                     const std::string& target);
// The same for a save of the map to `target` over the tilemap file it was opened from.
Answer askToOverwriteChangedTilemap(Platform& platform, const EditorState& state,
                                    const std::string& target);

}  // namespace quillet
