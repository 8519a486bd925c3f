/*
 * Carries out the tile commands of the Edit menu. Most of them take the selected cells, build a
 * new block of colour indices from them or from the clipboard, and hand both to writeAsStep, which
 * puts the change in the document's history. Copying changes no tiles and makes no step. Swapping
 * joins a tile step with a map step so that they are undone together.
 */
#include "tileviewer/TileSelectionEdits.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <algorithm>
#include <memory>

#include "document/EditorDocument.h"
#include "engine/PixelOps.h"
#include "tileviewer/SheetTiles.h"
#include "tileviewer/TileSelection.h"
#include "undo/BankSteps.h"
#include "undo/MapSteps.h"

namespace quillet {

const char* const kTileBytesMimeType = "application/x-quillet-tiles";

namespace {

// The tiles' colours as the Tile Viewer shows them, 8 x 8 pixels a tile.
QImage blockPicture(const EditorState& s, const SelectionCells& cells) {
  // Needs a selection of at least one cell, which copyTiles makes sure of. Cells without a tile
  // stay black.
  QImage image(cells.width * 8, cells.height * 8, QImage::Format_RGB32);
  image.fill(Qt::black);
  const std::vector<Color16>& pixels = s.banks[s.curBank].pixels;
  for (int k = 0; k < static_cast<int>(cells.tiles.size()); ++k) {
    const int t = cells.tiles[k];
    if (t < 0) continue;
    for (int p = 0; p < 64; ++p) {
      const Rgb888 c = expandRgb565(pixels[static_cast<std::size_t>(t) * 64 + p]);
      // k counts tiles and p the pixels within one. In a selection 4 wide, tile 5 is at column 1,
      // row 1, and its pixel 10 lands at (10, 9).
      image.setPixel((k % cells.width) * 8 + p % 8, (k / cells.width) * 8 + p / 8,
                     qRgb(c.r, c.g, c.b));
    }
  }
  return image;
}

// Writes `block` into `cells` of the bank in use as one step named `text`.
// The step that writes `block` at `cells`; none where no tile would be written.
std::unique_ptr<EditStep> writeStep(EditorDocument& document, const SelectionCells& cells,
                                    const TileBlockIndices& block, const QString& text) {
  const std::vector<int> tiles = heldTiles(cells);
  // Cells of -1 alone count as nothing to write, so no step is made for a selection wholly past
  // the bank's end.
  if (tiles.empty() || block.empty()) return nullptr;
  EditorState& s = document.state();
  // The cells and the block are captured by value because the step outlives this call and the
  // caller's locals. The state is captured by reference and belongs to the document, which must
  // outlive the step.
  return std::make_unique<WriteTilesStep>(
      document, s.curBank, tiles, [&s, cells, block] { writeBlock(s, cells, block); }, text);
}

void writeAsStep(EditorDocument& document, const SelectionCells& cells,
                 const TileBlockIndices& block, const QString& text) {
  document.history().push(writeStep(document, cells, block, text));
}

}  // namespace

TileSelectionEdits::TileSelectionEdits(EditorDocument& document, QObject* parent)
    : QObject(parent), document_(document) {}

void TileSelectionEdits::addItemsTo(QMenu* edit) {
  // Gives each item an object name, by which it can be found apart from its caption, and connects
  // it to a member function. Without keys the sequence is empty and the item has no shortcut.
  const auto add = [&](const char* name, const QString& caption, void (TileSelectionEdits::*run)(),
                       const QKeySequence& keys = {}) {
    QAction* a = edit->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(keys);
    a->setShortcutContext(Qt::ApplicationShortcut);
    connect(a, &QAction::triggered, this, run);
  };
  edit->addSeparator();
  add("copyTilesAction", QStringLiteral("&Copy tiles"), &TileSelectionEdits::copyTiles,
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  add("pasteTilesAction", QStringLiteral("&Paste tiles"), &TileSelectionEdits::pasteTiles,
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
  add("flipTilesHorizontallyAction", QStringLiteral("Flip tiles &horizontally"),
      &TileSelectionEdits::flipTilesHorizontally);
  add("flipTilesVerticallyAction", QStringLiteral("Flip tiles &vertically"),
      &TileSelectionEdits::flipTilesVertically);
  add("rotateTilesAction", QStringLiteral("R&otate tiles"), &TileSelectionEdits::rotateTiles);
  add("clearTilesAction", QStringLiteral("C&lear tiles"), &TileSelectionEdits::clearTiles);
  add("swapTilesAction", QStringLiteral("S&wap current and framed tiles"),
      &TileSelectionEdits::swapTiles);
}

void TileSelectionEdits::copyTiles() {
  const EditorState& s = document_.state();
  const SelectionCells cells = selectionCells(s);
  if (cells.tiles.empty()) return;
  const std::vector<std::uint8_t> bytes =
      blockBytes(readBlock(s, cells), static_cast<TileFormat>(s.banks[s.curBank].format));
  auto* data = new QMimeData;
  // The picture is for programs that take images; pasteTiles reads only the raw bytes, since
  // colours alone do not tell which index a pixel had.
  data->setImageData(blockPicture(s, cells));
  data->setData(QString::fromLatin1(kTileBytesMimeType),
                QByteArray(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<qsizetype>(bytes.size())));
  // The clipboard takes ownership of the data object, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(data);
}

void TileSelectionEdits::pasteTiles() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return;
  const QByteArray bytes = data->data(QString::fromLatin1(kTileBytesMimeType));
  // When the clipboard has no such type the array is empty, and parsing then gives an empty block.
  // The bytes are decoded by the format stored with them, while writing encodes the indices in the
  // format of the bank in use, so the two formats need not be the same.
  const TileBlockIndices block =
      parseBlockBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                      static_cast<std::size_t>(bytes.size()));
  if (block.empty()) return;
  // At the framed cell, as wide and high as the copied block: what runs past the sheet's edges
  // or the bank's end is left out.
  const SelectionCells cells = cellsAt(document_.state(), block.width, block.height);
  writeAsStep(document_, cells, block, QStringLiteral("Paste Tiles"));
}

void TileSelectionEdits::flipTilesHorizontally() {
  const SelectionCells cells = selectionCells(document_.state());
  // The block is read and turned before the step is made, so the step holds finished indices and
  // does not turn the tiles again when it writes.
  writeAsStep(document_, cells,
              turnBlock(readBlock(document_.state(), cells), BlockTurn::FlipHorizontally),
              QStringLiteral("Flip Tiles"));
}

void TileSelectionEdits::flipTilesVertically() {
  const SelectionCells cells = selectionCells(document_.state());
  writeAsStep(document_, cells,
              turnBlock(readBlock(document_.state(), cells), BlockTurn::FlipVertically),
              QStringLiteral("Flip Tiles"));
}

void TileSelectionEdits::rotateTiles() {
  EditorState& s = document_.state();
  const SelectionCells cells = selectionCells(s);
  const TileBlockIndices turned = turnBlock(readBlock(s, cells), BlockTurn::RotateClockwise);
  // The turned block at the same framed cell, its width and height changed places.
  writeAsStep(document_, cellsAt(s, turned.width, turned.height), turned,
              QStringLiteral("Rotate Tiles"));
}

void TileSelectionEdits::clearTiles() {
  const SelectionCells cells = selectionCells(document_.state());
  // With no framed cell this block has no width or height, and writeStep then makes no step.
  TileBlockIndices zero{cells.width, cells.height,
                        std::vector<std::uint8_t>(cells.tiles.size() * 64, 0)};
  writeAsStep(document_, cells, zero, QStringLiteral("Clear Tiles"));
}

void TileSelectionEdits::swapTiles() {
  EditorState& s = document_.state();
  const SelectionCells framed = cellsAt(s, 1, 1);
  if (framed.tiles.empty() || framed.tiles[0] < 0) return;
  const int a = s.curTile, b = framed.tiles[0];
  // Both must be tiles a map entry can name, or the map could not keep its picture.
  if (a == b || a > kTileMask || b > kTileMask || !bankHoldsTile(s, s.curBank, a)) return;
  // A made-up selection of two cells side by side lets readBlock and writeBlock handle two tiles
  // that may lie anywhere in the bank.
  const SelectionCells both{2, 1, {a, b}};
  const TileBlockIndices was = readBlock(s, both);
  TileBlockIndices swapped = was;
  // The first 64 indices are those of a and the last 64 those of b, so exchanging the halves gives
  // each tile the other's picture.
  std::copy(was.indices.begin() + 64, was.indices.end(), swapped.indices.begin());
  std::copy(was.indices.begin(), was.indices.begin() + 64, swapped.indices.begin() + 64);
  if (swapped.indices == was.indices) return;  // equal tiles: nothing would change

  // The cells that draw either tile draw the other, named as the map's kind names it; cells its
  // file does not hold draw neither, and one the entry cannot name the other in stays.
  auto map = std::make_unique<PlaceTilesStep>(document_);
  const MapKindRules& kind = document_.mapKind();
  const TileMap& m = s.mainMap;
  for (int r = 0; r < m.rows; ++r) {
    for (int c = 0; c < m.cols; ++c) {
      const std::size_t index = static_cast<std::size_t>(r) * m.cols + c;
      const MapEntry e = m.entries[index];
      const int tile = kind.bankTileOf(e);
      if ((tile != a && tile != b) || !kind.holdsCell(index)) continue;
      // Only the tile is replaced; the entry's attribute bits are passed on. With a = 5 and b = 9,
      // a cell drawing 5 gets an entry for 9, and one drawing 9 gets an entry for 5.
      if (const std::optional<MapEntry> swappedEntry =
              kind.entryFor(tile == a ? b : a, e & kAttrMask)) {
        map->write(c, r, *swappedEntry);
      }
    }
  }
  const QString text = QStringLiteral("Swap Tiles");
  std::vector<std::unique_ptr<EditStep>> steps;
  // Both tiles are known to be held here, so this step is not null.
  steps.push_back(writeStep(document_, both, swapped, text));
  steps.push_back(std::move(map));
  // The two steps go in as one, because undoing the tiles without the map would leave the map with
  // the wrong pictures.
  document_.history().pushTogether(text, std::move(steps));
}

}  // namespace quillet
