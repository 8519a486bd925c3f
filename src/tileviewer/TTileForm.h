#pragma once
// The Tile Viewer: the bank in use as a sheet of 16 x 16 tiles at 2:1; pick, write-back,
// block copy and paste, scrolling.
#include <QWidget>

namespace quillet {

class TTileForm : public QWidget {
  Q_OBJECT
 public:
  explicit TTileForm(QWidget* parent = nullptr);
  ~TTileForm() override;

  void FormCreate();
  // Repaints the whole sheet, wiping the hover frame.
  void FormPaint();
  void FormMouseMove(int x, int y);
  void FormMouseDown(Qt::MouseButton button, int x, int y);
  void FormKeyDown(int& key);

  // renderTileMap(sheetBuffer, tileBanks[curBank], 128, SheetMode).
  void renderSheet();
  // "Tile Viewer [File #n] - name" for the bank in use.
  void showBankCaption();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace quillet
