/*
 * Shows one 8 x 8 tile enlarged beside the 256-colour picker and edits the shared state that
 * editor() returns. Mouse presses and drags pick a colour or write a pixel, and the buttons change
 * the whole tile. Each change of pixels is wrapped in an EditPixelsStep that is made before it,
 * finished after it and then recorded. FormPaint follows each change and hides the hover frames,
 * which the move handlers switch on again afterwards.
 */
#include "tileeditor/TMiniForm.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "core/EditorState.h"
#include "engine/PixelOps.h"
#include "platform/BackBitmap.h"
#include "platform/EditorWindows.h"
#include "platform/FitText.h"
#include "platform/Platform.h"
#include "tileeditor/PaintBox.h"
#include "tileeditor/TileShift.h"
#include "undo/EditHistory.h"
#include "undo/PixelSteps.h"

namespace quillet {
namespace {

constexpr int kBoxSize = 96;
constexpr int kPixelCell = 12;  // one tile pixel in ChrPic
constexpr int kPickerCell = 6;  // one palette swatch in ColPic
constexpr int kSwatchHeight = 20;
const QColor kWhite(255, 255, 255);

// The box is 8 cells of 12 or 16 cells of 6, so this one test guards both the tile and the picker.
// Positions that pass give indices of 0 to 63 and 0 to 255.
bool inBox(int x, int y) {
  return x >= 0 && x < kBoxSize && y >= 0 && y < kBoxSize;
}

QColor windowColour(Color16 c) {
  // The window colour has red in its lowest byte, so the channels are taken from the low end up.
  const std::uint32_t w = toWindowColour(c);
  return QColor(w & 0xFF, (w >> 8) & 0xFF, (w >> 16) & 0xFF);
}

Color16 pixelAt(const EditorState& s, PixelPos p) {
  // Positions are in box pixels: (30, 50) is column 2 of row 4, element 34.
  return s.editPixels[(p.y / kPixelCell) * 8 + p.x / kPixelCell];
}

Color16 swatchAt(const EditorState& s, PixelPos p) {
  // Sixteen swatches a row: (20, 40) is column 3 of row 6, entry 99.
  return s.activePalette[(p.y / kPickerCell) * 16 + p.x / kPickerCell];
}

bool framed(PixelPos p) {
  // A coordinate of -1 means that no cell has been framed yet.
  return p.x != -1 && p.y != -1 && inBox(p.x, p.y);
}

// Moves a box's hover cell to the one under (x, y), redrawing the old cell without its frame.
// Returns the colour that the new frame derives from: the old cell's, or for the very first
// frame the colour of the cell it surrounds.
Color16 moveHover(PixelPos& hover, int cell, int x, int y,
                  Color16 (*colourAt)(const EditorState&, PixelPos), QWidget* box) {
  const EditorState& s = editor();
  // Rounds down to the cell's corner, so that the hover position can serve as a rectangle's
  // origin: with cells of 12, x 30 becomes 24.
  const PixelPos next{(x / cell) * cell, (y / cell) * cell};
  Color16 o;
  if (framed(hover)) {
    // Must be read before `hover` is overwritten below.
    o = colourAt(s, hover);
    box->update(hover.x, hover.y, cell, cell);
  } else {
    o = colourAt(s, next);
  }
  hover = next;
  box->update(hover.x, hover.y, cell, cell);
  return o;
}

void drawFrame(QPainter& painter, const QRect& r, const QColor& colour) {
  painter.setPen(colour);
  painter.setBrush(Qt::NoBrush);
  // Qt's one-pixel outline reaches one pixel past the rectangle's width and height. Without the
  // shrinking, the frame would spill into the next cell and stay there when only this cell is
  // redrawn.
  painter.drawRect(r.adjusted(0, 0, -1, -1));
}

QToolButton* makeButton(QWidget* parent, const QRect& geometry, const QString& caption) {
  auto* b = new QToolButton(parent);
  b->setGeometry(geometry);
  b->setText(caption);
  // A click must not take the focus, or the arrow keys would stop reaching the form.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// A tile operation on editPixels as one undoable step, then the repaint.
template <class F>
void editTile(EditPixelsStep::Kind kind, F operation) {
  // Made while the old pixels are still in place and finished once the new ones are, so the order
  // of these three lines matters.
  auto step = std::make_unique<EditPixelsStep>(kind);
  operation();
  step->finish();
  // A free function has no form of its own, so it takes the registered one, which may be null.
  if (TMiniForm* mini = windows().miniForm) mini->FormPaint();
  recordStep(std::move(step));
}

}  // namespace

TMiniForm::TMiniForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint) {
  setWindowTitle("Tile Editor");
  setFixedSize(260, 136);
  setFocusPolicy(Qt::StrongFocus);

  // The form is the Qt parent of its boxes and buttons and deletes them, so the plain pointers own
  // nothing and the callbacks' `this` outlives them.
  auto* chrPic = new PaintBox(this, QRect(0, 0, kBoxSize, kBoxSize));
  chrPic->onPaint = [this](QPainter& p) { paintChrPic(p); };
  chrPic->onMouseDown = [this](Qt::MouseButton b, int x, int y) { ChrPicMouseDown(b, x, y); };
  chrPic->onMouseMove = [this](int x, int y) { ChrPicMouseMove(x, y); };
  ChrPic = chrPic;

  FlipY = makeButton(this, QRect(96, 1, 32, 20), "Flip-Y");
  FlipX = makeButton(this, QRect(130, 1, 32, 20), "Flip-X");
  ShfLeft = makeButton(this, QRect(98, 23, 32, 24), "<<");
  ShfRight = makeButton(this, QRect(130, 23, 32, 24), ">>");
  connect(FlipY, &QToolButton::clicked, this, [this] { FlipYClick(); });
  connect(FlipX, &QToolButton::clicked, this, [this] { FlipXClick(); });
  connect(ShfLeft, &QToolButton::clicked, this, [this] { ShfLeftClick(); });
  connect(ShfRight, &QToolButton::clicked, this, [this] { ShfRightClick(); });

  // Not a tab stop and never focused, so its keys reach FormKeyDown like every other key.
  Button1 = new QPushButton("Rotate Tile", this);
  Button1->setGeometry(98, 49, 64, 26);
  Button1->setFocusPolicy(Qt::NoFocus);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  // Sends key presses on the button through eventFilter first.
  Button1->installEventFilter(this);

  auto* rCol = new PaintBox(this, QRect(99, 76, 61, kSwatchHeight));
  // The swatches only show colours, so they get back the normal pointer and need no moves without
  // a button.
  rCol->unsetCursor();
  rCol->setMouseTracking(false);
  rCol->onPaint = [this](QPainter& p) { paintRCol(p); };
  RCol = rCol;

  auto* colPic = new PaintBox(this, QRect(163, 0, kBoxSize, kBoxSize));
  colPic->onPaint = [this](QPainter& p) { paintColPic(p); };
  colPic->onMouseDown = [this](Qt::MouseButton b, int x, int y) { ColPicMouseDown(b, x, y); };
  colPic->onMouseMove = [this](int x, int y) { ColPicMouseMove(x, y); };
  ColPic = colPic;

  GroupBox1 = new QGroupBox("Attribute Bits", this);
  GroupBox1->setGeometry(0, 97, 260, 39);
  buildAttributeButtons();
  // The captions must fit their small fixed buttons whatever the desktop's font.
  shrinkFontToFit(this, "Flip-Y", 28);
  shrinkFontToFit(this, "Priority", 38);
  shrinkFontToFit(this, "Rotate Tile", 58);

  // From here on editTile can find the form to repaint.
  windows().miniForm = this;
  FormCreate();
}

TMiniForm::~TMiniForm() {
  // Clears the entry only while it still names this form, so another form registered since is
  // kept.
  if (windows().miniForm == this) windows().miniForm = nullptr;
}

void TMiniForm::FormCreate() {
  EditorState& s = editor();
  // No cell is framed yet; the first move in each box then takes its frame colour from the cell it
  // enters.
  s.pickerHover = PixelPos{-1, -1};
  s.pixelHover = PixelPos{-1, -1};
}

void TMiniForm::FormPaint() {
  // update() only asks for a later paint. A move handler that sets the flag again before that
  // paint still gets its frame drawn.
  pixelFrameShown_ = false;
  pickerFrameShown_ = false;
  ChrPic->update();
  ColPic->update();
  RCol->update();
  showMapValueCaption();
}

void TMiniForm::showMapValueCaption() {
  setWindowTitle(QString::asprintf("Map Value: $%04X", editor().mapValue()));
}

void TMiniForm::paintEvent(QPaintEvent*) {
  showMapValueCaption();
}

void TMiniForm::paintChrPic(QPainter& painter) {
  const EditorState& s = editor();
  BackBitmap& bitmap = backBitmap();
  // paintColPic uses the same bitmap at 16 x 16, so the size is set on each paint.
  bitmap.setSize(8, 8);
  bitmap.copyFrom(s.editPixels.data(), 8);
  pixelStretch_.draw(painter, bitmap.image(), QRect(0, 0, 8, 8), kPixelCell);
  if (pixelFrameShown_) {
    // The hover position is already the cell's corner in box pixels and needs no scaling.
    const QRect cell(s.pixelHover.x, s.pixelHover.y, kPixelCell, kPixelCell);
    drawFrame(painter, cell, pixelFrameColour_);
    // A second outline one pixel further in makes the frame two pixels thick.
    drawFrame(painter, cell.adjusted(1, 1, -1, -1), pixelFrameColour_);
  }
}

void TMiniForm::paintColPic(QPainter& painter) {
  const EditorState& s = editor();
  BackBitmap& bitmap = backBitmap();
  bitmap.setSize(16, 16);
  bitmap.copyFrom(s.activePalette, 16);
  pickerStretch_.draw(painter, bitmap.image(), QRect(0, 0, 16, 16), kPickerCell);
  if (pickerFrameShown_) {
    drawFrame(painter, QRect(s.pickerHover.x, s.pickerHover.y, kPickerCell, kPickerCell),
              pickerFrameColour_);
  }
}

void TMiniForm::paintRCol(QPainter& painter) {
  const EditorState& s = editor();
  const int h = RCol->height();
  // The black shows through as the divider: the colours cover 0-29 and 32-59 of the 61 pixels.
  painter.fillRect(RCol->rect(), Qt::black);
  painter.fillRect(QRect(0, 0, 30, h), windowColour(s.leftColour));
  painter.fillRect(QRect(32, 0, 28, h), windowColour(s.rightColour));
}

void TMiniForm::ColPicMouseDown(Qt::MouseButton button, int x, int y) {
  if (!inBox(x, y)) return;
  EditorState& s = editor();
  const Color16 c = s.activePalette[(y / kPickerCell) * 16 + x / kPickerCell];
  (button == Qt::LeftButton ? s.leftColour : s.rightColour) = c;
  FormPaint();
}

void TMiniForm::ChrPicMouseDown(Qt::MouseButton button, int x, int y) {
  if (!inBox(x, y)) return;
  EditorState& s = editor();
  // Both are references into the state, so the assignments below change the tile or the drawing
  // colour itself.
  Color16& pixel = s.editPixels[(y / kPixelCell) * 8 + x / kPixelCell];
  Color16& colour = button == Qt::LeftButton ? s.leftColour : s.rightColour;
  // Taking a colour leaves the tile alone, so no step is made.
  if (platform().ctrlHeld()) {
    colour = pixel;
    FormPaint();
    return;
  }
  // The pixels of one stroke, press to release, make one step.
  auto step = std::make_unique<EditPixelsStep>(EditPixelsStep::PaintPixels);
  pixel = colour;
  step->finish();
  FormPaint();
  recordStep(std::move(step));
}

void TMiniForm::ChrPicMouseMove(int x, int y) {
  if (!inBox(x, y)) return;
  // A drag is the press repeated on each move. With both buttons held the right one acts last, and
  // its colour stays.
  if (platform().leftButtonHeld()) ChrPicMouseDown(Qt::LeftButton, x, y);
  if (platform().rightButtonHeld()) ChrPicMouseDown(Qt::RightButton, x, y);
  // Comes after the presses, because their FormPaint hides the frame that is switched on below.
  const Color16 o = moveHover(editor().pixelHover, kPixelCell, x, y, pixelAt, ChrPic);
  // Inverts all 16 bits, so black gets a white frame and white a black one.
  pixelFrameColour_ = windowColour(o ^ 0xFFFF);
  pixelFrameShown_ = true;
  RCol->update();
}

void TMiniForm::ColPicMouseMove(int x, int y) {
  if (!inBox(x, y)) return;
  if (platform().leftButtonHeld()) ColPicMouseDown(Qt::LeftButton, x, y);
  if (platform().rightButtonHeld()) ColPicMouseDown(Qt::RightButton, x, y);
  const Color16 o = moveHover(editor().pickerHover, kPickerCell, x, y, swatchAt, ColPic);
  // White shows on every swatch but the near-white ones, which get their inverse.
  pickerFrameColour_ = o >= 0xFFF0 ? windowColour(o ^ 0xFFFF) : kWhite;
  pickerFrameShown_ = true;
  RCol->update();
}

void TMiniForm::FlipYClick() {
  // The operation works in place on the 64 pixels; editTile adds the step and the repaint.
  editTile(EditPixelsStep::FlipTile,
           [] { flipRotate(editor().editPixels.data(), 8, 8, FlipFlags::FlipY); });
}

void TMiniForm::FlipXClick() {
  editTile(EditPixelsStep::FlipTile,
           [] { flipRotate(editor().editPixels.data(), 8, 8, FlipFlags::FlipX); });
}

void TMiniForm::Button1Click() {
  editTile(EditPixelsStep::RotateTile,
           [] { flipRotate(editor().editPixels.data(), 8, 8, FlipFlags::Rotate); });
}

void TMiniForm::ShfLeftClick() {
  editTile(EditPixelsStep::ShiftTile, [] { shiftTileLeft(editor().editPixels.data()); });
}

void TMiniForm::ShfRightClick() {
  editTile(EditPixelsStep::ShiftTile, [] { shiftTileRight(editor().editPixels.data()); });
}

// Changes the drawing colours as 16-bit numbers, not as places in the palette: one below 0x0000
// wraps to 0xFFFF. Other keys change no colour but still cause the repaint.
void TMiniForm::FormKeyDown(int& key) {
  EditorState& s = editor();
  switch (key) {
    case Qt::Key_Up:
      s.leftColour = static_cast<Color16>(s.leftColour - 1);
      break;
    case Qt::Key_Down:
      s.leftColour = static_cast<Color16>(s.leftColour + 1);
      break;
    case Qt::Key_Left:
      s.rightColour = static_cast<Color16>(s.rightColour - 1);
      break;
    case Qt::Key_Right:
      s.rightColour = static_cast<Color16>(s.rightColour + 1);
      break;
    default:
      break;
  }
  FormPaint();
}

bool TMiniForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Button1 && event->type() == QEvent::KeyPress) {
    int key = static_cast<QKeyEvent*>(event)->key();
    FormKeyDown(key);
    // True ends the event here, so the button does not take Space as a click.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TMiniForm::closeEvent(QCloseEvent* event) {
  // An ignored close event leaves the window open.
  event->ignore();
}

void TMiniForm::keyPressEvent(QKeyEvent* event) {
  int key = event->key();
  FormKeyDown(key);
  // Left unaccepted whether or not the key changed a colour.
  event->ignore();
}

}  // namespace quillet
