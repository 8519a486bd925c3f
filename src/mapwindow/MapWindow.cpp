#include "mapwindow/MapWindow.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "core/EditorState.h"
#include "core/StateLifecycle.h"
#include "core/StatusText.h"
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

MapWindow::MapWindow() {
  setObjectName(QStringLiteral("mapWindow"));
  setWindowTitle(QStringLiteral("Quillet"));
  // Single fixed border: title, system menu, minimise and close, no maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  mapView = new MapView(this);
  setCentralWidget(mapView);
  buildStatusBar();
  buildMenu();
  setClientSize(kMapBufferWidth, kMapBufferHeight + kStatusHeight);
  windows().mapWindow = this;
}

MapWindow::~MapWindow() {
  if (windows().mapWindow == this) windows().mapWindow = nullptr;
}

void MapWindow::buildStatusBar() {
  statusLine = new QStatusBar(this);
  statusLine->setObjectName(QStringLiteral("statusLine"));
  statusLine->setSizeGripEnabled(false);
  statusLine->setFixedHeight(kStatusHeight);
  mapSizePanel = new QLabel(QStringLiteral("Map Width: 000, Map Height: 000"), statusLine);
  mapSizePanel->setFixedWidth(170);
  shrinkFontToFit(mapSizePanel, mapSizePanel->text(), 170 - 2 * mapSizePanel->margin() - 4);
  // The second field, what lies under the pointer, takes the rest of the line.
  pointerPanel = new QLabel(statusLine);
  pointerPanel->setObjectName(QStringLiteral("pointerPanel"));
  pointerPanel->setMinimumWidth(50);
  shrinkFontToFit(pointerPanel, QString::fromStdString(kWidestCellStatus),
                  kMapBufferWidth - 170 - 2 * pointerPanel->margin() - 12);
  statusLine->addWidget(mapSizePanel);
  statusLine->addWidget(pointerPanel, 1);
  setStatusBar(statusLine);
}

namespace {
int menuBarHeight(const QMainWindow& w, int width) {
  const QMenuBar* bar = w.menuBar();
  if (bar->isNativeMenuBar()) return 0;
  const int h = bar->heightForWidth(width);
  return h > 0 ? h : bar->sizeHint().height();
}
}  // namespace

QSize MapWindow::clientSize() const {
  return QSize(width(), height() - menuBarHeight(*this, width()));
}

void MapWindow::setClientSize(int width, int height) {
  mapView->setFixedSize(width, height - kStatusHeight);
  setFixedSize(width, height + menuBarHeight(*this, width));
}

bool MapWindow::setUp() {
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
  close();
  return false;
}

void MapWindow::showPointerText(const QString& text) {
  pointerPanel->setText(text);
}

void MapWindow::exit() {
  close();
}

void MapWindow::closeEvent(QCloseEvent* event) {
  if (closeDown()) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool MapWindow::event(QEvent* event) {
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

void MapWindow::keyPressEvent(QKeyEvent* event) {
  int key = event->key();
  keyPressed(key);
  event->accept();
}

}  // namespace quillet
