#include "commands/ChangedOnDisk.h"

#include "commands/CommandSupport.h"
#include "core/EditorState.h"
#include "platform/Messages.h"
#include "storage/FileIO.h"
#include "storage/FileStamps.h"

namespace quillet {
namespace {

Answer askIfChanged(Platform& platform, const FileStamp& stamp, const std::string& target,
                    Message question, Message caption) {
  if (!savesOverStampedFile(target, stamp)) return Answer::Yes;
  // A file that is gone (or no regular file now) has nothing to overwrite: the save goes on and
  // creates it, or fails with its own message.
  if (diskStateOf(stamp) != DiskState::Changed) return Answer::Yes;
  const std::optional<std::uint64_t> now = regularFileLength(target);
  if (!now) return Answer::Yes;
  // All three at once: a path holding "%2" or "%3" is shown as it is.
  const QString text = messageWith(
      question, {toDialogPath(target), QString::number(static_cast<qulonglong>(stamp.size)),
                 QString::number(static_cast<qulonglong>(*now))});
  return platform.question(text, messageText(caption));
}

}  // namespace

Answer askToOverwriteChangedTileFile(Platform& platform, const EditorState& state, int b,
                                     const std::string& target) {
  if (b != 0 && b != 1) return Answer::Yes;
  return askIfChanged(platform, state.banks[b].stamp, target, Message::TileFileChangedQuestion,
                      Message::UnsavedTileCaption);
}

Answer askToOverwriteChangedTilemap(Platform& platform, const EditorState& state,
                                    const std::string& target) {
  return askIfChanged(platform, state.mapLoadRecord.stamp, target, Message::TilemapChangedQuestion,
                      Message::UnsavedMapCaption);
}

}  // namespace quillet
