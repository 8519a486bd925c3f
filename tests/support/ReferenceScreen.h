#pragma once
// Screens composed pixel by pixel from the consoles' rules, to compare the engine's composers
// with: every pixel looks at every layer and every sprite anew, nothing is cached or shared.
#include <vector>

#include "core/Types.h"
#include "engine/ConsoleScreen.h"

namespace quillet::test {

struct ReferenceOptions {
  bool sprites = true;
  unsigned layers = 0x0F;
};

// The 256 x 224 screen, row-major.
std::vector<Color16> referenceSnesScreen(const SnesScreenState& s, ReferenceOptions options = {});

// The whole map of one background, unscrolled, colour index 0 as entry 0 of the cell's palette.
std::vector<Color16> referenceSnesLayer(const SnesScreenState& s, int layer, int& width,
                                        int& height);

// The 256 x 240 NES screen; `master` gives the 64 colour numbers' Color16.
std::vector<Color16> referenceNesScreen(const NesScreenState& s, const Color16* master,
                                        ReferenceOptions options = {});

}  // namespace quillet::test
