#pragma once
// What the user sets in the options dialog of File > "Import picture as tiles and map...".

namespace quillet {

struct PictureImportChoices {
  int tileBase = 0;         // the picture's tiles go after this many tiles of the bank, which stay
  int paletteBase = 0;      // the first subpalette it uses, 0-7
  int subpalettes = 8;      // how many it may use, 1-8
  bool flips = true;        // flipped tiles count as the same
  bool reuseTiles = false;  // a cell equal to one of the kept bank tiles uses it
  bool priorityPicture = false;  // a second picture's cells that are not black set priority
  bool morePictures = false;     // further pictures share the tiles, each map saved to a file
  bool operator==(const PictureImportChoices&) const = default;
};

}  // namespace quillet
