#pragma once
// Saves killed part-way, as a crash or a kill would stop them: the process ends at a chosen
// point of the system calls by which saves put bytes on disk (storage/SaveCalls.h).
#include <functional>

namespace quillet::test {

// Runs `save` in a child process whose saves are killed at kill point `point` (1 = the first):
// the points are counted over the saves' system calls, one before each call and, for a write
// of more than one byte, one more half-way through it (half its bytes written). The wait status
// of the child: killed by SIGKILL, or exited with 0 when the save ran to its end first.
int statusOfSaveKilledAt(int point, const std::function<void()>& save);

}  // namespace quillet::test
