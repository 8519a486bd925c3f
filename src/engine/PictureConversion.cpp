#include "engine/PictureConversion.h"

#include <algorithm>
#include "engine/SharedTileSlots.h"
#include "engine/SubpalettePacking.h"
#include "engine/TileKeyTable.h"

namespace quillet {
namespace {

constexpr int kMaxColours = 256;

using TileIndices = TileKey;

bool formatHasFlips(TileFormat format) {
  return format == SnesTwoBitplane || format == SnesFourBitplane || format == SnesEightBitplane;
}

ConversionError refused(ConversionRefusal kind, int count = 0, int limit = 0, CellPos cell = {}) {
  ConversionError e;
  e.kind = kind;
  e.cell = cell;
  e.count = count;
  e.limit = limit;
  return e;
}

PictureConversion failed(const ConversionError& error) {
  PictureConversion result;
  result.error = error;
  return result;
}

ConversionError checkSize(int width, int height, std::size_t pixelCount, const MapLimits& limits) {
  if (width <= 0 || height <= 0 ||
      pixelCount != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return refused(ConversionRefusal::EmptyPicture);
  }
  if (width % 8 != 0 || height % 8 != 0) return refused(ConversionRefusal::SizeNotMultipleOf8);
  const int cols = width / 8, rows = height / 8;
  if (cols > limits.maxCols)
    return refused(ConversionRefusal::TooManyColumns, cols, limits.maxCols);
  if (rows > limits.maxRows) return refused(ConversionRefusal::TooManyRows, rows, limits.maxRows);
  const long long cells = static_cast<long long>(cols) * rows;
  if (cells > limits.maxCells) {
    return refused(ConversionRefusal::TooManyCells, static_cast<int>(cells), limits.maxCells);
  }
  return {};
}

// The picture's colours numbered in order of first appearance, cell by cell, so that the
// top-left pixel's colour is number 0; each cell's numbered colours other than colour 0; and
// each cell's 64 colour numbers, row-major.
struct NumberedColours {
  std::vector<Color16> colours;           // by number
  std::vector<std::int32_t> numberOf;     // by Color16, -1 for colours not in the picture
  std::vector<ColourSet> cellSets;        // numbers 1..255 only: more are refused anyway
  std::vector<std::uint8_t> cellNumbers;  // the low byte: more than 256 colours are refused
  ConversionError error;
};

// How many distinct colour numbers above 255 the cell at `topLeft` has.
int distinctBeyond255(const Color16* topLeft, int width,
                      const std::vector<std::int32_t>& numberOf) {
  std::vector<std::int32_t> numbers;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::int32_t number = numberOf[topLeft[static_cast<std::size_t>(y) * width + x]];
      if (number >= kMaxColours) numbers.push_back(number);
    }
  }
  std::sort(numbers.begin(), numbers.end());
  return static_cast<int>(std::unique(numbers.begin(), numbers.end()) - numbers.begin());
}

NumberedColours numberColours(int width, int cols, int rows, const Color16* pixels, int cellLimit) {
  NumberedColours n;
  n.numberOf.assign(65536, -1);
  n.cellSets.resize(static_cast<std::size_t>(cols) * rows);
  n.cellNumbers.resize(n.cellSets.size() * 64);
  std::uint8_t* next = n.cellNumbers.data();
  for (int cy = 0; cy < rows; ++cy) {
    for (int cx = 0; cx < cols; ++cx) {
      const int cell = cy * cols + cx;
      // The set gathered in words: a bitset's checked set() per pixel costs more.
      std::uint64_t words[4] = {0, 0, 0, 0};
      bool beyond = false;  // a number above 255: the picture is refused, this cell maybe first
      for (int y = 0; y < 8; ++y) {
        const Color16* row = pixels + static_cast<std::size_t>(cy * 8 + y) * width + cx * 8;
        for (int x = 0; x < 8; ++x) {
          const Color16 c = row[x];
          std::int32_t number = n.numberOf[c];
          if (number < 0) {
            number = n.numberOf[c] = static_cast<std::int32_t>(n.colours.size());
            n.colours.push_back(c);
          }
          *next++ = static_cast<std::uint8_t>(number);
          if (number < kMaxColours) {
            words[number >> 6] |= std::uint64_t{1} << (number & 63);
          } else {
            beyond = true;
          }
        }
      }
      ColourSet& set = n.cellSets[cell];
      for (int w = 3; w >= 0; --w) set = (set << 64) | ColourSet(words[w]);
      set.reset(0);
      int distinct = static_cast<int>(set.count());  // other than colour 0
      if (beyond)
        distinct += distinctBeyond255(pixels + static_cast<std::size_t>(cy * 8) * width + cx * 8,
                                      width, n.numberOf);
      if (distinct + 1 > cellLimit) {
        n.error =
            refused(ConversionRefusal::CellHasTooManyColours, distinct + 1, cellLimit, {cx, cy});
        return n;
      }
    }
  }
  if (n.colours.size() > kMaxColours) {
    n.error =
        refused(ConversionRefusal::TooManyColours, static_cast<int>(n.colours.size()), kMaxColours);
  }
  return n;
}

// Where each numbered colour sits in each subpalette, and which subpalette each cell uses.
struct PaletteLayout {
  std::array<Color16, 256> palette{};
  std::vector<std::array<std::uint8_t, kMaxColours>> slotOf;  // [subpalette][number]
  std::vector<std::uint8_t> cellPalette;
  int count = 0;
};

// One table of every colour in the order of their numbers: each index is its colour's number.
void layOutOneTable(PaletteLayout& layout, const NumberedColours& n) {
  layout.palette.fill(n.colours[0]);
  layout.count = 1;
  layout.slotOf.assign(1, {});
  for (std::size_t number = 1; number < n.colours.size(); ++number) {
    layout.palette[number] = n.colours[number];
    layout.slotOf[0][number] = static_cast<std::uint8_t>(number);
  }
  layout.cellPalette.assign(n.cellSets.size(), 0);
}

// The indices subpalette 0 leaves unused get colours of their own, none used twice in it: the
// map finds a tile's colours again by their indices in subpalette 0, also those of a tile drawn
// only through another subpalette.
// `first` is the subpalette's first entry: with a palette base the picture's lowest subpalette
// plays the part of subpalette 0.
void fillSubpaletteZero(std::array<Color16, 256>& palette, int first, int step,
                        const ColourSet& used) {
  Color16* sub = palette.data() + first;
  std::vector<bool> taken(65536, false);
  taken[sub[0]] = true;
  for (int slot = 1; slot < step; ++slot) {
    if (used.test(slot)) taken[sub[slot]] = true;
  }
  int next = 0;
  for (int slot = 1; slot < step; ++slot) {
    if (used.test(slot)) continue;
    while (taken[next]) ++next;
    sub[slot] = static_cast<Color16>(next);
    taken[next] = true;
  }
}

ConversionError layOutSubpalettes(PaletteLayout& layout, const NumberedColours& n,
                                  std::span<const std::uint8_t> cellNumbers, TileFormat format,
                                  int maxSubpalettes, int paletteBase, bool flips) {
  const int step = tileFormat(format).paletteStep;
  SubpalettePacking packing = packSubpalettes(n.cellSets, step - 1, maxSubpalettes);
  const int needed = static_cast<int>(packing.subpalettes.size());
  if (needed > maxSubpalettes) {
    return refused(ConversionRefusal::TooManySubpalettes, needed, maxSubpalettes);
  }
  // The largest first, so that a picture of one subpalette's colours keeps palette number 0.
  std::stable_sort(packing.subpalettes.begin(), packing.subpalettes.end(),
                   [](const ColourSet& a, const ColourSet& b) { return a.count() > b.count(); });
  SlotChoice choice = chooseSharedSlots(cellNumbers, n.cellSets, packing.subpalettes, step - 1,
                                        flips, maxSubpalettes);
  layout.palette.fill(n.colours[0]);
  layout.count = std::max<int>(1, static_cast<int>(choice.subpalettes.size()));
  ColourSet usedInZero;
  for (std::size_t p = 0; p < choice.subpalettes.size(); ++p) {
    for (int number = 1; number < kMaxColours; ++number) {
      if (!choice.subpalettes[p].test(number)) continue;
      const int slot = choice.slotOf[p][number];
      layout.palette[(paletteBase + p) * step + slot] = n.colours[number];
      if (p == 0) usedInZero.set(slot);
    }
  }
  fillSubpaletteZero(layout.palette, paletteBase * step, step, usedInZero);
  layout.slotOf = std::move(choice.slotOf);
  layout.cellPalette = std::move(choice.cellPalette);
  return {};
}

}  // namespace

PictureConversion convertPicture(int width, int height, std::span<const Color16> pixels,
                                 TileFormat format, const MapLimits& limits,
                                 const ConversionOptions& options) {
  const int step = tileFormat(format).paletteStep;
  const bool flips = options.flips && formatHasFlips(format);
  const int maxSubpalettes = std::clamp(options.maxSubpalettes, 1, kMaxSubpalettes);
  const int paletteBase = step != 0 ? std::max(options.paletteBase, 0) : 0;
  if (paletteBase + maxSubpalettes > kMaxSubpalettes) {
    return failed(refused(ConversionRefusal::SubpalettesPastLast, paletteBase + maxSubpalettes,
                          kMaxSubpalettes));
  }
  if (ConversionError e = checkSize(width, height, pixels.size(), limits);
      e.kind != ConversionRefusal::None) {
    return failed(e);
  }
  const int cols = width / 8, rows = height / 8;
  const NumberedColours n =
      numberColours(width, cols, rows, pixels.data(), step != 0 ? step : kMaxColours);
  if (n.error.kind != ConversionRefusal::None) {
    return failed(n.error);
  }
  PaletteLayout layout;
  const std::vector<std::uint8_t>& cellNumbers = n.cellNumbers;
  if (step == 0) {
    layOutOneTable(layout, n);
  } else if (ConversionError e = layOutSubpalettes(layout, n, cellNumbers, format, maxSubpalettes,
                                                   paletteBase, flips);
             e.kind != ConversionRefusal::None) {
    return failed(e);
  }

  PictureConversion result;
  ConvertedPicture& out = result.picture;
  out.cols = cols;
  out.rows = rows;
  out.palette = layout.palette;
  out.paletteBase = paletteBase;
  out.subpaletteCount = layout.count;
  out.map.resize(static_cast<std::size_t>(cols) * rows);
  const int tileBase = std::max(options.tileBase, 0);
  out.tileBase = tileBase;

  // The bank's tiles a cell may use, by their own numbers (the first of equal ones).
  const std::size_t reusable = options.reusableTiles.size() / 64;
  TileKeyTable bankTiles(reusable);
  std::vector<int> bankNumber;
  bool added = false;
  for (std::size_t t = 0; t < reusable; ++t) {
    TileIndices key;
    std::copy_n(options.reusableTiles.data() + t * 64, 64, key.begin());
    bankTiles.insert(key, added);
    if (added) bankNumber.push_back(static_cast<int>(t));
  }
  TileKeyTable tileNumbers;
  if (bankTiles.find(TileIndices{}) < 0) {
    tileNumbers.insert(TileIndices{}, added);
    out.tiles.assign(64, 0);  // the blank tile
  }
  // Counted after dedupe: every picture whose distinct tiles the map can name is taken.
  const int tileLimit = maxConvertedTiles(format);
  const int room = std::max(tileLimit - tileBase, 0);
  // Which stored tile a cell's indices match and under which flip: a flip undoes itself, so
  // the cell's flipped indices equal the tile that, flipped the same way, draws the cell.
  // By flippedKey's flip number: bit 0 mirrors, bit 1 turns upside down.
  const struct {
    MapEntry bits;
  } kFlips[] = {{0}, {kXFlipBit}, {kYFlipBit}, {kXFlipBit | kYFlipBit}};
  const int flipCount = flips ? 4 : 1;

  // A cell whose colour numbers repeat an earlier cell's, in the same subpalette, takes its
  // entry: no tile added since matches them better (a tile equal to a flip of theirs would
  // itself have matched the earlier cell's tile).
  TileKeyTable cellKeys(static_cast<std::size_t>(cols) * rows);
  std::vector<int> firstCellOfKey;
  for (int cy = 0; cy < rows; ++cy) {
    for (int cx = 0; cx < cols; ++cx) {
      const int cell = cy * cols + cx;
      const int p = layout.cellPalette[cell];
      const auto& slot = layout.slotOf[p];
      const std::uint8_t* numbers = &cellNumbers[static_cast<std::size_t>(cell) * 64];
      TileKey cellKey;
      std::copy_n(numbers, 64, cellKey.begin());
      bool newCell = false;
      const int key = cellKeys.insert(cellKey, newCell);
      if (newCell) {
        firstCellOfKey.push_back(cell);
      } else if (const int first = firstCellOfKey[static_cast<std::size_t>(key)];
                 layout.cellPalette[first] == p) {
        out.map[cell] = out.map[first];
        continue;
      }
      TileIndices indices;
      for (int i = 0; i < 64; ++i) indices[i] = slot[numbers[i]];
      // The flipped forms as they are needed: most cells match unflipped or not at all.
      TileIndices forms[4];
      forms[0] = indices;
      int formsMade = 1;
      const auto form = [&](int f) -> const TileIndices& {
        for (; formsMade <= f; ++formsMade) {
          forms[formsMade] = flippedKey(indices.data(), formsMade);
        }
        return forms[f];
      };
      MapEntry entry = 0;
      bool found = false;
      // A bank tile first, then one of the picture's own.
      for (int f = 0; f < flipCount && !found && reusable > 0; ++f) {
        const int hit = bankTiles.find(form(f));
        if (hit >= 0) {
          entry = static_cast<MapEntry>(bankNumber[hit]) | kFlips[f].bits;
          found = true;
        }
      }
      for (int f = 0; f < flipCount && !found; ++f) {
        const int hit = tileNumbers.find(form(f));
        if (hit >= 0) {
          entry = static_cast<MapEntry>((tileBase + hit) & kTileMask) | kFlips[f].bits;
          found = true;
        }
      }
      if (!found) {
        const int number = tileNumbers.insert(indices, added);
        if (number < room) {
          out.tiles.insert(out.tiles.end(), indices.begin(), indices.end());
        }
        entry = static_cast<MapEntry>((tileBase + number) & kTileMask);
      }
      out.map[cell] = entry | static_cast<MapEntry>((paletteBase + p) << kPaletteShift);
    }
  }
  if (tileNumbers.size() > room) {
    ConversionError e = refused(ConversionRefusal::TooManyTiles, tileNumbers.size(), room);
    e.base = tileBase;
    return failed(e);
  }
  return result;
}

}  // namespace quillet
