/*
 * Splits a Mode 7 image into its map and tile halves and writes one edited half back beside the
 * other. The caller passes writeImageHalf the other half, which readImageOnDisk can supply as the
 * file holds it now. After a successful write the records and stamps of both banks are brought up
 * to date, since both may have the same image open.
 */
#include "state/Mode7Image.h"

#include <cerrno>
#include <optional>

#include <sys/stat.h>

#include "core/EditorState.h"
#include "formats/Mode7Vram.h"
#include "state/MapShaping.h"
#include "state/TileWindow.h"
#include "storage/FileIO.h"
#include "storage/FileStamps.h"

namespace quillet {

bool bankSavesIntoImage(const Mode7Images& images, const EditorState& state, int b,
                        const std::string& target) {
  if (b != 0 && b != 1) return false;
  const Mode7Image& image = images[b];
  // The bank must still carry the image's name: one that has since taken its tiles from another
  // file no longer saves here.
  return image.holdsBank && !image.path.empty() && target == image.path &&
         state.banks[b].fileName == image.path;
}

ImageOnDisk readImageOnDisk(const std::string& path) {
  ImageOnDisk disk;
  // The read is capped at the image's size, so a longer file comes back as TooLarge and its real
  // length is asked for separately below.
  FileRead read = readWholeFile(path, kMode7VramBytes);
  if (read.status == ReadStatus::Ok || read.status == ReadStatus::TooLarge) {
    VramSplit split = splitMode7Vram(read.bytes);
    if (read.status == ReadStatus::Ok && split.result == VramResult::Ok) {
      disk.status = ImageOnDisk::Halves;
      disk.length = kMode7VramBytes;
      disk.map = std::move(split.map);
      disk.tiles = std::move(split.tiles);
    } else {
      disk.status = ImageOnDisk::OtherLength;
      disk.length =
          read.status == ReadStatus::Ok ? read.bytes.size() : regularFileLength(path).value_or(0);
    }
    return disk;
  }
  struct stat st {};
  // lstat does not follow links, so a link whose target is gone counts as present and stays
  // Unreadable instead of Missing.
  if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) disk.status = ImageOnDisk::Missing;
  return disk;
}

std::optional<std::vector<std::uint8_t>> imageHalfBytes(const EditorState& state, int b,
                                                        ImageHalf half) {
  if (half == ImageHalf::Tiles) return bankFileBytes(state, b);
  std::vector<std::uint8_t> bytes;
  if (currentMapBytes(state, bytes) != ShapeResult::Ok) return std::nullopt;
  return bytes;
}

ImageWrite writeImageHalf(Mode7Images& images, EditorState& state, int b, ImageHalf half,
                          const std::vector<std::uint8_t>& other) {
  ImageWrite outcome;
  if (b != 0 && b != 1) return outcome;
  Mode7Image& image = images[b];
  const bool map = half == ImageHalf::Map;
  std::optional<std::vector<std::uint8_t>> bytes = imageHalfBytes(state, b, half);
  if (!bytes) return outcome;
  const std::vector<std::uint8_t> saved = std::move(*bytes);
  std::vector<std::uint8_t> joined;
  // The map always goes first, whichever half is being saved. Joining before the write means a
  // half of the wrong length leaves the file untouched.
  if (joinMode7Vram(map ? saved : other, map ? other : saved, joined) != VramResult::Ok) {
    outcome.result = ImageWrite::WrongLength;
    outcome.length = saved.size();
    return outcome;
  }
  const std::string path = image.path;
  if (!writeFileReplacing(path, joined.data(), joined.size())) return outcome;
  const FileStamp written = stampOfWritten(path, joined.data(), joined.size());
  // The same image may be open in both banks: each record of it holds the file as it is now.
  for (int other = 0; other < 2; ++other) {
    // In this loop other is a bank number and hides the parameter of that name.
    Mode7Image& record = images[other];
    if (record.path != path) continue;
    (map ? record.mapOnDisk : record.tilesOnDisk) = saved;
    // The file name is compared as well, so that a map or bank now belonging to another file keeps
    // its own stamp.
    if (record.holdsMap && state.mapFileName == path) state.mapLoadRecord.stamp = written;
    if (record.holdsBank && state.banks[other].fileName == path) state.banks[other].stamp = written;
  }
  outcome.result = ImageWrite::Written;
  return outcome;
}

}  // namespace quillet
