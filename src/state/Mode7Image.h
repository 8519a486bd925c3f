#pragma once
// Mode 7 video memory images open as the map and a bank: one file whose even bytes are the map
// and whose odd bytes are the tiles (formats/Mode7Vram.h). Each half saves into the image as a
// file of its own would: what the editor holds of the half being saved, beside the other half as
// the file holds it at the moment of the save, so that no save writes the other half's unsaved
// edits, or takes back what another program wrote into it. A half replaced since (another
// tilemap, another tile file into the bank) saves no more into the image; the half still in it
// keeps doing so.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/MapLayout.h"

namespace quillet {

struct EditorState;

// The map of a Mode 7 image: 128 x 128 one-byte tile numbers, row after row.
constexpr MapLayout kMode7MapLayout{128, 128, 1, MapOrder::Rows, 0};

// The image a bank's tiles were read from.
struct Mode7Image {
  std::string path;  // the image's file; empty when none
  bool holdsMap = false;
  bool holdsBank = false;
  // Each half as the editor last saw it in the file: as read, or as it last wrote it. A half that
  // differs on disk from it was changed by another program since.
  std::vector<std::uint8_t> mapOnDisk;
  std::vector<std::uint8_t> tilesOnDisk;
};
// One for each bank: each bank may hold the tiles of an image of its own.
using Mode7Images = std::array<Mode7Image, 2>;

// Whether a save of bank b to `target` goes into the bank's image.
bool bankSavesIntoImage(const Mode7Images& images, const EditorState& state, int b,
                        const std::string& target);

enum class ImageHalf : std::uint8_t { Map, Tiles };

// The image's file as it is now.
struct ImageOnDisk {
  enum Status : std::uint8_t {
    Halves,       // an image: its two halves below
    Missing,      // no file there
    OtherLength,  // a regular file of another length, `length`
    Unreadable,   // there, but no regular file the editor can read
  } status = Unreadable;
  std::uint64_t length = 0;
  std::vector<std::uint8_t> map, tiles;
};
ImageOnDisk readImageOnDisk(const std::string& path);

struct ImageWrite {
  enum Result : std::uint8_t {
    Written,
    WrongLength,  // the half saved is no longer of the image's length: nothing written
    Failed,       // the file could not be written
  } result = Failed;
  std::size_t length = 0;  // of the half saved, for WrongLength
};

// The bytes a save of `half` writes into bank b's image: the map's file bytes, or bank b's whole
// file; nothing when they cannot be made.
std::optional<std::vector<std::uint8_t>> imageHalfBytes(const EditorState& state, int b,
                                                        ImageHalf half);

// Writes the image of bank b with `half` as `state` holds it now (the map's file bytes, or bank
// b's whole file) and `other` as the other half. When written, the half's bytes are those the
// editor last saw in the file, and the stamps of the map and the banks that are still that
// file's image halves are that of the file written; nothing changes otherwise. The other half
// keeps the bytes the editor last saw: a change another program made there is still one when
// that half is saved.
ImageWrite writeImageHalf(Mode7Images& images, EditorState& state, int b, ImageHalf half,
                          const std::vector<std::uint8_t>& other);

}  // namespace quillet
