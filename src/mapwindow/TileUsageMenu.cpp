// Edit > "Replace tile in map..." and "Remove duplicate tiles": each one step of the history.
#include <algorithm>
#include <memory>

#include "core/EditorState.h"
#include "document/EditorDocument.h"
#include "engine/TileCodec.h"
#include "engine/TileUsage.h"
#include "formats/OffsetText.h"
#include "mapwindow/MapWindow.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "tileviewer/SheetTiles.h"
#include "undo/TileUsageSteps.h"

namespace quillet {
namespace {

// A tile number typed in decimal or in hexadecimal with $ or 0x, 0-1023; nothing, after its
// notice, for any other text.
std::optional<int> tileNumberOf(Platform& platform, const QString& text) {
  const std::optional<std::uint64_t> n = parseFileOffset(text.trimmed().toStdString());
  if (!n || *n > 0x03FF) {
    platform.notice(messageWith(Message::ReplaceTileInvalid, {text, QStringLiteral("1023")}));
    return std::nullopt;
  }
  return static_cast<int>(*n);
}

// The dialog's first answers: the tile framed in the Tile Viewer as the one to replace, the
// current tile as the one to put in its place.
std::vector<TextField> replaceFields(const EditorState& s) {
  int framed = s.curTile;
  const CellPos at = s.viewerCursor;
  if (at.col >= 0 && at.row >= 0 && s.bankLoaded(s.curBank)) {
    const int tile = sheetTileAt(s, at.col, at.row);
    if (bankHoldsTile(s, s.curBank, tile)) framed = tile;
  }
  const auto number = [](int tile) { return QString::number(std::clamp(tile, 0, 0x03FF)); };
  return {{messageText(Message::ReplaceTileFromPrompt), number(framed)},
          {messageText(Message::ReplaceTileToPrompt), number(s.curTile)}};
}

// Drops the cells the map's file does not hold: they show the background, so no tile of theirs
// is replaced, and a write would make them the file's.
void keepFileCells(const MapKindRules& kind, std::vector<std::int32_t>& cells,
                   std::vector<MapEntry>& after) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!kind.holdsCell(static_cast<std::size_t>(cells[i]))) continue;
    cells[kept] = cells[i];
    after[kept] = after[i];
    ++kept;
  }
  cells.resize(kept);
  after.resize(kept);
}

}  // namespace

void MapWindow::replaceTileInMap() {
  const std::optional<QStringList> texts = platform_.askTexts(
      messageText(Message::ReplaceTileCaption), replaceFields(document_.state()));
  if (!texts || texts->size() != 2) return;
  const std::optional<int> from = tileNumberOf(platform_, (*texts)[0]);
  if (!from) return;
  const std::optional<int> to = tileNumberOf(platform_, (*texts)[1]);
  if (!to) return;
  const std::vector<MapEntry>& entries = document_.state().mainMap.entries;
  std::vector<MapEntry> after;
  std::vector<std::int32_t> cells =
      replaceTileNumber(entries.data(), entries.size(), *from, *to, after);
  keepFileCells(document_.mapKind(), cells, after);
  std::vector<MapEntry> before;
  before.reserve(cells.size());
  for (const std::int32_t i : cells) before.push_back(entries[static_cast<std::size_t>(i)]);
  const auto count = static_cast<qsizetype>(cells.size());
  document_.history().push(std::make_unique<RewriteTilesStep>(
      document_, QStringLiteral("Replace Tile"), document_.state().curBank, std::move(cells),
      std::move(before), std::move(after)));
  showPointerText(
      messageWith(Message::ReplaceTileDone,
                  {QString::number(count), QString::number(*from), QString::number(*to)}));
}

void MapWindow::removeDuplicateTiles() {
  const EditorState& s = document_.state();
  const int b = s.curBank;
  if (!s.bankLoaded(b)) return;
  const Bank& bank = s.banks[b];
  const auto format = static_cast<TileFormat>(bank.format);
  const int tiles = bank.pixelCount / 64;
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(tiles) * 64);
  decodeTileIndices(bank.tileData.data(), bank.bytes, format, indices.data());
  // The SNES's map entries mirror tiles; Mode 7's and the NES's do not.
  const bool underFlips =
      format == SnesTwoBitplane || format == SnesFourBitplane || format == SnesEightBitplane;
  const TileFold fold = foldEqualTiles(indices.data(), tiles, underFlips);
  if (fold.removed() > 0) {
    const std::size_t step = tileFormat(format).bytesPerTile;
    std::vector<std::uint8_t> bytes = bank.tileData;
    for (std::size_t k = 0; k < fold.kept.size(); ++k) {
      std::copy_n(bank.tileData.begin() + static_cast<std::ptrdiff_t>(fold.kept[k] * step), step,
                  bytes.begin() + static_cast<std::ptrdiff_t>(k * step));
    }
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(fold.kept.size() * step),
              bytes.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(tiles) * step),
              0);
    std::vector<std::int32_t> cells;
    std::vector<MapEntry> before, after;
    const std::vector<MapEntry>& entries = s.mainMap.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (!document_.mapKind().holdsCell(i)) continue;  // as in replaceTileInMap
      const MapEntry e = foldedEntry(entries[i], fold);
      if (e == entries[i]) continue;
      cells.push_back(static_cast<std::int32_t>(i));
      before.push_back(entries[i]);
      after.push_back(e);
    }
    document_.history().push(std::make_unique<RewriteTilesStep>(
        document_, QStringLiteral("Remove Duplicate Tiles"), b, std::move(cells), std::move(before),
        std::move(after), bank.tileData, std::move(bytes)));
  }
  showPointerText(messageWith(Message::DuplicatesRemoved, {QString::number(fold.removed())}));
}

}  // namespace quillet
