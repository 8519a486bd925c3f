#pragma once
// Setting the state up at start and releasing it at shutdown.
#include <string>

namespace quillet {

struct EditorState;

enum class SetUpResult {
  Ok,
  MapEntriesFailed,   // "Error: Could not allocate needed memory."
  BankEntriesFailed,  // "Error: Could not allocate needed memory."
  BuffersFailed,      // "Fatal Error: Could not allocate needed memory!"
};

// The state part of the main window's creation: start directory, bank sizes, the map and
// bank entry buffers, cursor and current value, the pixel buffers, the palette in use and
// the background fills, in that order. Stops at the first allocation that fails; buffers of
// later steps are then not allocated.
SetUpResult setUpEditorState(EditorState& s, const std::string& workingDirectory);

// Frees every heap buffer of the state (each only if allocated).
void releaseEditorBuffers(EditorState& s);

}  // namespace quillet
