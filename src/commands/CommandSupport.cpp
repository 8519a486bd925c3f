/*
 * Sets up the editor's file dialogs and runs them, each from one entry of the text catalogue.
 * askPath prepares the dialog, runs it and returns the path chosen. The entry's folder kind picks
 * both the starting folder and the slot the chosen path updates, so the next dialog of that kind
 * starts there.
 */
#include "commands/CommandSupport.h"

#include "core/EditorState.h"
#include "platform/FileDialog.h"
#include "platform/FileDialogTexts.h"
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
  // A cancelled dialog gives no path and leaves the remembered folder as it was.
  if (chosen) dialog.remembered().rememberFolderOf(kind, *chosen);
  return chosen;
}

void prepareDialog(FileDialog& dialog, FileDialogText which, const EditorState& state,
                   const QString& filter) {
  const FileDialogTexts& texts = fileDialogTexts(which);
  dialog.prepare(QString::fromLatin1(texts.title),
                 texts.filter ? QString::fromLatin1(texts.filter) : filter,
                 dialogFolder(dialog, texts.folder, state), texts.filterIndex);
  // An entry with a null extension skips this call.
  if (texts.defaultExt) dialog.setDefaultExt(QString::fromLatin1(texts.defaultExt));
}

std::optional<QString> askPath(FileDialog& dialog, FileDialogText which, const EditorState& state,
                               const QString& filter) {
  prepareDialog(dialog, which, state, filter);
  return runRemembering(dialog, fileDialogTexts(which).folder);
}

}  // namespace quillet
