#pragma once
// The shared open or save dialog of the main window. Its properties persist between uses: a
// command that does not set the default extension gets the one its last user left.
#include <optional>

#include "platform/Platform.h"

namespace quillet {

class FileDialog {
 public:
  explicit FileDialog(DialogKind kind) { settings.kind = kind; }

  // Empties the file name and sets the directory, filter (first one selected) and title.
  void prepare(const QString& title, const QString& filter, const QString& initialDir,
               int filterIndex = 1);
  void setDefaultExt(const QString& ext) { settings.defaultExt = ext; }

  // Shows the dialog through the platform; the chosen path or nothing.
  std::optional<QString> execute();

  FileDialogSettings settings;
};

// The one open and the one save dialog that all file commands share.
struct SharedDialogs {
  FileDialog open{DialogKind::Open};
  FileDialog save{DialogKind::Save};
};

}  // namespace quillet
