/*
 * Gives an EditorState its starting sizes, buffers and palette, and later frees the buffers. A
 * failed allocation returns at once and undoes nothing, so buffers made before it stay until
 * releaseEditorBuffers runs. That release also covers buffers the setup does not allocate, such as
 * a bank's pixels.
 */
#include "core/StateLifecycle.h"

#include <algorithm>

#include "core/Allocation.h"
#include "core/EditorState.h"

namespace quillet {

SetUpResult setUpEditorState(EditorState& s, const std::string& workingDirectory) {
  s.startDir = workingDirectory;
  s.banks[0].bytes = s.banks[1].bytes = kInitialBankBytes;

  s.mainMap.cols = 40;
  s.mainMap.rows = 30;
  if (!allocateBuffer(s.mainMap.entries, kMapEntryCapacity)) return SetUpResult::MapEntriesFailed;

  for (Bank& bank : s.banks) {
    bank.cols = 16;
    bank.rows = 16;
  }
  for (Bank& bank : s.banks) {
    if (!allocateBuffer(bank.entries, kInitialBankEntries)) return SetUpResult::BankEntriesFailed;
  }
  for (Bank& bank : s.banks) {
    // Entry i names tile i with no flips and palette 0: at 16 columns, column 3 of row 2 is entry
    // 35 and shows tile 35.
    for (int i = 0; i < kInitialBankEntries; ++i) bank.entries[i] = static_cast<MapEntry>(i);
  }

  s.mapCursor = CellPos{};
  s.mapBlock = BlockSize{};
  s.curTile = 0;
  s.curAttr = 0;

  if (!allocateBuffer(s.mapBuffer, kMapBufferPixels) ||
      !allocateBuffer(s.sheetBuffer, kSheetPixels) ||
      !allocateBuffer(s.tileBlock, kTileBlockPixels) ||
      !allocateBuffer(s.tileBlockIndices, kTileBlockPixels)) {
    return SetUpResult::BuffersFailed;
  }

  // Points into the default table; the state owns nothing here.
  s.activePalette = defaultPalette.data();
  std::fill(s.mapBuffer.begin(), s.mapBuffer.end(), kMapBackground);
  std::fill(s.sheetBuffer.begin(), s.sheetBuffer.end(), kSheetBackground);
  return SetUpResult::Ok;
}

// Sizes such as cols and rows keep their values, so TileMap::cell, which checks no bounds, must
// not be called afterwards.
void releaseEditorBuffers(EditorState& s) {
  releaseBuffer(s.mapBuffer);
  releaseBuffer(s.sheetBuffer);
  releaseBuffer(s.banks[0].pixels);
  releaseBuffer(s.banks[1].pixels);
  releaseBuffer(s.tileBlock);
  releaseBuffer(s.tileBlockIndices);
  releaseBuffer(s.banks[0].indices);
  releaseBuffer(s.banks[1].indices);
  releaseBuffer(s.mainMap.entries);
  releaseBuffer(s.banks[0].entries);
  releaseBuffer(s.banks[1].entries);
  releaseBuffer(s.banks[0].tileData);
  releaseBuffer(s.banks[1].tileData);
  releaseBuffer(s.banks[0].file);
  releaseBuffer(s.banks[1].file);
  releaseBuffer(s.mapLoadRecord.pastBuffer);
}

}  // namespace quillet
