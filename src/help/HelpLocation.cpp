#include "help/HelpLocation.h"

#include <QDir>
#include <QFileInfo>

namespace quillet {
namespace {
const QString kHelpFileName = QStringLiteral("Quillet.rtf");
}  // namespace

QString findHelpFile(const QString& programDir) {
  // The working directory's file first, so a folder's own help text wins.
  if (QFileInfo(kHelpFileName).isFile()) return kHelpFileName;
  const QString installed =
      QDir(programDir).filePath(QStringLiteral(QUILLET_HELP_DIR_FROM_PROGRAM "/") + kHelpFileName);
  if (QFileInfo(installed).isFile()) return QDir::cleanPath(installed);
  return {};
}

}  // namespace quillet
