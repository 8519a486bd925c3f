/*
 * Keeps one process-wide flag for the shuffle paths, filled from the processor at its first use
 * and changed only through useByteShuffles.
 */
#include "engine/ByteShuffles.h"

namespace quillet {
namespace {

bool processorHasShuffles() {
#if defined(QUILLET_BYTE_SHUFFLES)
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3");
#else
  return false;
#endif
}

bool& shufflesOn() {
  static bool on = processorHasShuffles();
  return on;
}

}  // namespace

bool byteShufflesOn() {
  return shufflesOn();
}

bool useByteShuffles(bool on) {
  const bool was = shufflesOn();
  shufflesOn() = on && processorHasShuffles();
  return was;
}

}  // namespace quillet
