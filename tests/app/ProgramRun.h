#pragma once
// Runs the built quillet program as its own process, with no display server to talk to.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quillet::test {

struct ProgramRun {
  bool finished = false;  // exited on its own within the time allowed
  int exitCode = -1;
  QString out;
  QString err;
};

// The environment of the test without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM.
QProcessEnvironment withoutDisplay();

// Runs quillet with `args` in `workDir` and waits for it to end.
ProgramRun runQuillet(const QStringList& args, const QString& workDir = {},
                      const QProcessEnvironment& environment = withoutDisplay());

}  // namespace quillet::test
