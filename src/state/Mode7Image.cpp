#include "state/Mode7Image.h"

#include <optional>

#include "core/EditorState.h"
#include "formats/Mode7Vram.h"
#include "state/MapShaping.h"
#include "state/TileWindow.h"
#include "storage/FileIO.h"
#include "storage/FileStamps.h"

namespace quillet {

int imageOfMapSave(const Mode7Images& images, const EditorState& state, const std::string& target) {
  if (state.nametableMap() || state.mapFileName != target) return -1;
  for (int b = 0; b < 2; ++b) {
    const Mode7Image& image = images[b];
    if (image.holdsMap && !image.path.empty() && target == image.path) return b;
  }
  return -1;
}

bool bankSavesIntoImage(const Mode7Images& images, const EditorState& state, int b,
                        const std::string& target) {
  if (b != 0 && b != 1) return false;
  const Mode7Image& image = images[b];
  return image.holdsBank && !image.path.empty() && target == image.path &&
         state.banks[b].fileName == image.path;
}

ImageWrite writeImageHalf(Mode7Images& images, EditorState& state, int b, ImageHalf half) {
  ImageWrite outcome;
  if (b != 0 && b != 1) return outcome;
  Mode7Image& image = images[b];
  const bool map = half == ImageHalf::Map;
  std::vector<std::uint8_t> saved;
  if (map) {
    if (currentMapBytes(state, saved) != ShapeResult::Ok) return outcome;
  } else {
    std::optional<std::vector<std::uint8_t>> tiles = bankFileBytes(state, b);
    if (!tiles) return outcome;
    saved = std::move(*tiles);
  }
  std::vector<std::uint8_t> joined;
  if (joinMode7Vram(map ? saved : image.mapOnDisk, map ? image.tilesOnDisk : saved, joined) !=
      VramResult::Ok) {
    outcome.result = ImageWrite::WrongLength;
    outcome.length = saved.size();
    return outcome;
  }
  const std::string path = image.path;
  if (!writeFileReplacing(path, joined.data(), joined.size())) return outcome;
  const FileStamp written = stampOfWritten(path, joined.data(), joined.size());
  // The same image may be open in both banks: each record of it holds the file as it is now.
  for (int other = 0; other < 2; ++other) {
    Mode7Image& record = images[other];
    if (record.path != path) continue;
    (map ? record.mapOnDisk : record.tilesOnDisk) = saved;
    if (record.holdsMap && state.mapFileName == path) state.mapLoadRecord.stamp = written;
    if (record.holdsBank && state.banks[other].fileName == path) state.banks[other].stamp = written;
  }
  outcome.result = ImageWrite::Written;
  return outcome;
}

}  // namespace quillet
