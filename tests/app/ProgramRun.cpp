/*
 * Starts the program as a child process, allows it 60 seconds, and gathers exit code and both
 * output streams into one value. A timeout, a crash or a failed start all leave `finished` false.
 */
#include "app/ProgramRun.h"

#include <QProcess>

namespace quillet::test {

QProcessEnvironment withoutDisplay() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    env.remove(QString::fromLatin1(name));
  }
  return env;
}

ProgramRun runQuillet(const QStringList& args, const QString& workDir,
                      const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  if (!workDir.isEmpty()) process.setWorkingDirectory(workDir);
  process.start(QStringLiteral(QUILLET_PROGRAM), args);
  ProgramRun run;
  run.finished = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
  if (!run.finished) process.kill();
  // After a kill this waits until the process is gone, so exit code and output belong to an ended
  // process.
  process.waitForFinished();
  run.exitCode = process.exitCode();
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

}  // namespace quillet::test
