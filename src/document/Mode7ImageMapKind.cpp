#include "document/Mode7ImageMapKind.h"

namespace quillet {

int Mode7ImageMapKind::imageBankOf(const std::string& target) const {
  // An import leaves the map without a name, and a save as another file leaves the image.
  if (state_.mapFileName != target) return -1;
  for (int b = 0; b < 2; ++b) {
    const Mode7Image& image = images_[b];
    if (image.holdsMap && !image.path.empty() && target == image.path) return b;
  }
  return -1;
}

}  // namespace quillet
