#pragma once
// The Tile Editor: one tile at 12 x, the 256-colour picker, the drawing colours, the tile
// operations and the six attribute buttons of the current Map Value.
#include <QColor>
#include <QWidget>

#include "core/EditTile.h"
#include "platform/BackBitmap.h"
#include "platform/HeldInput.h"
#include "platform/StretchBlit.h"
#include "tileeditor/DrawingTools.h"

class QGroupBox;
class QKeyEvent;
class QPainter;
class QPushButton;
class QToolButton;

namespace quillet {

class EditHistory;
class EditorDocument;
class Platform;

class TileEditorWindow : public QWidget {
  Q_OBJECT
 public:
  // Held keys and buttons are read through `platform`.
  TileEditorWindow(EditorDocument& document, Platform& platform, QWidget* parent = nullptr);

  void setUp();
  // Repaints the tile, the picker and the colour swatches and sets the caption
  // "Map Value: $%04X" of the entry a place would write (EditorState::mapValue()).
  void repaintAll();
  // The caption alone, for a new current value.
  void showMapValueCaption();

  // With Ctrl held a press picks the pixel's colour instead of drawing. A press starts a stroke
  // of the drawing tool; the moves with a button held continue it.
  void pixelGridPressed(Qt::MouseButton button, int x, int y, bool ctrl);
  void pixelGridMoved(int x, int y, HeldInput held);
  void colourPickerPressed(Qt::MouseButton button, int x, int y);
  void colourPickerMoved(int x, int y, HeldInput held);
  void flipTileVertically();
  void flipTileHorizontally();
  void shiftLeft();
  void shiftRight();
  void rotateTile();
  // The arrows step the colours; false for any other key. Every key repaints.
  bool keyPressed(int key);
  // The drawing tool of the next stroke; its button goes down without a click.
  DrawingTool drawingTool() const { return tool_; }
  // Option > "Drawing tool as the pointer": over the grid the pointer takes the tool's shape
  // instead of being hidden.
  void setToolPointer(bool on);
  void setDrawingTool(DrawingTool tool);

  // Attribute bits: the one click handler of the six buttons, and setting their down
  // states from curAttr without running it.
  void toggleAttributeBit(QToolButton* sender);
  void showAttributeBits();

  // Controls.
  QWidget* pixelGrid = nullptr;
  QWidget* colourPicker = nullptr;
  QToolButton* flipTileVerticallyButton = nullptr;
  QToolButton* flipTileHorizontallyButton = nullptr;
  QToolButton* shiftLeftButton = nullptr;
  QToolButton* shiftRightButton = nullptr;
  QPushButton* rotateButton = nullptr;
  QWidget* colourSwatches = nullptr;
  QGroupBox* attributeBitsBox = nullptr;
  // The drawing tools' buttons, in the order of drawingTools(), in a column right of the picker.
  std::array<QToolButton*, 4> toolButtons{};
  QToolButton* vFlipBitButton = nullptr;
  QToolButton* hFlipBitButton = nullptr;
  QToolButton* priorityBitButton = nullptr;
  QToolButton* paletteBit4Button = nullptr;
  QToolButton* paletteBit2Button = nullptr;
  QToolButton* paletteBit1Button = nullptr;

 protected:
  // The user never closes it, by the close box or Alt+F4: nothing would show it again. Only
  // the shutdown hides it; minimising stays possible.
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The first paint replaces the caption "Tile Editor" by the Map Value, as every repaint does.
  void paintEvent(QPaintEvent* event) override;
  // Key presses that reach the Rotate Tile button go to keyPressed instead.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The document's signals: a new current value, tile or palette is shown.
  void followDocument();
  // The Tile Editor's tile made `after` as one undoable step.
  void editTile(int kind, const EditTile& after);
  void buildAttributeButtons();
  void buildToolButtons();
  // The grid's pointer (hidden, or the drawing tool's shape), its tooltip naming the tool and key.
  void showToolOnGrid();
  // The grid's tooltip: the unwritten pixels' hint where there are any, the tool in use and
  // its letter, then the mouse actions.
  void showPixelGridTooltip();
  // P, F, L or R alone chooses the tool of that letter.
  void chooseToolByKey(const QKeyEvent& event);
  // Draws the stroke's shape up to the pixel at (x, y) of the grid in the button's colour.
  void strokeTo(Qt::MouseButton button, int x, int y);
  void paintPixelGrid(QPainter& painter);
  void paintColourPicker(QPainter& painter);
  void paintColourSwatches(QPainter& painter);

  EditorDocument& document_;
  EditHistory& history_;
  Platform& platform_;
  // The tile's and the palette's pixels being painted, in the window's pixel format.
  BackBitmap pixelBitmap_;
  BackBitmap pickerBitmap_;
  StretchBlit pixelStretch_{QSize(96, 96)};
  StretchBlit pickerStretch_{QSize(96, 96)};
  // The hover frames of the two boxes, hidden by every full repaint until the next move.
  bool pixelFrameShown_ = false;
  QColor pixelFrameColour_;
  bool pickerFrameShown_ = false;
  QColor pickerFrameColour_;
  DrawingTool tool_ = DrawingTool::Pencil;
  bool toolPointer_ = false;
  // Where the stroke in progress began and the tile as it was then: a line or a rectangle is
  // drawn anew on it at each move. x is -1 between strokes.
  PixelPos strokeFrom_;
  EditTile strokeBase_{};
};

}  // namespace quillet
