#include "platform/QtOwnSettings.h"

#include <QSettings>
#include <QString>

namespace quillet {

void keepQtSettingsNowhere() {
  const QString nowhere = QString::fromLatin1(kQtSettingsNowhere);
  // Qt's own settings use the default format, native or INI; both are covered.
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, nowhere);
  }
}

}  // namespace quillet
