#include "files/commands/ChangedOnDisk.h"

#include "core/EditorState.h"
#include "files/FileIO.h"
#include "files/TileWindow.h"
#include "files/commands/CommandSupport.h"

namespace quillet {
namespace {

const QString kCaption = QStringLiteral("Save TILE File...");
const QString kLengthChanged = QStringLiteral(
    "TILE file '%1' changed on disk since it was opened: it was %2 bytes long and is %3 bytes "
    "now.\nOverwrite it with the tile data of the editor?");

}  // namespace

Answer askToOverwriteChangedTileFile(const EditorState& state, int b) {
  if (!tileFileLengthChanged(state, b)) return Answer::Yes;
  // A file that is gone (or no regular file now) has nothing to overwrite: the save goes on and
  // creates it, or fails with its own message.
  const std::optional<std::uint64_t> now = regularFileLength(state.tileFileNames[b]);
  if (!now) return Answer::Yes;
  const QString text = kLengthChanged.arg(toDialogPath(state.tileFileNames[b]))
                           .arg(static_cast<qulonglong>(state.bankFile[b].size()))
                           .arg(static_cast<qulonglong>(*now));
  return platform().question(text, kCaption);
}

}  // namespace quillet
