#pragma once
// The processor-specific fast paths of the codec. Every one of them sits
// beside the plain table-driven path it replaces and gives the same bytes and pixels; building
// with QUILLET_FAST_PATHS=0 (the CMake option of that name) compiles them all out.
#ifndef QUILLET_FAST_PATHS
#define QUILLET_FAST_PATHS 1
#endif

#if QUILLET_FAST_PATHS && defined(__SSE2__)
#define QUILLET_SSE2 1
#include <emmintrin.h>
#else
#define QUILLET_SSE2 0
#endif

#if QUILLET_FAST_PATHS && (defined(__x86_64__) || defined(__i386__))
#define QUILLET_SSSE3 1
// Marks a function built for processors with byte shuffles (SSSE3); call it only when
// processorHasByteShuffles() is true.
#define QUILLET_SHUFFLES __attribute__((target("ssse3")))
#include <tmmintrin.h>

namespace quillet {
// What the processor offers, asked of the processor itself (a fact of the machine, the same
// for the whole run).
inline bool processorHasByteShuffles() {
  return __builtin_cpu_supports("ssse3");
}
}  // namespace quillet
#else
#define QUILLET_SSSE3 0
#endif
