/*
 * Builds the fixed-size main window from a map view, a status line and a menu bar, and routes its
 * keys and its closing. The constructor only makes the widgets and registers the window;
 * FormCreate then sets up the editor state and closes the window if that fails. Closing, from the
 * menu or the frame, ends in closeEvent, where FormClose decides whether the window may go.
 */
#include "mapwindow/TForm1.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "core/EditorState.h"
#include "core/StateLifecycle.h"
#include "mapwindow/MapView.h"
#include "platform/BackBitmap.h"
#include "platform/EditorWindows.h"
#include "platform/FitText.h"
#include "platform/Platform.h"

namespace quillet {
namespace {
const QString kAllocationError = QStringLiteral("Error: Could not allocate needed memory.");
const QString kAllocationFatal = QStringLiteral("Fatal Error: Could not allocate needed memory!");
constexpr int kStatusHeight = 19;
}  // namespace

TForm1::TForm1() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Quillet"));
  // Single fixed border: title, system menu, minimise and close, no maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  VGA = new MapView(this);
  setCentralWidget(VGA);
  buildStatusBar();
  buildMenu();
  // Comes last because it resizes VGA and measures the menu bar, which needs its menus by then.
  setClientSize(kMapBufferWidth, kMapBufferHeight + kStatusHeight);
  windows().form1 = this;
}

TForm1::~TForm1() {
  // A window registered since then keeps its place.
  if (windows().form1 == this) windows().form1 = nullptr;
}

void TForm1::buildStatusBar() {
  TBar = new QStatusBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  TBar->setSizeGripEnabled(false);
  TBar->setFixedHeight(kStatusHeight);
  TBarPanel0 = new QLabel(QStringLiteral("Map Width: 000, Map Height: 000"), TBar);
  TBarPanel0->setFixedWidth(170);
  // The text set above stands in for the real one with three digits per number. With a margin of 0
  // it has 170 - 4 = 166 pixels.
  shrinkFontToFit(TBarPanel0, TBarPanel0->text(), 170 - 2 * TBarPanel0->margin() - 4);
  TBarPanel1 = new QLabel(TBar);
  TBarPanel1->setFixedWidth(50);
  TBar->addWidget(TBarPanel0);
  TBar->addWidget(TBarPanel1);
  setStatusBar(TBar);
}

namespace {
// A native bar lies outside the window and takes no height. Otherwise the height depends on the
// width, since a narrow window wraps the menus onto more rows.
int menuBarHeight(const QMainWindow& w, int width) {
  const QMenuBar* bar = w.menuBar();
  if (bar->isNativeMenuBar()) return 0;
  const int h = bar->heightForWidth(width);
  return h > 0 ? h : bar->sizeHint().height();
}
}  // namespace

QSize TForm1::clientSize() const {
  return QSize(width(), height() - menuBarHeight(*this, width()));
}

void TForm1::setClientSize(int width, int height) {
  VGA->setFixedSize(width, height - kStatusHeight);
  // With a height of 259 and a menu bar of 21, the view gets 240 and the window 280; clientSize
  // takes the 21 off again.
  setFixedSize(width, height + menuBarHeight(*this, width));
}

bool TForm1::FormCreate() {
  QString notice;
  switch (setUpEditorState(QDir::currentPath().toStdString())) {
    case SetUpResult::Ok:
      return true;
    case SetUpResult::MapEntriesFailed:
    case SetUpResult::BankEntriesFailed:
      notice = kAllocationError;
      break;
    case SetUpResult::BuffersFailed:
      notice = kAllocationFatal;
      break;
  }
  platform().notice(notice);
  // This passes through closeEvent, so FormClose runs even after a failed set-up.
  close();
  return false;
}

void TForm1::Exit1Click() {
  close();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (FormClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool TForm1::event(QEvent* event) {
  // Tab is the shortcut of "Swap Tile Files"; when it reaches the window as a key it belongs
  // to the key handler, never to focus navigation.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QMainWindow::event(event);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // FormKeyDown takes the key by reference, so it gets a local copy.
  int key = event->key();
  FormKeyDown(key);
  event->accept();
}

}  // namespace quillet
