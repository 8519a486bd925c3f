#pragma once
// The Tile Editor: one tile at 12 x, the 256-colour picker, the drawing colours, the tile
// operations and the six attribute buttons of the current Map Value.
#include <QColor>
#include <QWidget>

#include "platform/BackBitmap.h"
#include "platform/HeldInput.h"
#include "platform/StretchBlit.h"

class QGroupBox;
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

  // With Ctrl held a press picks the pixel's colour instead of painting.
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
  // A tile operation on a copy of editPixels, made as one undoable step.
  template <class F>
  void editTile(int kind, F operation);
  void buildAttributeButtons();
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
};

}  // namespace quillet
