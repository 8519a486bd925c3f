/*
 * Swaps a whole bank, map or palette set between the state and a holder kept aside, so that
 * repeating the call undoes it.
 */
#include "document/DocumentParts.h"

#include <utility>

namespace quillet {

void exchangeBankContents(EditorState& state, int b, BankContents& other) {
  using std::swap;
  swap(state.banks[b], other.bank);
  swap(state.sheetScroll, other.sheetScroll);
}

void exchangeMapContents(EditorState& state, MapContents& other) {
  using std::swap;
  swap(state.mainMap, other.map);
  swap(state.mapFileName, other.fileName);
  swap(state.mapLoadRecord, other.loadRecord);
  swap(state.mapScroll, other.mapScroll);
  swap(state.mapShape, other.shape);
  swap(state.mapHeldMask, other.heldMask);
}

void exchangePaletteContents(EditorState& state, PaletteContents& other) {
  PaletteContents now = paletteContentsOf(state);
  state.loadedPalette = other.loadedPalette;
  // activePalette is a pointer into the state's own table or the default one, so the flag is what
  // travels and the pointer is set again from it.
  state.activePalette = other.usingLoaded ? state.loadedPalette.data() : defaultPalette.data();
  state.paletteSupport = other.paletteSupport;
  other = now;
}

PaletteContents paletteContentsOf(const EditorState& state) {
  return {state.loadedPalette, !state.usingDefaultPalette(), state.paletteSupport};
}

}  // namespace quillet
