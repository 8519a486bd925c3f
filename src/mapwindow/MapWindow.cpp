#include "mapwindow/MapWindow.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "commands/CommandSupport.h"
#include "core/EditorState.h"
#include "core/StateLifecycle.h"
#include "core/StatusText.h"
#include "document/EditorDocument.h"
#include "engine/PixelOps.h"
#include "mapwindow/MapView.h"
#include "platform/FitText.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "platform/StatusField.h"
#include "state/MapViewRendering.h"
#include "storage/FileIO.h"

namespace quillet {
MapWindow::MapWindow(EditorDocument& document, Platform& platform, Settings& settings)
    : document_(document),
      history_(document.history()),
      platform_(platform),
      settings_(settings),
      arrangement_(*this, document.state(), platform) {
  setObjectName(QStringLiteral("mapWindow"));
  setWindowTitle(QStringLiteral("Quillet"));
  // Single fixed border: title, system menu, minimise and close, no maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  buildMapArea();
  buildStatusBar();
  buildMenu();
  setClientSize(kMapBufferWidth, kMapBufferHeight + kStatusHeight);
  followDocument();
}

void MapWindow::setCompanions(QWidget* tileViewer, QWidget* tileEditor) {
  arrangement_.setCompanions(tileViewer, tileEditor);
}

void MapWindow::followDocument() {
  EditorDocument* d = &document_;
  const auto bankInUseLoaded = [d] { return d->state().bankLoaded(d->state().curBank); };
  connect(d, &EditorDocument::mapCellsChanged, this, [this](CellRect cells) {
    document_.mapKind().renderCells(document_.state(), recolourCache_, cells);
    // Shows what a whole repaint would, drawing only the cells that changed.
    mapView->showChanges();
    followPointerCell();
  });
  connect(d, &EditorDocument::mapResized, this, [this] {
    // The hint of the file's shape has done its work once the map has another size.
    if (!sizeHint_.isEmpty() && pointerPanel->text() == sizeHint_) showPointerText({});
    fitMapScroll();
    showWholeMap();
    showMapSize();
    followPointerCell();
  });
  connect(d, &EditorDocument::saved, this, [this](const QString& path) { showSavedPath(path); });
  connect(d, &EditorDocument::statusNoted, this,
          [this](const QString& text) { showPointerText(text); });
  connect(d, &EditorDocument::mapSizeSuggested, this, [this](int cols, int rows) {
    sizeHint_ =
        messageWith(Message::MapSizeFromFileHint, {QString::number(cols), QString::number(rows)});
    showPointerText(sizeHint_);
  });
  connect(d, &EditorDocument::editTileKept, this, [this](int tile) {
    showPointerText(messageText(Message::UnwrittenPixelsKept, QString::number(tile)));
  });
  connect(d, &EditorDocument::mapReplaced, this, [this] {
    fitMapScroll();
    showWholeMap();
    // A map opened is 32 x 30 and one imported has the size of its picture: the status line
    // tells it at once instead of keeping the size the keys left.
    showMapSize();
    followPointerCell();
  });
  connect(d, &EditorDocument::mapScrolled, this, [this] {
    const CellPos from = shownScroll_;
    fitMapScroll();
    // Every view cell lies inside the map in a direction the view scrolls, so the view is drawn
    // anew from the map alone, the cells it showed before moved along. The frame belongs to the
    // cells it was over: it goes until the next mouse move, as after any full repaint.
    document_.mapKind().renderScrolled(document_.state(), recolourCache_, from);
    const CellPos to = document_.state().mapScroll;
    mapView->showScrolled(to.col - from.col, to.row - from.row);
    followPointerCell();
  });
  connect(d, &EditorDocument::bankWindowMoved, this, [this](int bank) {
    if (bank != document_.state().curBank) return;
    renderMap();
    mapView->showChanges();
  });
  connect(d, &EditorDocument::mapFileNameChanged, this, [this](MapNaming naming) {
    const QString name = toDialogPath(fileNamePart(document_.state().mapFileName));
    if (naming == MapNaming::Opened) setWindowTitle("Quillet - " + name);
    // Save tilemap As names the window as the editor always has after it, cancelled or not:
    // a caption users know, kept rather than made to match the open's "Quillet - ".
    if (naming == MapNaming::SavedAs) setWindowTitle("Menu Editor - " + name);
  });
  connect(d, &EditorDocument::bankLoaded, this, [this] {
    renderMap();
    repaintAll();
  });
  const auto showBankInUse = [this, bankInUseLoaded] {
    if (!bankInUseLoaded()) return;
    renderMap();
    repaintAll();
  };
  connect(d, &EditorDocument::bankInUseChanged, this, showBankInUse);
  connect(d, &EditorDocument::formatChanged, this, [this, showBankInUse] {
    showCheckedFormat();
    showBankInUse();
  });
  connect(d, &EditorDocument::bankTilesChanged, this, [this](int bank) {
    if (bank != document_.state().curBank) return;
    renderMap();
    mapView->showChanges();
  });
  connect(d, &EditorDocument::paletteChanged, this, [this, bankInUseLoaded] {
    // The item may already have toggled its own mark; the state decides what it shows.
    paletteSupportAction->setChecked(document_.state().paletteSupport);
    if (bankInUseLoaded()) renderMap();
    repaintAll();
  });
  connect(d, &EditorDocument::gridChanged, this, [this] {
    // The lines are drawn over the picture by the paint handler; no buffer changes.
    mapView->update();
  });
  // The map shows the new value at its next repaint; it is not repainted here.
  connect(d, &EditorDocument::currentValueEdited, this, [this] { renderMap(); });
  connect(d, &EditorDocument::mapBlockDropped, this, [this] { repaintAll(); });
  // Another scale puts another cell under the same view position.
  connect(d, &EditorDocument::viewScaleChanged, this, [this] { followPointerCell(); });
}

void MapWindow::showWholeMap() {
  EditorState& s = document_.state();
  if (s.mapBuffer.size() >= static_cast<std::size_t>(kMapBufferPixels)) {
    fill16(s.mapBuffer.data(), kMapBackground, kMapBufferPixels);
  }
  renderMap();
  repaintAll();
}

void MapWindow::buildStatusBar() {
  statusLine = new QStatusBar(this);
  statusLine->setObjectName(QStringLiteral("statusLine"));
  statusLine->setSizeGripEnabled(false);
  statusLine->setFixedHeight(kStatusHeight);
  mapSizePanel = new QLabel(QStringLiteral("Map Width: 000, Map Height: 000"), statusLine);
  mapSizePanel->setFixedWidth(170);
  firstCellPanel = new QLabel(statusLine);
  firstCellPanel->setObjectName(QStringLiteral("firstCellPanel"));
  firstCellPanel->setFixedWidth(50);
  firstCellPanel->hide();
  // The last field, what lies under the pointer, takes the rest of the line while the readout
  // is on; until then it is the empty 50-pixel panel.
  pointerPanel = new StatusField(statusLine);
  pointerPanel->setObjectName(QStringLiteral("pointerPanel"));
  pointerPanel->setFixedWidth(50);
  fitStatusFont();
  statusLine->addWidget(mapSizePanel);
  statusLine->addWidget(firstCellPanel);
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

// The working directory's own bytes (QDir::currentPath reads them as UTF-8 text); empty when
// there is none.
std::string workingDirectory() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::string() : here.string();
}
}  // namespace

QSize MapWindow::clientSize() const {
  return QSize(width(), height() - menuBarHeight(*this, width()));
}

void MapWindow::setClientSize(int width, int height) {
  const QSize area = layOutMapArea(width, height - kStatusHeight);
  const int outerWidth = area.width();
  setFixedSize(outerWidth, area.height() + kStatusHeight + menuBarHeight(*this, outerWidth));
}

bool MapWindow::setUp() {
  Message notice = Message::AllocationError;
  switch (setUpEditorState(document_.state(), workingDirectory())) {
    case SetUpResult::Ok:
      return true;
    case SetUpResult::MapEntriesFailed:
    case SetUpResult::BankEntriesFailed:
      notice = Message::AllocationError;
      break;
    case SetUpResult::BuffersFailed:
      notice = Message::AllocationFatal;
      break;
  }
  showNotice(platform_, notice);
  close();
  return false;
}

void MapWindow::showPointerText(const QString& text) {
  if (!pointerReadout_) return;
  pointerPanel->setText(text);
}

void MapWindow::setPointerReadout(bool on) {
  pointerReadout_ = on;
  if (on) {
    // The rest of the line, as wide as the window makes it.
    pointerPanel->setMinimumWidth(50);
    pointerPanel->setMaximumWidth(QWIDGETSIZE_MAX);
    // Laid out at once: a save's path is fitted to the field's width.
    if (QLayout* line = statusLine->layout()) line->activate();
    followPointerCell();
  } else {
    // The second panel of the line as it is without the readout: 50 wide and empty.
    pointerPanel->setText(QString());
    pointerPanel->setFixedWidth(50);
    if (QLayout* line = statusLine->layout()) line->activate();
  }
}

void MapWindow::showSavedPath(const QString& path) {
  // A long path loses its middle rather than the file's name at its end.
  const QFontMetrics metrics = pointerPanel->fontMetrics();
  const int room = pointerPanel->width() - StatusField::kIndent -
                   metrics.horizontalAdvance(messageText(Message::SavedToStatus));
  showPointerText(messageText(Message::SavedToStatus,
                              metrics.elidedText(path, Qt::ElideMiddle, std::max(room, 0))));
}

void MapWindow::showViewerPointerText(const QString& text) {
  pointerOnMap_ = false;
  showPointerText(text);
}

void MapWindow::followViewerPointerText(const QString& text) {
  if (!pointerOnMap_) showPointerText(text);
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
  keyPressed(event->key());
  event->accept();
}

}  // namespace quillet
