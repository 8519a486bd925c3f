/*
 * Builds the fixed-size tool window and turns mouse and key input into changes of the document's
 * state. Pixel changes go through editTile() to the history as undo steps, while drawing colours
 * and hover cells are written straight into the state. The document's signals then lead back to
 * repaintAll() or to a narrower refresh. A stroke begins in pixelGridPressed(), or in strokeTo()
 * when a drag enters the grid, and ends at the release, which also closes the history's gesture.
 */
#include "tileeditor/TileEditorWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "core/EditorState.h"
#include "document/EditHistory.h"
#include "document/EditorDocument.h"
#include "engine/PixelOps.h"
#include "platform/BackBitmap.h"
#include "platform/FitText.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "platform/WindowColour.h"
#include "state/HeldEditTile.h"
#include "tileeditor/EditTileOps.h"
#include "tileeditor/EditorInputs.h"
#include "tileeditor/PaintBox.h"
#include "tileeditor/PaletteEntryEdit.h"
#include "tileeditor/TileShift.h"
#include "tileeditor/ToolCursors.h"
#include "undo/PixelSteps.h"

namespace quillet {
namespace {

// Both boxes share this size: 8 tile pixels of 12 and 16 swatches of 6 each make 96. A change to
// one cell size breaks the index arithmetic unless the box still divides evenly.
constexpr int kBoxSize = 96;
constexpr int kPixelCell = 12;  // one tile pixel in pixelGrid
constexpr int kPickerCell = 6;  // one palette swatch in colourPicker
constexpr int kSwatchHeight = 20;
constexpr int kToolButton = 22;
constexpr int kWindowWidth = 260;
const QColor kWhite(255, 255, 255);

// Callers test this before dividing by a cell size. Integer division rounds towards zero, so x =
// -5 would otherwise pass for column 0, and x = 96 would run into the next row.
bool inBox(int x, int y) {
  return x >= 0 && x < kBoxSize && y >= 0 && y < kBoxSize;
}

// `p` is in box coordinates, not a cell index: (36, 12) is column 3 of row 1, which is pixel 11.
Color16 pixelAt(const EditorState& s, PixelPos p) {
  return s.editPixels[(p.y / kPixelCell) * 8 + p.x / kPixelCell];
}

// Box coordinates again, with 16 swatches to a row: (30, 12) is column 5 of row 2, entry 37.
Color16 swatchAt(const EditorState& s, PixelPos p) {
  return s.activePalette[(p.y / kPickerCell) * 16 + p.x / kPickerCell];
}

// False for the -1 that setUp() stores, which means that no cell has been hovered yet.
bool framed(PixelPos p) {
  return p.x != -1 && p.y != -1 && inBox(p.x, p.y);
}

// Moves a box's hover cell to the one under (x, y), redrawing the old cell without its frame.
// Returns the colour that the new frame derives from: the old cell's, or for the very first
// frame the colour of the cell it surrounds.
Color16 moveHover(const EditorState& s, PixelPos& hover, int cell, int x, int y,
                  Color16 (*colourAt)(const EditorState&, PixelPos), QWidget* box) {
  // Rounds down to the cell's top left corner: x = 40 with cells of 12 gives 36. The caller must
  // have checked that (x, y) is in the box.
  const PixelPos next{(x / cell) * cell, (y / cell) * cell};
  Color16 o;
  if (framed(hover)) {
    o = colourAt(s, hover);
    // update() only schedules a paint. By the time the box paints, `hover` names the new cell, so
    // the old one comes out without a frame.
    box->update(hover.x, hover.y, cell, cell);
  } else {
    o = colourAt(s, next);
  }
  hover = next;
  box->update(hover.x, hover.y, cell, cell);
  return o;
}

// A one-pixel pen draws drawRect() one pixel beyond the rectangle's width and height. Shrinking it
// by one keeps the frame inside its own cell, the only area a hover move redraws.
void drawFrame(QPainter& painter, const QRect& r, const QColor& colour) {
  painter.setPen(colour);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(r.adjusted(0, 0, -1, -1));
}

// The parent owns the button. Without focus a clicked button does not take the keyboard from the
// window, so the arrows and tool letters keep working.
QToolButton* makeButton(QWidget* parent, const char* name, const QRect& geometry,
                        const QString& caption) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(geometry);
  b->setText(caption);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace

// The order matters: buildToolButtons() sets the pointer and tooltip of pixelGrid, so the grid
// must exist by then. The controls are children of the window and are deleted with it.
TileEditorWindow::TileEditorWindow(EditorDocument& document, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint),
      document_(document),
      history_(document.history()),
      platform_(platform) {
  setObjectName(QStringLiteral("tileEditorWindow"));
  setWindowTitle("Tile Editor");
  setFixedSize(kWindowWidth, 136);
  setFocusPolicy(Qt::StrongFocus);

  auto* pixelGridBox = new PaintBox(this, QRect(0, 0, kBoxSize, kBoxSize));
  pixelGridBox->onPaint = [this](QPainter& p) { paintPixelGrid(p); };
  pixelGridBox->onMouseDown = [this](Qt::MouseButton b, int x, int y, HeldInput held) {
    pixelGridPressed(b, x, y, held.ctrl);
  };
  pixelGridBox->onMouseMove = [this](int x, int y, HeldInput held) { pixelGridMoved(x, y, held); };
  // A stroke's pixels, press to release, merge into one step.
  pixelGridBox->onPress = [this] { history_.beginGesture(); };
  // Clearing the start makes the next stroke record its own. Otherwise a drag entering the grid
  // later would draw its line from the previous stroke's first pixel.
  pixelGridBox->onRelease = [this] {
    history_.endGesture();
    strokeFrom_ = PixelPos{};
  };
  pixelGridBox->setObjectName(QStringLiteral("pixelGrid"));
  pixelGrid = pixelGridBox;

  flipTileVerticallyButton =
      makeButton(this, "flipTileVerticallyButton", QRect(96, 1, 32, 20), "Flip-Y");
  flipTileHorizontallyButton =
      makeButton(this, "flipTileHorizontallyButton", QRect(130, 1, 32, 20), "Flip-X");
  shiftLeftButton = makeButton(this, "shiftLeftButton", QRect(98, 23, 32, 24), "<<");
  shiftRightButton = makeButton(this, "shiftRightButton", QRect(130, 23, 32, 24), ">>");
  connect(flipTileVerticallyButton, &QToolButton::clicked, this, [this] { flipTileVertically(); });
  connect(flipTileHorizontallyButton, &QToolButton::clicked, this,
          [this] { flipTileHorizontally(); });
  connect(shiftLeftButton, &QToolButton::clicked, this, [this] { shiftLeft(); });
  connect(shiftRightButton, &QToolButton::clicked, this, [this] { shiftRight(); });

  // Not a tab stop and never focused, so its keys reach keyPressed like every other key.
  rotateButton = new QPushButton("Rotate Tile", this);
  rotateButton->setObjectName(QStringLiteral("rotateButton"));
  rotateButton->setGeometry(98, 49, 64, 26);
  rotateButton->setFocusPolicy(Qt::NoFocus);
  connect(rotateButton, &QPushButton::clicked, this, [this] { rotateTile(); });
  rotateButton->installEventFilter(this);

  auto* swatchesBox = new PaintBox(this, QRect(99, 76, 61, kSwatchHeight));
  // The swatches only display the two colours and take no mouse handlers, so the pointer that a
  // PaintBox hides is shown here again.
  swatchesBox->unsetCursor();
  swatchesBox->setMouseTracking(false);
  swatchesBox->onPaint = [this](QPainter& p) { paintColourSwatches(p); };
  swatchesBox->setObjectName(QStringLiteral("colourSwatches"));
  colourSwatches = swatchesBox;

  auto* pickerBox = new PaintBox(this, QRect(163, 0, kBoxSize, kBoxSize));
  pickerBox->onPaint = [this](QPainter& p) { paintColourPicker(p); };
  // The held keys are dropped: Ctrl has no special meaning in the picker, unlike in the grid.
  pickerBox->onMouseDown = [this](Qt::MouseButton b, int x, int y, HeldInput) {
    colourPickerPressed(b, x, y);
  };
  pickerBox->onMouseMove = [this](int x, int y, HeldInput held) { colourPickerMoved(x, y, held); };
  // Both presses of the double-click have also gone to colourPickerPressed(), so the entry is
  // already the left drawing colour when its dialog opens.
  pickerBox->onDoubleClick = [this](Qt::MouseButton b, int x, int y) {
    if (b == Qt::LeftButton && inBox(x, y)) {
      editPaletteEntry(document_, platform_, (y / kPickerCell) * 16 + x / kPickerCell);
    }
  };
  pickerBox->setObjectName(QStringLiteral("colourPicker"));
  pickerBox->setToolTip(areaTooltip(tileEditorInputs(), kPickerArea));
  colourPicker = pickerBox;

  attributeBitsBox = new QGroupBox("Attribute Bits", this);
  attributeBitsBox->setObjectName(QStringLiteral("attributeBitsBox"));
  attributeBitsBox->setGeometry(0, 97, 260, 39);
  buildAttributeButtons();
  buildToolButtons();
  // The captions must fit their small fixed buttons whatever the desktop's font.
  shrinkFontToFit(this, "Flip-Y", 28);
  shrinkFontToFit(this, "Priority", 38);
  shrinkFontToFit(this, "Rotate Tile", 58);

  setUp();
  followDocument();
}

// Connects the document's signals to the parts that depend on them. With `this` as the context
// object, Qt drops the connections when the window is destroyed.
void TileEditorWindow::followDocument() {
  connect(&document_, &EditorDocument::currentValueChanged, this, [this] {
    showAttributeBits();
    showMapValueCaption();
  });
  // A place or a size key shows the value it works with.
  connect(&document_, &EditorDocument::mapCellsChanged, this, [this] { showMapValueCaption(); });
  connect(&document_, &EditorDocument::mapResized, this, [this] { showMapValueCaption(); });
  // A nametable offers the 4 NES background palettes and no flip or priority bits.
  connect(&document_, &EditorDocument::mapReplaced, this, [this] { showAttributeBits(); });
  connect(&document_, &EditorDocument::editTileChanged, this, [this] { repaintAll(); });
  // The grid's tooltip tells of pixels a write-back has not yet put into the bank.
  const auto showUnwritten = [this] { showPixelGridTooltip(); };
  // The braced list deduces a single pointer type, so only signals with the same parameters can be
  // added to it.
  for (auto changed : {&EditorDocument::editTileChanged, &EditorDocument::currentValueChanged,
                       &EditorDocument::bankInUseChanged, &EditorDocument::formatChanged,
                       &EditorDocument::paletteChanged}) {
    connect(&document_, changed, this, showUnwritten);
  }
  connect(&document_, &EditorDocument::bankLoaded, this, showUnwritten);
  connect(&document_, &EditorDocument::bankWindowMoved, this, showUnwritten);
  connect(&document_, &EditorDocument::bankTilesChanged, this, showUnwritten);
  connect(&document_, &EditorDocument::paletteChanged, this, [this] { repaintAll(); });
  // The picker frames the entries of the current value's palette number in the bank's format.
  const auto updatePicker = [this] { colourPicker->update(); };
  connect(&document_, &EditorDocument::currentValueChanged, this, updatePicker);
  connect(&document_, &EditorDocument::formatChanged, this, updatePicker);
  connect(&document_, &EditorDocument::bankInUseChanged, this, updatePicker);
  connect(&document_, &EditorDocument::bankLoaded, this, updatePicker);
}

void TileEditorWindow::showPixelGridTooltip() {
  const EditorState& s = document_.state();
  // Pixels not written back come first; then the tool in use with its letter, then the mouse.
  QString tip;
  if (editTileHasUnwrittenPixels(s)) {
    tip = messageText(Message::UnwrittenPixelsHint, QString::number(s.curTile)) + QLatin1Char('\n');
  }
  const DrawingToolInfo& info = drawingToolInfo(tool_);
  tip += QStringLiteral("%1 tool (%2)\n")
             .arg(QString::fromLatin1(info.name), QKeySequence(info.key).toString());
  pixelGrid->setToolTip(tip + areaTooltip(tileEditorInputs(), kPixelGridArea));
}

// The one way by which this window changes the tile's pixels. `kind` is an EditPixelsStep::Kind
// passed as int, which keeps the step class out of the header.
void TileEditorWindow::editTile(int kind, const EditTile& after) {
  history_.push(
      std::make_unique<EditPixelsStep>(document_, static_cast<EditPixelsStep::Kind>(kind), after));
}

void TileEditorWindow::buildToolButtons() {
  auto* group = new QButtonGroup(this);
  // Exclusive, so checking one tool's button releases the one that was down before.
  group->setExclusive(true);
  for (const DrawingToolInfo& info : drawingTools()) {
    const int i = static_cast<int>(info.tool);
    // The window's 260 x 136 hold no room beside the fixed controls: the tools are chosen by
    // their letters, and the buttons stay hidden, keeping which tool is checked.
    QToolButton* b = makeButton(this, info.objectName, QRect(0, 0, kToolButton, kToolButton),
                                QString::fromLatin1(info.caption));
    b->hide();
    b->setCheckable(true);
    b->setToolTip(QStringLiteral("%1 (%2)").arg(QString::fromLatin1(info.name),
                                                QKeySequence(info.key).toString()));
    group->addButton(b);
    connect(b, &QToolButton::clicked, this, [this, tool = info.tool] { setDrawingTool(tool); });
    // Stored by the tool's enum value, not by its place in the loop, because setDrawingTool()
    // looks the button up the same way. The values must stay within the array's four places.
    toolButtons[i] = b;
  }
  toolButtons[0]->setChecked(true);
  showToolOnGrid();
}

void TileEditorWindow::showToolOnGrid() {
  // Hidden unless the user asked for the tool's shape: the cells under it are what is drawn on.
  pixelGrid->setCursor(toolPointer_ ? toolCursor(tool_) : QCursor(Qt::BlankCursor));
  showPixelGridTooltip();
}

void TileEditorWindow::setToolPointer(bool on) {
  toolPointer_ = on;
  showToolOnGrid();
}

// `tool_` is set first because showToolOnGrid() reads it for the pointer and the tooltip.
// strokeTo() reads it at each move too, so a change during a drag acts from the next move on, with
// the stroke's start kept.
void TileEditorWindow::setDrawingTool(DrawingTool tool) {
  tool_ = tool;
  QToolButton* b = toolButtons[static_cast<int>(tool)];
  const QSignalBlocker blocker(b);
  b->setChecked(true);
  showToolOnGrid();
}

void TileEditorWindow::chooseToolByKey(const QKeyEvent& event) {
  // The letter alone: with Ctrl or Alt it belongs to a menu.
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return;
  // Shift is not ruled out above, and key() gives the same code for a small and a capital letter,
  // so both choose the tool.
  if (!rowsTakeKey(tileEditorInputs(), event.key())) return;
  for (const DrawingToolInfo& info : drawingTools()) {
    if (event.key() == info.key) setDrawingTool(info.tool);
  }
}

// The hover cells live in the document's state, not in the window. Resetting them makes the first
// move take its frame colour from the cell it enters.
void TileEditorWindow::setUp() {
  EditorState& s = document_.state();
  s.pickerHover = PixelPos{-1, -1};
  s.pixelHover = PixelPos{-1, -1};
}

// The frames are switched off because their colours were derived from pixels or swatches that may
// just have changed. The move handlers switch them on again.
void TileEditorWindow::repaintAll() {
  pixelFrameShown_ = false;
  pickerFrameShown_ = false;
  pixelGrid->update();
  colourPicker->update();
  colourSwatches->update();
  showMapValueCaption();
}

void TileEditorWindow::showMapValueCaption() {
  setWindowTitle(QString::asprintf("Map Value: $%04X", document_.state().mapValue()));
}

// Draws nothing itself: the grid, picker and swatches are child widgets with their own paint
// handlers.
void TileEditorWindow::paintEvent(QPaintEvent*) {
  showMapValueCaption();
}

// Copies the 8 x 8 colours into a bitmap and enlarges them twelvefold. The frame is painted on top
// and is never part of the tile's data.
void TileEditorWindow::paintPixelGrid(QPainter& painter) {
  const EditorState& s = document_.state();
  BackBitmap& bitmap = pixelBitmap_;
  bitmap.setSize(8, 8);
  bitmap.copyFrom(s.editPixels.data(), 8);
  pixelStretch_.draw(painter, bitmap.image(), QRect(0, 0, 8, 8), kPixelCell);
  if (pixelFrameShown_) {
    const QRect cell(s.pixelHover.x, s.pixelHover.y, kPixelCell, kPixelCell);
    drawFrame(painter, cell, pixelFrameColour_);
    // A second frame one pixel further in makes the line two pixels thick, leaving 8 x 8 of the 12
    // x 12 cell visible.
    drawFrame(painter, cell.adjusted(1, 1, -1, -1), pixelFrameColour_);
  }
}

void TileEditorWindow::paintColourPicker(QPainter& painter) {
  const EditorState& s = document_.state();
  BackBitmap& bitmap = pickerBitmap_;
  bitmap.setSize(16, 16);
  bitmap.copyFrom(s.activePalette, 16);
  pickerStretch_.draw(painter, bitmap.image(), QRect(0, 0, 16, 16), kPickerCell);
  // The entries the current value's tile can show, framed white outside and black inside.
  const EntryRun run = entriesOfCurrentTile(s);
  if (run.count > 0) {
    // A run of 4 from entry 20 starts at column 4 of row 1, so its frame is at (24, 6) and 24
    // wide. The runs lie within one row because each starts at a multiple of its length and that
    // length divides 16.
    const QRect r((run.first % 16) * kPickerCell, (run.first / 16) * kPickerCell,
                  run.count * kPickerCell, kPickerCell);
    drawFrame(painter, r, kWhite);
    drawFrame(painter, r.adjusted(1, 1, -1, -1), Qt::black);
  }
  // Drawn last, so that the hover frame stays visible where it crosses the frame of the run.
  if (pickerFrameShown_) {
    drawFrame(painter, QRect(s.pickerHover.x, s.pickerHover.y, kPickerCell, kPickerCell),
              pickerFrameColour_);
  }
}

void TileEditorWindow::paintColourSwatches(QPainter& painter) {
  const EditorState& s = document_.state();
  const int h = colourSwatches->height();
  // The black ground shows through as a divider at columns 30 and 31 and as an edge at column 60
  // of the 61.
  painter.fillRect(colourSwatches->rect(), Qt::black);
  painter.fillRect(QRect(0, 0, 30, h), windowColour(s.leftColour));
  painter.fillRect(QRect(32, 0, 28, h), windowColour(s.rightColour));
}

// Any button but the left sets the right colour, the middle one included. The entry is kept beside
// the colour because two entries may hold the same colour, and the colour alone could not tell
// which was picked.
void TileEditorWindow::colourPickerPressed(Qt::MouseButton button, int x, int y) {
  if (!inBox(x, y)) return;
  EditorState& s = document_.state();
  const int entry = (y / kPickerCell) * 16 + x / kPickerCell;
  (button == Qt::LeftButton ? s.leftColour : s.rightColour) = s.activePalette[entry];
  (button == Qt::LeftButton ? s.leftEntry : s.rightEntry) = static_cast<std::int16_t>(entry);
  repaintAll();
}

void TileEditorWindow::pixelGridPressed(Qt::MouseButton button, int x, int y, bool ctrl) {
  if (!inBox(x, y)) return;
  EditorState& s = document_.state();
  Color16& pixel = s.editPixels[(y / kPixelCell) * 8 + x / kPixelCell];
  Color16& colour = button == Qt::LeftButton ? s.leftColour : s.rightColour;
  std::int16_t& entry = button == Qt::LeftButton ? s.leftEntry : s.rightEntry;
  if (ctrl) {
    // Picking changes only the drawing colour: no step is pushed and no stroke is started. The
    // entry becomes -1 because only the pixel's colour is taken over, not an index.
    colour = pixel;
    entry = -1;
    repaintAll();
    return;
  }
  // Stroke positions count tile pixels, 0 to 7, unlike pixelHover, which holds box coordinates: x
  // = 40 is stored as 3 here and as 36 there.
  strokeFrom_ = PixelPos{x / kPixelCell, y / kPixelCell};
  strokeBase_ = s.editTile();
  strokeTo(button, x, y);
}

void TileEditorWindow::strokeTo(Qt::MouseButton button, int x, int y) {
  const EditorState& s = document_.state();
  const PixelPos to{x / kPixelCell, y / kPixelCell};
  // A drag that entered the grid with a button held starts its stroke where it entered.
  if (strokeFrom_.x < 0) {
    strokeFrom_ = to;
    strokeBase_ = s.editTile();
  }
  const Color16 c = button == Qt::LeftButton ? s.leftColour : s.rightColour;
  const int entry = button == Qt::LeftButton ? s.leftEntry : s.rightEntry;
  // Indexed by the DrawingTool value, so the order must match that enum, and a new tool needs its
  // own kind here.
  static constexpr EditPixelsStep::Kind kinds[] = {
      EditPixelsStep::PaintPixels, EditPixelsStep::FillArea, EditPixelsStep::DrawLine,
      EditPixelsStep::DrawRectangle};
  const DrawingTool tool = tool_;
  const bool shape = tool == DrawingTool::Line || tool == DrawingTool::Rectangle;
  // The pixels of one stroke, press to release, make one step; a shape is drawn anew on the
  // tile as the stroke found it. The pixels drawn take the drawing colour's index.
  const EditTile base = shape ? strokeBase_ : s.editTile();
  // A line dragged from (1, 1) over (4, 2) to (6, 6) keeps only its last form, since each move
  // starts from strokeBase_. The other tools build on the current tile, so what earlier moves drew
  // remains.
  editTile(kinds[static_cast<int>(tool)],
           drawnTile(base, tool, strokeFrom_, to, c, paintIndex(s.activePalette, c, entry)));
}

void TileEditorWindow::pixelGridMoved(int x, int y, HeldInput held) {
  // A move outside the grid is ignored without ending the stroke, so a drag that leaves and
  // returns with its button held goes on from the same start.
  if (!inBox(x, y)) return;
  // A move with no button held is between strokes.
  if (!held.left && !held.right) strokeFrom_ = PixelPos{};
  // With both buttons held each one acts in turn, the right one last.
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
    if (!(b == Qt::LeftButton ? held.left : held.right)) continue;
    if (held.ctrl) {
      pixelGridPressed(b, x, y, true);
    } else {
      strokeTo(b, x, y);
    }
  }
  // Comes after the drawing or picking, because a repaintAll() on the way hides the frame. The
  // colour read here is then also the one the stroke has left.
  const Color16 o = moveHover(document_.state(), document_.state().pixelHover, kPixelCell, x, y,
                              pixelAt, pixelGrid);
  // Flipping all 16 bits gives a frame that contrasts with dark and light colours: 0x0000 turns
  // into 0xFFFF.
  pixelFrameColour_ = windowColour(o ^ 0xFFFF);
  pixelFrameShown_ = true;
  colourSwatches->update();
}

void TileEditorWindow::colourPickerMoved(int x, int y, HeldInput held) {
  if (!inBox(x, y)) return;
  // A drag with a button held keeps choosing the colour under the pointer. This runs before the
  // hover step because it ends in repaintAll(), which hides the frame.
  if (held.left) colourPickerPressed(Qt::LeftButton, x, y);
  if (held.right) colourPickerPressed(Qt::RightButton, x, y);
  const Color16 o = moveHover(document_.state(), document_.state().pickerHover, kPickerCell, x, y,
                              swatchAt, colourPicker);
  // White shows on every swatch but the near-white ones, which get their inverse.
  pickerFrameColour_ = o >= 0xFFF0 ? windowColour(o ^ 0xFFFF) : kWhite;
  // The colour above is chosen by comparing whole words: 0xFFF0 gets its inverse 0x000F, while
  // 0xFFEF still gets white.
  pickerFrameShown_ = true;
  const int entry = (y / kPickerCell) * 16 + x / kPickerCell;
  colourPicker->setToolTip(pickerEntryText(document_.state(), entry) + QLatin1Char('\n') +
                           areaTooltip(tileEditorInputs(), kPickerArea));
  colourSwatches->update();
}

// The document's own tile is not touched here: the flip yields a new tile, and editTile() pushes
// that as the step's result.
void TileEditorWindow::flipTileVertically() {
  editTile(EditPixelsStep::FlipTile, movedTile(document_.state().editTile(), [](Color16* pixels) {
             flipRotate(pixels, 8, 8, FlipFlags::FlipY);
           }));
}

void TileEditorWindow::flipTileHorizontally() {
  editTile(EditPixelsStep::FlipTile, movedTile(document_.state().editTile(), [](Color16* pixels) {
             flipRotate(pixels, 8, 8, FlipFlags::FlipX);
           }));
}

void TileEditorWindow::rotateTile() {
  editTile(EditPixelsStep::RotateTile, movedTile(document_.state().editTile(), [](Color16* pixels) {
             flipRotate(pixels, 8, 8, FlipFlags::Rotate);
           }));
}

// The flag chooses the direction, true for left. Unlike the flips, a shift is also given the
// palette in use.
void TileEditorWindow::shiftLeft() {
  const EditorState& s = document_.state();
  editTile(EditPixelsStep::ShiftTile, shiftedTile(s.editTile(), true, s.activePalette));
}

void TileEditorWindow::shiftRight() {
  const EditorState& s = document_.state();
  editTile(EditPixelsStep::ShiftTile, shiftedTile(s.editTile(), false, s.activePalette));
}

// Returns whether an arrow stepped a colour. The step is not an undo step, as it changes the
// drawing colour and no pixel.
bool TileEditorWindow::keyPressed(int key) {
  // Every key repaints the window; one outside the table changes nothing else.
  if (!rowsTakeKey(tileEditorInputs(), key)) {
    repaintAll();
    return false;
  }
  EditorState& s = document_.state();
  bool handled = true;
  switch (key) {
    // A colour set by the keys is painted with its first index in the palette.
    case Qt::Key_Up:
      // Steps the packed colour word, not a brightness, so a borrow can cross from one component
      // into the next: 0x0800 becomes 0x07FF. Below 0 it wraps round to 0xFFFF.
      s.leftColour = static_cast<Color16>(s.leftColour - 1);
      s.leftEntry = -1;
      break;
    case Qt::Key_Down:
      s.leftColour = static_cast<Color16>(s.leftColour + 1);
      s.leftEntry = -1;
      break;
    case Qt::Key_Left:
      s.rightColour = static_cast<Color16>(s.rightColour - 1);
      s.rightEntry = -1;
      break;
    case Qt::Key_Right:
      s.rightColour = static_cast<Color16>(s.rightColour + 1);
      s.rightEntry = -1;
      break;
    // Keys of the table that are not arrows end here, such as tool letters, which
    // chooseToolByKey() has dealt with before.
    default:
      handled = false;
      break;
  }
  repaintAll();
  return handled;
}

bool TileEditorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rotateButton && event->type() == QEvent::KeyPress) {
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    chooseToolByKey(*keyEvent);
    keyPressed(keyEvent->key());
    // Swallows the key whether or not it did anything. Passed on, Space would press the button and
    // rotate the tile.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Qt keeps a window open when its close event is ignored. Hiding it with hide() sends no close
// event and so still works.
void TileEditorWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
}

void TileEditorWindow::keyPressEvent(QKeyEvent* event) {
  chooseToolByKey(*event);
  keyPressed(event->key());
  // Left unaccepted even when an arrow or a letter was used, so a caller cannot tell from the
  // event whether the window acted on it.
  event->ignore();
}

}  // namespace quillet
