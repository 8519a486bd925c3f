#include "tileviewer/TileViewerWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/EditorState.h"
#include "core/StatusText.h"
#include "document/EditHistory.h"
#include "document/EditorDocument.h"
#include "engine/PixelOps.h"
#include "engine/Renderer.h"
#include "formats/OffsetText.h"
#include "platform/BackBitmap.h"
#include "platform/GridLines.h"
#include "platform/MouseHints.h"
#include "platform/Platform.h"
#include "state/MapViewRendering.h"
#include "state/TileWindow.h"
#include "storage/FileIO.h"
#include "tileviewer/SheetPalette.h"
#include "tileviewer/SheetTiles.h"
#include "tileviewer/ViewerInputs.h"
#include "undo/BankSteps.h"
#include "undo/PickSteps.h"

namespace quillet {
namespace {

const QColor kFrameColour(255, 255, 255);

bool inGrid(int c, int r) {
  return c >= 0 && c < kSheetCols && r >= 0 && r < kSheetRowsShown;
}

// The bank tiles of the cells that a write-back at (c, r) covers: the block clipped at the
// sheet's edges, or the one cell.
std::vector<int> writeBackTiles(const EditorState& s, int c, int r) {
  std::vector<int> tiles;
  for (int i = 0; i < s.viewerBlock.height && r + i < kSheetRowsShown; ++i) {
    for (int j = 0; j < s.viewerBlock.width && c + j < kSheetCols; ++j) {
      tiles.push_back(sheetTileAt(s, c + j, r + i));
    }
  }
  return tiles;
}

}  // namespace

QRect TileViewerWindow::cellsRect(int c, int r, int w, int h) const {
  const int cell = cellPixels();
  return QRect(c * cell, r * cell, w * cell, h * cell);
}

TileViewerWindow::TileViewerWindow(EditorDocument& document, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint),
      document_(document),
      history_(document.history()),
      platform_(platform) {
  setObjectName(QStringLiteral("tileViewerWindow"));
  setWindowTitle("Tile Viewer");
  setFixedSize(kSheetCols * cellPixels(), kSheetCols * cellPixels());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  setAutoFillBackground(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::BlankCursor);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  showBankFormatHint();
  setUp();
  // First, so that the counts are new when the other answers tell the pointer's tile.
  followTileUses();
  followDocument();
}

void TileViewerWindow::followDocument() {
  EditorDocument* d = &document_;
  const auto bankInUseLoaded = [d] { return d->state().bankLoaded(d->state().curBank); };
  const auto clearSheet = [d] {
    EditorState& s = d->state();
    if (s.sheetBuffer.size() == static_cast<std::size_t>(kSheetPixels)) {
      fill16(s.sheetBuffer.data(), kSheetBackground, kSheetPixels);
    }
  };
  connect(d, &EditorDocument::bankLoaded, this, [this] {
    renderSheet();
    repaintAll();
    showBankCaption();
    showBankFormatHint();
    followPointerTile();
  });
  connect(d, &EditorDocument::bankFileNameChanged, this, [this](int bank) {
    if (bank == document_.state().curBank) showBankCaption();
  });
  connect(d, &EditorDocument::bankInUseChanged, this, [this, bankInUseLoaded, clearSheet] {
    showBankFormatHint();
    // An empty bank in use has no tile under the pointer, though the sheet stays as it was.
    followPointerTile();
    if (!bankInUseLoaded()) return;
    clearSheet();
    renderSheet();
    repaintAll();
    showBankCaption();
  });
  connect(d, &EditorDocument::formatChanged, this, [this, bankInUseLoaded, clearSheet] {
    showBankFormatHint();
    clearSheet();
    // Another format has other rows, and sheetScroll went back to 0.
    followPointerTile();
    if (!bankInUseLoaded()) return;
    renderSheet();
    repaintAll();
  });
  connect(d, &EditorDocument::paletteChanged, this, [this, bankInUseLoaded, clearSheet] {
    clearSheet();
    if (bankInUseLoaded()) renderSheet();
    repaintAll();
  });
  connect(d, &EditorDocument::bankTilesChanged, this, [this](int bank) {
    // A bank swapped out of use since is not on the sheet.
    if (bank != document_.state().curBank) return;
    renderSheet();
    showChanges();
  });
  connect(d, &EditorDocument::bankWindowMoved, this, [this, clearSheet](int bank) {
    EditorState& s = document_.state();
    if (bank != s.curBank) return;
    // A shorter window leaves sheet rows that nothing draws any more.
    clearSheet();
    renderSheet();
    showChanges();
    showBankCaption();
    // The tile under the pointer now lies at another file offset.
    followPointerTile();
  });
  connect(d, &EditorDocument::sheetScrolled, this, [this, clearSheet] {
    // Rows past the bank's last are not drawn: those that showed tiles before go black.
    clearSheet();
    renderSheet();
    repaintAll();
    followPointerTile();
  });
  connect(d, &EditorDocument::gridChanged, this, [this] { update(); });
  // The sheet in the current value's palette number follows the number.
  const auto followSheetPalette = [this, bankInUseLoaded] {
    if (!bankInUseLoaded() || sheetPaletteNumber(document_.state()) == sheetPaletteShown_) return;
    renderSheet();
    showChanges();
  };
  connect(d, &EditorDocument::sheetPaletteChoiceChanged, this, followSheetPalette);
  connect(d, &EditorDocument::currentValueChanged, this, followSheetPalette);
  connect(d, &EditorDocument::viewerBlockDropped, this, [this] { repaintAll(); });
}

void TileViewerWindow::setUp() {
  EditorState& s = document_.state();
  s.viewerCursor = CellPos{-1, -1};
  s.viewerBlock = BlockSize{1, 1};
}

void TileViewerWindow::repaintAll() {
  frameShown_ = false;
  update();
}

void TileViewerWindow::showFrame(const QRect& frame) {
  frame_ = frame;
  frameShown_ = true;
  update(frame);
}

void TileViewerWindow::showChanges() {
  if (frameShown_) update(frame_);
  frameShown_ = false;
  const EditorState& s = document_.state();
  if (s.sheetBuffer.size() != static_cast<std::size_t>(kSheetPixels) || !painted_.knows(zoom_)) {
    update();
    return;
  }
  // A band of eight sheet rows is one row of cells.
  painted_.forEachChange(s.sheetBuffer.data(), 8, [this](const QRect& r) {
    const int z = zoom_;
    update(QRect(r.x() * z, r.y() * z, r.width() * z, r.height() * z));
  });
}

void TileViewerWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const EditorState& s = document_.state();
  if (s.sheetBuffer.size() != static_cast<std::size_t>(kSheetPixels)) {
    painter.fillRect(event->rect() & rect(), Qt::black);
  } else {
    // Only what reaches the screen counts as painted; grab() draws a picture of its own.
    const bool toScreen = paintsToScreen(painter, *this);
    if (toScreen) painted_.beginPaint(zoom_, event->region().contains(rect()));
    BackBitmap& bitmap = bitmap_;
    bitmap.setSize(kSheetWidth, kSheetWidth);
    // Each repainted rectangle on its own: only the sheet pixels under it are copied into the
    // window's bitmap and enlarged.
    for (const QRect& dirty : event->region()) {
      const QRect area = dirty & rect();
      if (area.isEmpty()) continue;
      const QRect part(QPoint(area.left() / zoom_, area.top() / zoom_),
                       QPoint(area.right() / zoom_, area.bottom() / zoom_));
      for (int y = part.top(); y <= part.bottom(); ++y) {
        bitmap.setRow(y, s.sheetBuffer.data() + y * kSheetWidth);
      }
      stretch_.draw(painter, bitmap.image(), part, zoom_);
      if (toScreen) painted_.notePainted(s.sheetBuffer.data(), part);
    }
  }
  paintUnusedShading(painter, event->rect());
  if (s.showGrid) drawGridLines(painter, event->rect(), kSheetCols, kSheetRowsShown, cellPixels());
  if (frameShown_) {
    painter.setPen(kFrameColour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame_.adjusted(0, 0, -1, -1));
  }
}

void TileViewerWindow::mouseMovedTo(int x, int y) {
  mouseMovedTo(x, y, heldNow(platform_));
}

void TileViewerWindow::mouseMovedTo(int x, int y, HeldInput held) {
  if (!isActiveWindow()) activateWindow();
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);

  EditorState& s = document_.state();
  const int cx = x >> cellShift();
  const int cy = y >> cellShift();
  const CellPos anchor = s.viewerCursor;

  if (held.ctrl) {
    // The framed cell stays put and is the block's top-left tile; with no cell framed yet
    // there is nothing to grow from.
    if (anchor.col < 0 || anchor.row < 0) return;
    const int bw = cx - anchor.col + 1;
    const int bh = cy - anchor.row + 1;
    if (bw < 1 || bh < 1) return;
    s.viewerBlock = BlockSize{bw, bh};
    repaintAll();
    showFrame(cellsRect(anchor.col, anchor.row, bw, bh));
    return;
  }

  showPointerTile(cx, cy);
  const QRect newFrame = cellsRect(cx, cy, s.viewerBlock.width, s.viewerBlock.height);
  if (held.left) mousePressedAt(Qt::LeftButton, x, y);
  if (held.right) mousePressedAt(Qt::RightButton, x, y);
  if (!inGrid(cx, cy)) return;
  // Moving the frame redraws the old frame's area from the sheet, not the whole window.
  if (s.viewerCursor.col != -1 && s.viewerCursor.row != -1) {
    update(cellsRect(s.viewerCursor.col, s.viewerCursor.row, s.viewerBlock.width,
                     s.viewerBlock.height));
  }
  showFrame(newFrame);
  s.viewerCursor = CellPos{cx, cy};
}

void TileViewerWindow::mousePressedAt(Qt::MouseButton button, int x, int y) {
  EditorState& s = document_.state();
  const int c = x >> cellShift();
  const int r = y >> cellShift();
  if (!s.bankLoaded(s.curBank) || !inGrid(c, r)) return;
  // A cell past the bank's decoded tiles is ignored; so are the cells right of and below it.
  const int tile = sheetTileAt(s, c, r);
  if (!bankHoldsTile(s, s.curBank, tile)) return;

  if (button == Qt::LeftButton) {
    // The two windows' block selections exclude each other.
    if (s.mapBlock.larger()) document_.dropMapBlock();
    if (s.viewerBlock.larger()) copySheetBlock(s, c, r);
    EditTile picked;
    copyBankTile(s, tile, picked);
    history_.push(
        std::make_unique<PickTileStep>(document_, static_cast<std::uint16_t>(tile), 0, &picked));
    return;
  }

  // The step notes the tiles a write-back at (c, r) may write, and their bytes, then makes it.
  const int bank = s.curBank;
  history_.push(
      std::make_unique<WriteTilesStep>(document_, bank, writeBackTiles(s, c, r), [&s, c, r, tile] {
        if (s.viewerBlock.larger()) {
          pasteSheetBlock(s, c, r);
        }
        copyEditorToTile(s, tile);
        encodeWrittenTiles(s, c, r);
      }));
}

void TileViewerWindow::showBankFormatHint() {
  const EditorState& s = document_.state();
  setToolTip(bankFormatHint(s.curBank, s.banks[s.curBank].format) + QLatin1Char('\n') +
             areaTooltip(tileViewerInputs(), kViewerArea));
}

void TileViewerWindow::showPointerTile(int c, int r) {
  pointerCell_ = CellPos{c, r};
  pointerText_ = pointerTileText(c, r);
  emit pointerTextChanged(pointerText_);
}

void TileViewerWindow::leaveEvent(QEvent* event) {
  // The status line belongs to where the pointer went: a map edit then counts nothing for it.
  pointerCell_ = CellPos{-1, -1};
  QWidget::leaveEvent(event);
}

void TileViewerWindow::followPointerTile() {
  if (pointerCell_.col == -1) return;
  pointerText_ = pointerTileText(pointerCell_.col, pointerCell_.row);
  emit pointerTextFollowed(pointerText_);
}

QString TileViewerWindow::pointerTileText(int c, int r) {
  const EditorState& s = document_.state();
  const int row = r + s.sheetScroll;
  const bool onTile = s.bankLoaded(s.curBank) && inGrid(c, r) && row < s.banks[s.curBank].rows;
  if (!onTile) return QString();
  const int tile = row * kSheetCols + c;
  QString text = QString::fromStdString(tileStatusText(tile));
  // Where the caption tells the window's offset, the tile's own file offset follows.
  if (bankShowsOffsets(s, s.curBank)) {
    text += " @ " + QString::fromStdString(offsetText(tileFileOffset(s, s.curBank, tile)));
  }
  // How many map cells draw it, for a tile the bank holds.
  if (bankHoldsTile(s, s.curBank, tile)) {
    text += ", " + QString::fromStdString(tileUsesText(uses_.of(s, document_.mapKind(), tile)));
  }
  return text;
}

bool TileViewerWindow::keyPressed(int key) {
  if (!rowsTakeKey(tileViewerInputs(), key)) return false;
  EditorState& s = document_.state();
  const int rows = s.banks[s.curBank].rows;
  int scroll = s.sheetScroll;
  switch (key) {
    case Qt::Key_PageUp:
      if (scroll - 16 >= 0) scroll -= 16;
      break;
    case Qt::Key_PageDown:
      if (scroll + 16 < rows) scroll += 16;
      break;
    case Qt::Key_Up:
      if (scroll != 0) scroll -= 1;
      break;
    case Qt::Key_Down:
      if (scroll + 1 < rows) scroll += 1;
      break;
    default:
      return false;
  }
  document_.scrollSheet(scroll);
  return true;
}

void TileViewerWindow::renderSheet() {
  EditorState& s = document_.state();
  if (s.sheetBuffer.size() != static_cast<std::size_t>(kSheetPixels)) return;
  renderTileMap(s.sheetBuffer.data(), s.banks[s.curBank], kSheetWidth, SheetMode, tileSourceOf(s));
  sheetPaletteShown_ = sheetPaletteNumber(s);
  colourSheet(s, sheetPaletteShown_);
}

void TileViewerWindow::showBankCaption() {
  const EditorState& s = document_.state();
  QString caption = "Tile Viewer [File #" + QString::number(s.curBank + 1) + "] - " +
                    QString::fromStdString(fileNamePart(s.banks[s.curBank].fileName));
  if (bankShowsOffsets(s, s.curBank)) {
    caption += " @ " + QString::fromStdString(offsetText(s.banks[s.curBank].offset));
  }
  setWindowTitle(caption);
}

void TileViewerWindow::mousePressEvent(QMouseEvent* event) {
  // A press begins the gesture whose drag steps merge, its release ends it.
  history_.beginGesture();
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton ||
      event->button() == Qt::MiddleButton) {
    mousePressedAt(event->button(), p.x(), p.y());
  }
}

void TileViewerWindow::mouseReleaseEvent(QMouseEvent*) {
  history_.endGesture();
}

void TileViewerWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  mouseMovedTo(p.x(), p.y(), heldInputOf(*event));
}

void TileViewerWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
}

void TileViewerWindow::keyPressEvent(QKeyEvent* event) {
  if (moveBankWindowByKey(event->key(), event->modifiers())) {
    event->accept();
    return;
  }
  keyPressed(event->key());
  event->accept();
}

}  // namespace quillet
