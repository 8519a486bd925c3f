#include "BenchApplication.h"

#include <QApplication>
#include <cstdlib>

namespace quillet::bench {

QApplication& application() {
  static int argc = 1;
  static char name[] = "quillet_ui_bench";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Never destroyed: the windows of the scene live until the process ends.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace quillet::bench
