#pragma once
// Small pieces the file commands share: paths between the dialogs and the readers.
#include <QString>
#include <optional>
#include <string>

namespace quillet {

struct EditorState;
class FileDialog;
enum class DialogFolder;

// A dialog's path as the readers and writers take it (UTF-8), and back.
inline std::string toLocalPath(const QString& path) {
  return path.toStdString();
}
inline QString toDialogPath(const std::string& path) {
  return QString::fromStdString(path);
}

// The initial directory of every file dialog: the working directory at start.
QString dialogStartDir(const EditorState& state);
// Where a dialog for files of `kind` starts: the folder last used for them, else the above.
QString dialogFolder(DialogFolder kind, const EditorState& state);
// Runs `dialog`; the folder of the path chosen is remembered for `kind`.
std::optional<QString> runRemembering(FileDialog& dialog, DialogFolder kind);

}  // namespace quillet
