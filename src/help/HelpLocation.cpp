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
  const QDir program(programDir);
  const QString candidates[] = {
      program.filePath(kHelpFileName),
      program.filePath(QStringLiteral(QUILLET_HELP_DIR_FROM_PROGRAM "/") + kHelpFileName),
  };
  for (const QString& candidate : candidates) {
    if (QFileInfo(candidate).isFile()) return QDir::cleanPath(candidate);
  }
  return {};
}

}  // namespace quillet
