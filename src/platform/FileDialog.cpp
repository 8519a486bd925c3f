/*
 * Keeps one settings record between runs: prepare fills it for a command and execute hands it to
 * the platform.
 */
#include "platform/FileDialog.h"

namespace quillet {

void FileDialog::prepare(const QString& title, const QString& filter, const QString& initialDir,
                         int filterIndex) {
  settings.fileName.clear();
  settings.initialDir = initialDir;
  settings.filter = filter;
  settings.filterIndex = filterIndex;
  settings.title = title;
}

std::optional<QString> FileDialog::execute() {
  std::optional<QString> chosen = platform_->runFileDialog(settings);
  // Without a chosen path, nothing is stored here.
  if (chosen) settings.fileName = *chosen;
  return chosen;
}

}  // namespace quillet
