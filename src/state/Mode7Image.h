#pragma once
// Mode 7 video memory images open as the map and a bank: one file whose even bytes are the map
// and whose odd bytes are the tiles (formats/Mode7Vram.h). Each half saves into the image as a
// file of its own would: what the editor holds of the half being saved, beside the other half as
// the file last held it, so that no save writes the other half's unsaved edits or stale bytes. A
// half replaced since (another tilemap, another tile file into the bank) saves no more into the
// image; the half still in it keeps doing so.
#include <array>
#include <cstddef>
#include <cstdint>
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
  // The two halves as the file holds them: as read, or as last written.
  std::vector<std::uint8_t> mapOnDisk;
  std::vector<std::uint8_t> tilesOnDisk;
};
// One for each bank: each bank may hold the tiles of an image of its own.
using Mode7Images = std::array<Mode7Image, 2>;

// The bank whose image a save of the map to `target` goes into, -1 for none: the map is still
// that image's and still named by it (an import leaves it without a name).
int imageOfMapSave(const Mode7Images& images, const EditorState& state, const std::string& target);
// Whether a save of bank b to `target` goes into the bank's image.
bool bankSavesIntoImage(const Mode7Images& images, const EditorState& state, int b,
                        const std::string& target);

enum class ImageHalf : std::uint8_t { Map, Tiles };

struct ImageWrite {
  enum Result : std::uint8_t {
    Written,
    WrongLength,  // the half saved is no longer of the image's length: nothing written
    Failed,       // the file could not be written
  } result = Failed;
  std::size_t length = 0;  // of the half saved, for WrongLength
};

// Writes the image of bank b with `half` as `state` holds it now (the map's file bytes, or bank
// b's whole file) and the other half as the file holds it. When written, the half's bytes
// become the file's, and the stamps of the map and the banks that are still that file's image
// halves are that of the file written; nothing changes otherwise.
ImageWrite writeImageHalf(Mode7Images& images, EditorState& state, int b, ImageHalf half);

}  // namespace quillet
