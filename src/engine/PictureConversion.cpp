#include "engine/PictureConversion.h"

#include <algorithm>
#include <unordered_set>

#include "engine/OrderedSlots.h"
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

// The palette entries and the indices of `choice`'s subpalettes, from paletteBase on.
PaletteLayout layoutOf(SlotChoice&& choice, const NumberedColours& n, int step, int paletteBase) {
  PaletteLayout layout;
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
  return layout;
}

// The cells' colour sets that no other holds, in order of first appearance; empty when there are
// more than `most` (or too many sets to compare).
std::vector<ColourSet> largestSets(const std::vector<ColourSet>& cellSets, int most) {
  constexpr std::size_t kMostCompared = 256;
  std::vector<ColourSet> distinct;
  std::unordered_set<ColourSet> seen;
  for (const ColourSet& set : cellSets) {
    if (set.none() || !seen.insert(set).second) continue;
    if (distinct.size() == kMostCompared) return {};
    distinct.push_back(set);
  }
  std::vector<ColourSet> largest;
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    bool held = false;
    for (std::size_t j = 0; j < distinct.size() && !held; ++j) {
      held = j != i && (distinct[i] & ~distinct[j]).none();
    }
    if (held) continue;
    if (static_cast<int>(largest.size()) == most) return {};
    largest.push_back(distinct[i]);
  }
  return largest;
}

// The layouts of the strategies asked for, each over the same packing of the cells' colours.
ConversionError layOutSubpalettes(std::vector<PaletteLayout>& layouts, const NumberedColours& n,
                                  TileFormat format, int maxSubpalettes, int paletteBase,
                                  bool flips, unsigned strategies) {
  const int step = tileFormat(format).paletteStep;
  SubpalettePacking packing = packSubpalettes(n.cellSets, step - 1, maxSubpalettes);
  const int needed = static_cast<int>(packing.subpalettes.size());
  if (needed > maxSubpalettes) {
    return refused(ConversionRefusal::TooManySubpalettes, needed, maxSubpalettes);
  }
  // The largest first, so that a picture of one subpalette's colours keeps palette number 0.
  std::stable_sort(packing.subpalettes.begin(), packing.subpalettes.end(),
                   [](const ColourSet& a, const ColourSet& b) { return a.count() > b.count(); });
  if (strategies & kShapeSharing) {
    layouts.push_back(layoutOf(chooseSharedSlots(n.cellNumbers, n.cellSets, packing.subpalettes,
                                                 step - 1, flips, maxSubpalettes),
                               n, step, paletteBase));
  }
  const struct {
    unsigned strategy;
    ColourOrder order;
  } orders[] = {{kHueOrder, ColourOrder::HueThenLightness},
                {kFirstUseOrder, ColourOrder::FirstUse}};
  for (const auto& o : orders) {
    if (!(strategies & o.strategy)) continue;
    layouts.push_back(layoutOf(orderedSlots(packing.subpalettes, n.cellSets, n.colours, o.order), n,
                               step, paletteBase));
  }
  // Ramps the packing merged, each in a subpalette of its own where there is room for them all:
  // then a pattern drawn in several ramps of one hue order is one tile.
  if (strategies & kHueOrder) {
    std::vector<ColourSet> apart = largestSets(n.cellSets, maxSubpalettes);
    if (apart.size() > packing.subpalettes.size()) {
      std::stable_sort(apart.begin(), apart.end(), [](const ColourSet& a, const ColourSet& b) {
        return a.count() > b.count();
      });
      layouts.push_back(
          layoutOf(orderedSlots(apart, n.cellSets, n.colours, ColourOrder::HueThenLightness), n,
                   step, paletteBase));
    }
  }
  return {};
}

// The bank's tiles a cell may use, by their own numbers (the first of equal ones).
struct BankTiles {
  TileKeyTable table;
  std::vector<int> number;
  std::size_t count = 0;
};

BankTiles bankTilesOf(std::span<const std::uint8_t> reusableTiles) {
  BankTiles bank;
  bank.count = reusableTiles.size() / 64;
  bank.table = TileKeyTable(bank.count);
  bool added = false;
  for (std::size_t t = 0; t < bank.count; ++t) {
    TileIndices key;
    std::copy_n(reusableTiles.data() + t * 64, 64, key.begin());
    bank.table.insert(key, added);
    if (added) bank.number.push_back(static_cast<int>(t));
  }
  return bank;
}

// Fills out's tiles and map from the cells' colour numbers through `layout`; the count of distinct
// new tiles, also those past `room` (which are not stored).
int placeTiles(const PaletteLayout& layout, const std::vector<std::uint8_t>& cellNumbers,
               const BankTiles& bank, bool flips, int room, ConvertedPicture& out) {
  const int cols = out.cols, rows = out.rows, tileBase = out.tileBase;
  const int paletteBase = out.paletteBase;
  out.map.assign(static_cast<std::size_t>(cols) * rows, 0);
  out.tiles.clear();
  const std::size_t reusable = bank.count;
  bool added = false;
  TileKeyTable tileNumbers;
  if (bank.table.find(TileIndices{}) < 0) {
    tileNumbers.insert(TileIndices{}, added);
    out.tiles.assign(64, 0);  // the blank tile
  }
  // Which stored tile a cell's indices match and under which flip: a flip undoes itself, so
  // the cell's flipped indices equal the tile that, flipped the same way, draws the cell.
  // By flippedKey's flip number: bit 0 mirrors, bit 1 turns upside down.
  const MapEntry kFlips[] = {0, kXFlipBit, kYFlipBit, kXFlipBit | kYFlipBit};
  const int flipCount = flips ? 4 : 1;

  // A cell whose colour numbers repeat an earlier cell's, in the same subpalette, takes its
  // entry: no tile added since matches them better (a tile equal to a flip of theirs would
  // itself have matched the earlier cell's tile).
  TileKeyTable cellKeys(static_cast<std::size_t>(cols) * rows);
  std::vector<int> firstCellOfKey;
  for (int cell = 0; cell < cols * rows; ++cell) {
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
      for (; formsMade <= f; ++formsMade) forms[formsMade] = flippedKey(indices.data(), formsMade);
      return forms[f];
    };
    MapEntry entry = 0;
    bool found = false;
    // A bank tile first, then one of the picture's own.
    for (int f = 0; f < flipCount && !found && reusable > 0; ++f) {
      const int hit = bank.table.find(form(f));
      if (hit >= 0) {
        entry = static_cast<MapEntry>(bank.number[hit]) | kFlips[f];
        found = true;
      }
    }
    for (int f = 0; f < flipCount && !found; ++f) {
      const int hit = tileNumbers.find(form(f));
      if (hit >= 0) {
        entry = static_cast<MapEntry>((tileBase + hit) & kTileMask) | kFlips[f];
        found = true;
      }
    }
    if (!found) {
      const int number = tileNumbers.insert(indices, added);
      if (number < room) out.tiles.insert(out.tiles.end(), indices.begin(), indices.end());
      entry = static_cast<MapEntry>((tileBase + number) & kTileMask);
    }
    out.map[cell] = entry | static_cast<MapEntry>((paletteBase + p) << kPaletteShift);
  }
  return tileNumbers.size();
}

// Converts a picture whose size is already checked.
PictureConversion convertChecked(int width, int height, std::span<const Color16> pixels,
                                 TileFormat format, const ConversionOptions& options) {
  const int step = tileFormat(format).paletteStep;
  const bool flips = options.flips && formatHasFlips(format);
  const int maxSubpalettes = std::clamp(options.maxSubpalettes, 1, kMaxSubpalettes);
  const int paletteBase = step != 0 ? std::max(options.paletteBase, 0) : 0;
  const int cols = width / 8, rows = height / 8;
  const NumberedColours n =
      numberColours(width, cols, rows, pixels.data(), step != 0 ? step : kMaxColours);
  if (n.error.kind != ConversionRefusal::None) return failed(n.error);
  std::vector<PaletteLayout> layouts;
  if (step == 0) {
    layouts.emplace_back();
    layOutOneTable(layouts.back(), n);
  } else if (ConversionError e =
                 layOutSubpalettes(layouts, n, format, maxSubpalettes, paletteBase, flips,
                                   options.strategies != 0 ? options.strategies : kAllStrategies);
             e.kind != ConversionRefusal::None) {
    return failed(e);
  }

  const int tileBase = std::max(options.tileBase, 0);
  // Counted after dedupe: every picture whose distinct tiles the map can name is taken.
  const int room = std::max(maxConvertedTiles(format) - tileBase, 0);
  const BankTiles bank = bankTilesOf(options.reusableTiles);
  // Each strategy's tiles; the fewest tiles win, then the fewest subpalettes, then the first.
  PictureConversion result;
  int bestTiles = 0;
  ConvertedPicture tried;
  for (PaletteLayout& layout : layouts) {
    tried.cols = cols;
    tried.rows = rows;
    tried.tileBase = tileBase;
    tried.paletteBase = paletteBase;
    const int tiles = placeTiles(layout, n.cellNumbers, bank, flips, room, tried);
    const bool better = &layout == &layouts.front() || tiles < bestTiles ||
                        (tiles == bestTiles && layout.count < result.picture.subpaletteCount);
    if (!better) continue;
    bestTiles = tiles;
    tried.palette = layout.palette;
    tried.subpaletteCount = layout.count;
    std::swap(result.picture, tried);
  }
  if (bestTiles > room) {
    ConversionError e = refused(ConversionRefusal::TooManyTiles, bestTiles, room);
    e.base = tileBase;
    return failed(e);
  }
  return result;
}

}  // namespace

PictureConversion convertPicture(int width, int height, std::span<const Color16> pixels,
                                 TileFormat format, const MapLimits& limits,
                                 const ConversionOptions& options) {
  const int maxSubpalettes = std::clamp(options.maxSubpalettes, 1, kMaxSubpalettes);
  const int paletteBase =
      tileFormat(format).paletteStep != 0 ? std::max(options.paletteBase, 0) : 0;
  if (paletteBase + maxSubpalettes > kMaxSubpalettes) {
    return failed(refused(ConversionRefusal::SubpalettesPastLast, paletteBase + maxSubpalettes,
                          kMaxSubpalettes));
  }
  if (ConversionError e = checkSize(width, height, pixels.size(), limits);
      e.kind != ConversionRefusal::None) {
    return failed(e);
  }
  return convertChecked(width, height, pixels, format, options);
}

PictureSetConversion convertPictures(std::span<const PictureToConvert> pictures, TileFormat format,
                                     const MapLimits& limits, const ConversionOptions& options) {
  PictureSetConversion result;
  const auto fail = [&](const ConversionError& error, int picture) {
    result.error = error;
    result.errorPicture = picture;
    return result;
  };
  const int maxSubpalettes = std::clamp(options.maxSubpalettes, 1, kMaxSubpalettes);
  const int paletteBase =
      tileFormat(format).paletteStep != 0 ? std::max(options.paletteBase, 0) : 0;
  if (paletteBase + maxSubpalettes > kMaxSubpalettes) {
    return fail(refused(ConversionRefusal::SubpalettesPastLast, paletteBase + maxSubpalettes,
                        kMaxSubpalettes),
                -1);
  }
  if (pictures.empty()) return fail(refused(ConversionRefusal::EmptyPicture), -1);
  // Checked one by one, then stacked: the first picture's rows of cells, then the second's, each
  // as wide as the widest, the cells right of a narrower one in colour 0.
  int width = 0, height = 0;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const PictureToConvert& p = pictures[i];
    if (ConversionError e = checkSize(p.width, p.height, p.pixels.size(), limits);
        e.kind != ConversionRefusal::None) {
      return fail(e, static_cast<int>(i));
    }
    width = std::max(width, p.width);
    height += p.height;
  }
  const Color16 background = pictures.front().pixels[0];
  std::vector<Color16> stacked(static_cast<std::size_t>(width) * height, background);
  std::vector<int> firstRow;  // of each picture, in cells
  int y = 0;
  for (const PictureToConvert& p : pictures) {
    firstRow.push_back(y / 8);
    for (int row = 0; row < p.height; ++row, ++y) {
      std::copy_n(p.pixels.begin() + static_cast<std::ptrdiff_t>(row) * p.width, p.width,
                  stacked.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
  }
  PictureConversion all = convertChecked(width, height, stacked, format, options);
  if (!all.ok()) {
    int picture = -1;
    if (all.error.kind == ConversionRefusal::CellHasTooManyColours) {
      picture = 0;
      while (picture + 1 < static_cast<int>(pictures.size()) &&
             firstRow[picture + 1] <= all.error.cell.row) {
        ++picture;
      }
      all.error.cell.row -= firstRow[picture];
    }
    return fail(all.error, picture);
  }
  const int cols = width / 8;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    PictureMap map;
    map.cols = pictures[i].width / 8;
    map.rows = pictures[i].height / 8;
    for (int row = 0; row < map.rows; ++row) {
      const auto from =
          all.picture.map.begin() + static_cast<std::ptrdiff_t>(firstRow[i] + row) * cols;
      map.map.insert(map.map.end(), from, from + map.cols);
    }
    result.maps.push_back(std::move(map));
  }
  result.shared = std::move(all.picture);
  result.shared.map.clear();
  result.shared.cols = result.shared.rows = 0;
  return result;
}

}  // namespace quillet
