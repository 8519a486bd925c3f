#pragma once
// The one QApplication of the window benchmarks, on the headless platform unless another is set,
// the process pinned to one processor.
class QApplication;

namespace quillet::bench {

QApplication& application();

}  // namespace quillet::bench
