#pragma once
// The map of a Mode 7 video memory image (state/Mode7Image.h): a map read in the image's layout
// whose saves go into the image it was read from while it is still that image's and named by it.
#include <string>

#include "document/ShapedMapKind.h"
#include "state/Mode7Image.h"

namespace quillet {

class Mode7ImageMapKind final : public ShapedMapKind {
 public:
  Mode7ImageMapKind(const EditorState& state, const Mode7Images& images)
      : ShapedMapKind(state), images_(images) {}
  int imageBankOf(const std::string& target) const override;

 private:
  const Mode7Images& images_;
};

}  // namespace quillet
