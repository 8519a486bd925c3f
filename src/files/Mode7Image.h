#pragma once
// A Mode 7 video memory image open as the map and a bank: one file whose even bytes are the map
// and whose odd bytes are the tiles (files/Mode7Vram.h). Each half saves into the image as a
// file of its own would: what the editor holds of the half being saved, beside the other half as
// the file last held it, so that no save writes the other half's unsaved edits or stale bytes. A
// half replaced since (another tilemap, another tile file into the bank) saves no more into the
// image; the half still in it keeps doing so.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/FileStamp.h"
#include "files/MapLayout.h"

namespace quillet {

struct EditorState;

// The map of a Mode 7 image: 128 x 128 one-byte tile numbers, row after row.
constexpr MapLayout kMode7MapLayout{128, 128, 1, MapOrder::Rows, 0};

struct Mode7Image {
  std::string path;  // the image's file; empty when none is open
  int bank = 0;      // the bank its tiles were read into
  bool holdsMap = false;
  bool holdsBank = false;
  // The two halves as the file holds them: as read, or as last written.
  std::vector<std::uint8_t> mapOnDisk;
  std::vector<std::uint8_t> tilesOnDisk;
};

// Whether a save of the map, or of bank b, to `target` goes into the image: the half is still
// the image's and still named by it (an import leaves it without a name).
bool mapSavesIntoImage(const Mode7Image& image, const EditorState& state,
                       const std::string& target);
bool bankSavesIntoImage(const Mode7Image& image, const EditorState& state, int b,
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

// Writes the image with `half` as `state` holds it now (the map's file bytes, or bank
// image.bank's whole file) and the other half as the file holds it. When written, the half's
// bytes become the file's and the stamps of the map and of the bank that are still the image's
// are that of the file written; nothing changes otherwise.
ImageWrite writeImageHalf(Mode7Image& image, EditorState& state, ImageHalf half);

}  // namespace quillet
