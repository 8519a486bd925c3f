#pragma once
// The Tile Viewer: the bank in use as a sheet of 16 x 16 tiles at 2:1; pick, write-back,
// block copy and paste, scrolling.
#include <QRect>
#include <QWidget>
#include <bitset>

#include "core/Types.h"
#include "platform/BackBitmap.h"
#include "platform/HeldInput.h"
#include "platform/PaintedPixels.h"
#include "platform/StretchBlit.h"
#include "tileviewer/TileUses.h"

class QPainter;

namespace quillet {

class EditHistory;
class EditorDocument;
class Platform;

class TileViewerWindow : public QWidget {
  Q_OBJECT
 public:
  // Held keys and buttons are read through `platform`.
  TileViewerWindow(EditorDocument& document, Platform& platform, QWidget* parent = nullptr);

  void setUp();
  // Repaints the whole sheet, wiping the hover frame.
  void repaintAll();
  // A move with what the mouse event says is held, or (without one) what is held now.
  void mouseMovedTo(int x, int y, HeldInput held);
  void mouseMovedTo(int x, int y);
  void mousePressedAt(Qt::MouseButton button, int x, int y);
  // The scroll keys; false for any other key.
  bool keyPressed(int key);
  // The keys that move the window of the bank in use over its file (BankWindowKeys.cpp): true
  // when `key` with `modifiers` is one of them and that file is longer than one bank.
  bool moveBankWindowByKey(int key, Qt::KeyboardModifiers modifiers);
  // View > "Tile Viewer 2 : 1": the sheet at twice its size, 512 x 512, each tile 32 x 32 pixels
  // (TileViewerSize.cpp). Off, the 256 x 256 of 16-pixel tiles the window opens with. Mouse
  // positions are the window's own either way.
  void setDoubleSize(bool on);
  bool doubleSize() const { return zoom_ == 4; }
  // A turn of the mouse wheel: a row of the sheet a notch, as the Up and Down arrows scroll.
  void wheelTurned(int delta);
  // Tells the tile under the pointer at sheet cell (c, r) (the main window's status line
  // shows it), with its file offset where the caption tells offsets. The pointer moved there.
  void showPointerTile(int c, int r);

 signals:
  // The pointer moved over the sheet: the tile under it.
  void pointerTextChanged(const QString& text);
  // What lies under the still pointer changed (a scroll, another bank, format or window).
  void pointerTextFollowed(const QString& text);

 public:
  // renderTileMap(sheetBuffer, banks[curBank], 128, SheetMode).
  void renderSheet();
  // "Tile Viewer [File #n] - name" for the bank in use, with " @ $offset" for a file past 64 KiB
  // or a window that was moved.
  void showBankCaption();
  // The tooltip: the bank in use with its format, then the mouse actions.
  void showBankFormatHint();

 protected:
  // The user never closes it, by the close box or Alt+F4: nothing would show it again. Only
  // the shutdown hides it; minimising stays possible.
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // A sheet tile's side on the screen, and the shift that turns a window position into a cell.
  int cellPixels() const { return 8 * zoom_; }
  int cellShift() const { return zoom_ == 4 ? 5 : 4; }
  // The window rectangle of w x h cells from cell (c, r).
  QRect cellsRect(int c, int r, int w, int h) const;
  // The window rectangle of the cell numbered `index` in reading order.
  QRect cellRectAt(int index) const {
    return cellsRect(index % kSheetCols, index / kSheetCols, 1, 1);
  }
  // The document's signals, each answered by re-rendering and repainting what it changed.
  void followDocument();
  // The white frame around the hovered cell or the block selection. A full repaint hides it;
  // the next mouse move shows it again.
  void showFrame(const QRect& frame);
  // What a full repaint shows, for less work: the frame goes and only the parts of sheetBuffer
  // that differ from what was last painted are drawn again.
  void showChanges();
  // The text for the tile at sheet cell (c, r), empty where no tile of the bank in use is.
  QString pointerTileText(int c, int r);
  // pointerTextFollowed for the cell of the last move, once the pointer has moved over the sheet.
  void followPointerTile();

  // UnusedTiles.cpp: the shading of the tiles no map cell draws and the pointer tile's use
  // count, followed on the document's signals of the map, the bank in use and the sheet.
  void followTileUses();
  void recountTileUses();
  // The shown sheet cells whose tile is shaded as unused now.
  std::bitset<kSheetCols * kSheetRowsShown> unusedShownCells();
  // The shading over the shaded cells that meet `area`.
  void paintUnusedShading(QPainter& painter, const QRect& area) const;

  EditorDocument& document_;
  EditHistory& history_;
  Platform& platform_;
  // The sheet's rows being painted, in the window's pixel format.
  BackBitmap bitmap_;
  StretchBlit stretch_{QSize(512, 512)};
  // Screen pixels a side of one sheet pixel: 2, or 4 at View > "Tile Viewer 2 : 1".
  int zoom_ = 2;
  // What a fine-grained wheel turned short of a whole notch.
  int wheelRest_ = 0;
  PaintedPixels painted_{128, 128};
  QRect frame_;
  bool frameShown_ = false;
  // The palette number the sheet was last rendered in (tileviewer/SheetPalette.h).
  int sheetPaletteShown_ = 0;
  // The sheet cell of the last move that told the tile under the pointer.
  CellPos pointerCell_{-1, -1};
  // The text last told for that cell.
  QString pointerText_;
  TileUses uses_;
  // The cells shaded on the screen.
  std::bitset<kSheetCols * kSheetRowsShown> shaded_;
};

}  // namespace quillet
