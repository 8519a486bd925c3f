/*
 * Decides whether a save goes into an open image, and rewrites that image one half at a time. The
 * half being saved comes from the editor state, the other from the copy kept of the file's
 * content, and the two are joined and written as one file. Those copies and the file stamps change
 * only after the write succeeds, so a failed save can be repeated from the same state.
 */
#include "files/Mode7Image.h"

#include <optional>

#include "core/EditorState.h"
#include "files/FileIO.h"
#include "files/FileStamps.h"
#include "files/MapShaping.h"
#include "files/Mode7Vram.h"
#include "files/TileWindow.h"

namespace quillet {

bool mapSavesIntoImage(const Mode7Image& image, const EditorState& state,
                       const std::string& target) {
  return image.holdsMap && !image.path.empty() && target == image.path &&
         state.mapFileName == image.path && !state.nametableMap();
}

bool bankSavesIntoImage(const Mode7Image& image, const EditorState& state, int b,
                        const std::string& target) {
  return image.holdsBank && b == image.bank && !image.path.empty() && target == image.path &&
         state.banks[b].fileName == image.path;
}

ImageWrite writeImageHalf(Mode7Image& image, EditorState& state, ImageHalf half) {
  ImageWrite outcome;
  std::vector<std::uint8_t> saved;
  if (half == ImageHalf::Map) {
    if (currentMapBytes(state, saved) != ShapeResult::Ok) return outcome;
  } else {
    std::optional<std::vector<std::uint8_t>> tiles = bankFileBytes(state, image.bank);
    if (!tiles) return outcome;
    saved = std::move(*tiles);
  }
  const bool map = half == ImageHalf::Map;
  std::vector<std::uint8_t> joined;
  if (joinMode7Vram(map ? saved : image.mapOnDisk, map ? image.tilesOnDisk : saved, joined) !=
      VramResult::Ok) {
    outcome.result = ImageWrite::WrongLength;
    outcome.length = saved.size();
    return outcome;
  }
  if (!writeFileReplacing(image.path, joined.data(), joined.size())) return outcome;
  const FileStamp written = stampOfWritten(image.path, joined.data(), joined.size());
  (map ? image.mapOnDisk : image.tilesOnDisk) = std::move(saved);
  // Map and bank share one file, so both stamps are renewed whichever half was saved; a half now
  // named after another file keeps its own stamp.
  if (image.holdsMap && state.mapFileName == image.path) state.mapLoadRecord.stamp = written;
  Bank& bank = state.banks[image.bank];
  if (image.holdsBank && bank.fileName == image.path) bank.stamp = written;
  outcome.result = ImageWrite::Written;
  return outcome;
}

}  // namespace quillet
