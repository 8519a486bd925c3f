#pragma once
// Small pieces the file commands share: where the dialogs start and what they remember (the
// paths between the dialogs and the readers are in platform/FileNames.h).
#include <QString>
#include <optional>
#include <string>

#include "platform/FileNames.h"

namespace quillet {

struct EditorState;
class FileDialog;
enum class DialogFolder;
enum class FileDialogText;

// The initial directory of every file dialog: the working directory at start.
QString dialogStartDir(const EditorState& state);
// Where `dialog` starts for files of `kind`: the folder its settings remember for them, else the
// above.
QString dialogFolder(const FileDialog& dialog, DialogFolder kind, const EditorState& state);
// Runs `dialog`; the folder of the path chosen is remembered for `kind` in its settings.
std::optional<QString> runRemembering(FileDialog& dialog, DialogFolder kind);

// Sets up `dialog` with the catalogue's texts of `which` (`filter` in place of one it has none
// of), starting in the folder of its kind.
void prepareDialog(FileDialog& dialog, FileDialogText which, const EditorState& state,
                   const QString& filter = {});
// prepareDialog, then runRemembering in the folder of its kind.
std::optional<QString> askPath(FileDialog& dialog, FileDialogText which, const EditorState& state,
                               const QString& filter = {});

}  // namespace quillet
