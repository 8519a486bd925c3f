#include "BenchApplication.h"

#include <QApplication>
#include <cstdlib>

#include <sched.h>

namespace quillet::bench {

QApplication& application() {
  static int argc = 1;
  static char name[] = "quillet_ui_bench";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The whole process on the processor it runs on, before Qt makes its threads: Qt stretches
  // and draws images on as many threads as there are processors, so the CPU time of a case,
  // and of the baselines beside it, would move with the machine's core count, not with Quillet.
  static const bool pinned = [] {
    const int cpu = sched_getcpu();
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu < 0 ? 0 : cpu, &one);
    return sched_setaffinity(0, sizeof one, &one) == 0;
  }();
  (void)pinned;
  // Never destroyed: the windows of the scene live until the process ends.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace quillet::bench
