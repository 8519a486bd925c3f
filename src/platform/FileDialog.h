#pragma once
// The shared open or save dialog of the main window. Its properties persist between uses: a
// command that does not set the default extension gets the one its last user left.
#include <optional>

#include "platform/Platform.h"

namespace quillet {

class Settings;

class FileDialog {
 public:
  // Runs through `platform`; the folders chosen in it are remembered in `remembered`.
  FileDialog(DialogKind kind, Platform& platform, Settings& remembered)
      : platform_(&platform), remembered_(&remembered) {
    settings.kind = kind;
  }

  // Empties the file name and sets the directory, filter (first one selected) and title.
  void prepare(const QString& title, const QString& filter, const QString& initialDir,
               int filterIndex = 1);
  void setDefaultExt(const QString& ext) { settings.defaultExt = ext; }

  // Shows the dialog through the platform; the chosen path or nothing.
  std::optional<QString> execute();

  // The settings that keep the folder last used for each kind of file.
  Settings& remembered() const { return *remembered_; }

  FileDialogSettings settings;

 private:
  Platform* platform_;
  Settings* remembered_;
};

// The one open and the one save dialog that all file commands share.
struct SharedDialogs {
  SharedDialogs(Platform& platform, Settings& remembered)
      : open(DialogKind::Open, platform, remembered),
        save(DialogKind::Save, platform, remembered) {}
  FileDialog open;
  FileDialog save;
};

}  // namespace quillet
