#include "core/EditorState.h"

namespace quillet {
namespace {

EditorState& instance() {
  static EditorState state;
  return state;
}

}  // namespace

bool EditorState::usingDefaultPalette() const {
  return activePalette == defaultPalette.data();
}

EditorState& editor() {
  static bool initialised = [] {
    resetEditorState();
    return true;
  }();
  (void)initialised;
  return instance();
}

void resetEditorState() {
  EditorState& s = instance();
  s = EditorState{};
  s.mainMap.rows = 30;
  s.mainMap.cols = 40;
  for (TileMap& bank : s.tileBanks) {
    bank.rows = 16;
    bank.cols = 16;
  }
  s.activePalette = defaultPalette.data();
}

}  // namespace quillet
