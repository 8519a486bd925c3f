/*
 * Lets the file commands share where a dialog opens and what it remembers, both kept in the
 * settings that the dialog itself gives access to.
 */
#include "commands/CommandSupport.h"

#include "core/EditorState.h"
#include "platform/FileDialog.h"
#include "platform/Settings.h"

namespace quillet {

QString dialogStartDir(const EditorState& state) {
  return toDialogPath(state.startDir);
}

QString dialogFolder(const FileDialog& dialog, DialogFolder kind, const EditorState& state) {
  return dialog.remembered().dialogFolder(kind, dialogStartDir(state));
}

std::optional<QString> runRemembering(FileDialog& dialog, DialogFolder kind) {
  std::optional<QString> chosen = dialog.execute();
  // A cancelled dialog leaves the remembered folder as it was.
  if (chosen) dialog.remembered().rememberFolderOf(kind, *chosen);
  return chosen;
}

}  // namespace quillet
