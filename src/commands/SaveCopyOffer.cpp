/*
 * Looks for a leftover save copy of a file about to be opened and lets the user decide about it.
 * Both open commands call this before they read the file, so a restore decides which bytes they
 * load.
 */
#include "commands/SaveCopyOffer.h"

#include "commands/CommandSupport.h"
#include "platform/Messages.h"
#include "storage/SaveCopy.h"

namespace quillet {

bool offerToRestoreFromSaveCopy(Platform& platform, const std::string& path) {
  const std::optional<std::string> copy = leftoverSaveCopy(path);
  if (!copy) return true;
  const QString file = toDialogPath(path);
  const QString kept = toDialogPath(*copy);
  const QString question = messageText(Message::SaveCopyRestoreQuestion, file).arg(kept);
  switch (platform.question(question, messageText(Message::SaveCopyRestoreCaption))) {
    case Answer::Yes:
      // A failed restore ends in false, so the caller stops before reading the file.
      if (restoreFromSaveCopy(path, *copy)) return true;
      platform.notice(messageText(Message::SaveCopyRestoreFailed, file).arg(kept));
      return false;
    case Answer::No:
      return true;
    case Answer::Cancel:
      break;
  }
  return false;
}

}  // namespace quillet
