#include "files/commands/ChangedOnDisk.h"

#include "core/EditorState.h"
#include "files/FileIO.h"
#include "files/TileWindow.h"
#include "files/commands/CommandSupport.h"
#include "platform/Messages.h"

namespace quillet {

Answer askToOverwriteChangedTileFile(Platform& platform, const EditorState& state, int b) {
  if (!tileFileLengthChanged(state, b)) return Answer::Yes;
  // A file that is gone (or no regular file now) has nothing to overwrite: the save goes on and
  // creates it, or fails with its own message.
  const std::optional<std::uint64_t> now = regularFileLength(state.tileFileNames[b]);
  if (!now) return Answer::Yes;
  const QString text =
      messageText(Message::TileFileChangedQuestion, toDialogPath(state.tileFileNames[b]))
          .arg(static_cast<qulonglong>(state.bankFile[b].size()))
          .arg(static_cast<qulonglong>(*now));
  return platform.question(text, messageText(Message::UnsavedTileCaption));
}

}  // namespace quillet
