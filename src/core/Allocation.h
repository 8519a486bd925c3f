#pragma once
// Heap buffers of the state are taken through here, so that a failed allocation is a result
// the caller reports, and so that tests can make one fail on purpose.
#include <cstddef>
#include <new>
#include <vector>

namespace quillet {

// Test hook: the allocation after `n` more successful ones fails; a negative n turns it off.
void failAllocationAfter(int n);
// Consumes one allocation from the hook; true when this one is to fail.
bool allocationShouldFail();

// Replaces `buffer` by `count` zeroed elements. An allocation of zero elements succeeds.
// On failure the buffer is left released (empty) and false is returned.
template <class T>
bool allocateBuffer(std::vector<T>& buffer, std::size_t count) {
  std::vector<T>().swap(buffer);
  if (allocationShouldFail()) return false;
  try {
    buffer.assign(count, T{});
  } catch (const std::bad_alloc&) {
    std::vector<T>().swap(buffer);
    return false;
  }
  return true;
}

// Releases a buffer and gives its memory back.
template <class T>
void releaseBuffer(std::vector<T>& buffer) {
  std::vector<T>().swap(buffer);
}

}  // namespace quillet
