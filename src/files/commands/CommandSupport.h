#pragma once
// Small pieces the file commands share: paths between the dialogs and the readers.
#include <QString>
#include <string>

namespace quillet {

struct EditorState;

// A dialog's path as the readers and writers take it (UTF-8), and back.
inline std::string toLocalPath(const QString& path) {
  return path.toStdString();
}
inline QString toDialogPath(const std::string& path) {
  return QString::fromStdString(path);
}

// The initial directory of every file dialog: the working directory at start.
QString dialogStartDir(const EditorState& state);

}  // namespace quillet
