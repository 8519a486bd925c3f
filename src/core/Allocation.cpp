/*
 * Holds one process-wide countdown that makes a chosen buffer allocation report failure.
 */
#include "core/Allocation.h"

namespace quillet {
namespace {
int remainingBeforeFailure = -1;
}

void failAllocationAfter(int n) {
  remainingBeforeFailure = n;
}

bool allocationShouldFail() {
  if (remainingBeforeFailure < 0) return false;
  // The hook disarms itself here, so one arming fails one allocation.
  if (remainingBeforeFailure == 0) {
    remainingBeforeFailure = -1;
    return true;
  }
  --remainingBeforeFailure;
  return false;
}

}  // namespace quillet
