#pragma once
// Byte shuffles (SSSE3): the codec and the renderer look colours up 16 at a time with them
// where the processor has them, and use plain loops otherwise.

#if defined(__x86_64__) || defined(__i386__)
#define QUILLET_BYTE_SHUFFLES 1
// Marks a function built for processors with byte shuffles; call it only when
// byteShufflesOn() is true.
#define QUILLET_SHUFFLES __attribute__((target("ssse3")))
#include <tmmintrin.h>
#endif

namespace quillet {

// Whether the shuffle paths are taken: the processor has them and they are not switched off.
bool byteShufflesOn();

// Switches the shuffle paths off (or back on where the processor has them), so that tests can
// check the plain paths too. Returns the previous setting.
bool useByteShuffles(bool on);

}  // namespace quillet
