#pragma once
// The Tile Editor: one tile at 12 x, the 256-colour picker, the drawing colours, the tile
// operations and the six attribute buttons of the current Map Value.
#include <QColor>
#include <QWidget>

#include "platform/StretchBlit.h"

class QGroupBox;
class QPainter;
class QPushButton;
class QToolButton;

namespace quillet {

class TMiniForm : public QWidget {
  Q_OBJECT
 public:
  explicit TMiniForm(QWidget* parent = nullptr);
  ~TMiniForm() override;

  void FormCreate();
  // Repaints the tile, the picker and the colour swatches and sets the caption
  // "Map Value: $%04X" of the entry a place would write (EditorState::mapValue()).
  void FormPaint();
  // The caption alone, as the map window sets it when it places or picks a value.
  void showMapValueCaption();

  void ChrPicMouseDown(Qt::MouseButton button, int x, int y);
  void ChrPicMouseMove(int x, int y);
  void ColPicMouseDown(Qt::MouseButton button, int x, int y);
  void ColPicMouseMove(int x, int y);
  void FlipYClick();
  void FlipXClick();
  void ShfLeftClick();
  void ShfRightClick();
  void Button1Click();
  void FormKeyDown(int& key);

  // Attribute bits: the one click handler of the six buttons, and setting their down
  // states from curAttr without running it.
  void YFlipClick(QToolButton* sender);
  void setAttributeButtons();

  // Controls, by their form names.
  QWidget* ChrPic = nullptr;
  QWidget* ColPic = nullptr;
  QToolButton* FlipY = nullptr;
  QToolButton* FlipX = nullptr;
  QToolButton* ShfLeft = nullptr;
  QToolButton* ShfRight = nullptr;
  QPushButton* Button1 = nullptr;
  QWidget* RCol = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QToolButton* YFlip = nullptr;
  QToolButton* XFlip = nullptr;
  QToolButton* unknown = nullptr;
  QToolButton* Pal4 = nullptr;
  QToolButton* Pal2 = nullptr;
  QToolButton* Pal1 = nullptr;

 protected:
  // The user never closes it, by the close box or Alt+F4: nothing would show it again. Only
  // the shutdown hides it; minimising stays possible.
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The first paint replaces the caption "Tile Editor" by the Map Value, as every repaint does.
  void paintEvent(QPaintEvent* event) override;
  // Key presses that reach the Rotate Tile button go to FormKeyDown instead.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildAttributeButtons();
  void paintChrPic(QPainter& painter);
  void paintColPic(QPainter& painter);
  void paintRCol(QPainter& painter);

  StretchBlit pixelStretch_{QSize(96, 96)};
  StretchBlit pickerStretch_{QSize(96, 96)};
  // The hover frames of the two boxes, hidden by every full repaint until the next move.
  bool pixelFrameShown_ = false;
  QColor pixelFrameColour_;
  bool pickerFrameShown_ = false;
  QColor pickerFrameColour_;
};

}  // namespace quillet
